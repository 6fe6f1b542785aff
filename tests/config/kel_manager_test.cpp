// The packaged configuration document is read once, when the analytics service reports
// its remote values, and only while the loading screen is still up.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "base/Paths.h"
#include "config/JsonMgr.h"
#include "config/KelManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "frame/LoadingTimer.h"
#include "frame/Send.h"
#include "support/GameTest.h"

namespace {

// Counts the RefreshJson messages that reach it. The fixture owns one by value, so the count
// starts at 0 in each test.
class RefreshCounter {
  public:
    int count = 0;
    void OnRefreshJson(const MsgArgs&) { ++count; }
};

class PublisherConfig : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The assets directory is shared by the whole process, so the old value is kept here and
        // TearDown puts it back before the temporary folder is deleted.
        previousAssets_ = base::Paths::AssetsDir();
        dir_ = std::filesystem::temp_directory_path() /
               ("brightmill-kel-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left this folder behind. Removing it first means a
        // test sees just the document written below.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the document is complete before a test reads it. Its flags are false because tip_enable
        // is true before a read, which makes a successful read visible.
        std::ofstream(dir_ / "Json" / "Brightmill.json")
            << R"({"DefaultValues": {"tip_enable": false}, "ABtests": {"NoCards": {"floor_card_enable": false}}})";
        base::Paths::SetAssetsDir(dir_.string());
        JsonMgr::Instance().Init();
        Send::Listen<&RefreshCounter::OnRefreshJson>(SendType::RefreshJson, &refresh_);
    }
    void TearDown() override {
        base::Paths::SetAssetsDir(previousAssets_);
        std::filesystem::remove_all(dir_);
        GameTest::TearDown();
    }

    RefreshCounter refresh_;
    std::filesystem::path dir_;

  private:
    std::string previousAssets_;
};

TEST_F(PublisherConfig, ValuesUpdatedEventReadsTheDocumentOnceAndRefreshesTheLoadingScreen) {
    engine::Analytics::Get().Open(dir_.string());
    engine::Analytics::Get().SetRemoteValue("JoinPanel", "NoCards");
    // The analytics service moves forward only when ticked, so its tick is hooked to the end of
    // each frame that RunSeconds plays.
    engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame,
                                 [] { engine::Analytics::Get().Tick(engine::Time::deltaTime()); });
    KelManager::Instance();
    // The two runs bracket the arrival: nothing after 0.3 s, the refresh by 0.5 s. ReadyJson is
    // not called directly until later in the test.
    RunSeconds(0.3f);
    EXPECT_EQ(refresh_.count, 0) << "the remote values have not arrived yet";
    EXPECT_TRUE(JsonMgr::Instance().GetJsonInfo().tip_enable);
    RunSeconds(0.2f);
    EXPECT_EQ(refresh_.count, 1);
    EXPECT_TRUE(base::Log::Contains("【JsonMgr】Read"));
    EXPECT_FALSE(JsonMgr::Instance().GetJsonInfo().tip_enable);
    // This value comes from the NoCards section chosen through JoinPanel, while tip_enable above
    // comes from DefaultValues.
    EXPECT_FALSE(JsonMgr::Instance().GetJsonInfo().floor_card_enable);
    EXPECT_EQ(JsonMgr::Instance().JoinABTName(), "ABtests.NoCards");

    KelManager::ReadyJson();
    EXPECT_EQ(refresh_.count, 1) << "handled at most once per run";
    EXPECT_EQ(base::Log::Count("【JsonMgr】Read"), 1u);
}

TEST_F(PublisherConfig, DocumentArrivingAfterTheLoadingScreenIsNotApplied) {
    LoadingTimer timer;
    timer.Open();
    EXPECT_FALSE(LoadingTimer::LoadingFinished());
    // Tick returns true once loading is over, so the loop needs no body.
    while (!timer.Tick(0.1f, true)) {
    }
    EXPECT_TRUE(LoadingTimer::LoadingFinished());
    KelManager::ReadyJson();
    EXPECT_TRUE(base::Log::Contains("【Json】OutTimeRead"));
    EXPECT_FALSE(base::Log::Contains("【JsonMgr】Read"));
    EXPECT_TRUE(JsonMgr::Instance().GetJsonInfo().tip_enable);
    EXPECT_EQ(refresh_.count, 0);
}

TEST_F(PublisherConfig, MissingDocumentIsReportedAndTheLoadingScreenStillRefreshed) {
    // The file goes after SetUp wrote it, so the read fails. The error is logged, the listener is
    // still called once and tip_enable keeps its value of true.
    std::filesystem::remove(dir_ / "Json" / "Brightmill.json");
    KelManager::ReadyJson();
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "Failed Load_Asset from Json/Brightmill"));
    EXPECT_EQ(refresh_.count, 1);
    EXPECT_TRUE(JsonMgr::Instance().GetJsonInfo().tip_enable);
}

}  // namespace
