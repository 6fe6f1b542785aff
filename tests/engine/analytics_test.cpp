// The analytics substitute's remote configuration: values from remote_config.json, values
// stored for later runs, and the values-updated event that always fires after start-up.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "engine/services/Analytics.h"
#include "support/GameTest.h"

namespace {

// Gives each test its own directory, named after the test, so stored values and config files are
// not shared between tests.
class AnalyticsRemote : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("brightmill-analytics-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since stored values are meant to outlive
        // the service.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        GameTest::TearDown();
    }
    void WriteRemote(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open reads it.
        std::ofstream(dir_ / "remote_config.json") << text;
    }
    // Opens the service and counts how often the values-updated event fires over `seconds`.
    int OpenAndCountUpdates(float seconds) {
        engine::Analytics& a = engine::Analytics::Get();
        fired_ = 0;
        // Registered before Open so that no event can be missed.
        a.OnValuesUpdated([this] { ++fired_; });
        a.Open(dir_.string());
        // Time moves in steps of 0.1 s; 0.2 seconds, for example, makes two ticks.
        for (float t = 0; t < seconds; t += 0.1f) a.Tick(0.1f);
        return fired_;
    }
    std::filesystem::path dir_;
    int fired_ = 0;
};

TEST_F(AnalyticsRemote, FileValuesArriveAsTextAndTheEventFiresOnce) {
    WriteRemote(R"({"JoinPanel": "NoCards", "Share": 30})");
    EXPECT_EQ(OpenAndCountUpdates(0.2f), 0) << "not before the update delay";
    engine::Analytics& a = engine::Analytics::Get();
    for (int i = 0; i < 20; ++i) a.Tick(0.1f);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(a.GetRemoteValue("JoinPanel"), "NoCards");
    // The file holds the number 30, yet it is read back as text.
    EXPECT_EQ(a.GetRemoteValue("Share"), "30");
    EXPECT_EQ(a.GetRemoteValue("Other"), std::nullopt);
}

TEST_F(AnalyticsRemote, BrokenOrMissingFileMeansNoValuesButTheEventStillFires) {
    EXPECT_EQ(OpenAndCountUpdates(1.0f), 1) << "no file at all";
    engine::Analytics::Reset();
    // The closing brace is left out, so the file does not parse. Not even the pair that stands
    // before the break is kept.
    WriteRemote(R"({"JoinPanel": "NoCards")");
    EXPECT_EQ(OpenAndCountUpdates(1.0f), 1);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "remote_config.json"));
    EXPECT_EQ(engine::Analytics::Get().GetRemoteValue("JoinPanel"), std::nullopt);
}

TEST_F(AnalyticsRemote, StoredValueIsDeliveredToLaterRuns) {
    WriteRemote(R"({"Keep": "me"})");
    engine::Analytics::Get().Open(dir_.string());
    ASSERT_TRUE(engine::Analytics::Get().StoreRemoteValue("JoinPanel", "NoTips"));
    EXPECT_EQ(engine::Analytics::Get().GetRemoteValue("JoinPanel"), "NoTips") << "at once";
    // Drops the running service, so the value read after the next Open must come from the
    // directory. "Keep" shows that storing adds to the file's values and does not replace them.
    engine::Analytics::Reset();
    engine::Analytics::Get().Open(dir_.string());
    EXPECT_EQ(engine::Analytics::Get().GetRemoteValue("JoinPanel"), "NoTips");
    EXPECT_EQ(engine::Analytics::Get().GetRemoteValue("Keep"), "me") << "other values stay";
}

}  // namespace
