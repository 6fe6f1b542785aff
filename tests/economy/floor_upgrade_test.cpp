// Unlocking and levelling a floor: what is charged, stored and announced, in order.
#include <fstream>

#include <filesystem>

#include "economy/EconomyFixture.h"
#include "engage/KelAdManager.h"
#include "engage/RateMgr.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "support/MsgRecorder.h"

namespace {
// Follows one Upgrade call through its effects: gold, stored level, messages, haptics and
// analytics. The fixture opens analytics on a private temporary directory, and DesignEvents reads
// the design event names back from the log there in the order they were written. Message tests
// create their MsgRecorder after the preparing steps, so that the log starts with the call under
// test. The remaining tests cover levels read from storage at start and the rating prompt.
std::vector<std::string> DesignEvents(const std::string& dir) {
    std::vector<std::string> names;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // The log holds one JSON object per line; a malformed line throws here and fails the test.
        const auto j = nlohmann::json::parse(line);
        if (j["kind"] == "design") names.push_back(j["name"]);
    }
    return names;
}
}  // namespace

class FloorUpgradeTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The process id keeps test processes running side by side out of each other's logs.
        dir_ = std::filesystem::temp_directory_path() / ("bm_floor_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since old events would
        // mix with the new ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Analytics::Get().Open(dir_.string());
    }
    void TearDown() override {
        EconomyTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(FloorUpgradeTest, UnlockingAGroundFloorAnnouncesTheNewFactory) {
    StandardWorld(2);
    StartEconomy();
    Unlock(1);
    for (int id = 2; id <= 10; ++id) Unlock(id);
    // Set after the other floors are unlocked, so the check below sees only the price of floor 11:
    // 2e12 x (1 + 1) = 4e12.
    CurrencyMgr::Instance().SetGold(1e13);
    // Puts factory 2 on screen; FloorUpgrade and FloorUnlock are not sent for a factory off
    // screen.
    LocalSave::SetInt("CurFactoryID", 2);
    FactoryMgr::Instance().InitData();
    const size_t pulses = engine::Haptics::pulseCount();
    MsgRecorder rec({SendType::GoldChange, SendType::MissionValueAdd, SendType::FloorUpgrade,
                     SendType::FloorUnlock});
    Floor(11).Upgrade(false, false, false);
    // Fatal on purpose: the checks below index rec.log by position and rely on exactly this
    // sequence.
    ASSERT_EQ(rec.Types(),
              (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd,
                                     SendType::FloorUpgrade, SendType::MissionValueAdd,
                                     SendType::MissionValueAdd, SendType::MissionValueAdd,
                                     SendType::FloorUnlock}));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1e13 - 4e12);
    EXPECT_EQ(MsgRecorder::Signature(rec.log[2].args), "int,int,bool");
    EXPECT_EQ(MsgArg<int>(rec.log[2].args, 0), 2);
    EXPECT_EQ(MsgArg<int>(rec.log[2].args, 1), 11);
    // True marks an unlock; a plain level-up sends false in the same place.
    EXPECT_TRUE(MsgArg<bool>(rec.log[2].args, 2));
    struct Mission {
        MissionType kind;
        double amount;
        int id;
    };
    // ReachFloorAny carries the global floor 11 with id 0, while ReachFloor carries the floor's
    // place within its factory: floor 11 is floor 1 of factory 2.
    const Mission missions[] = {{MissionType::UnlockFactory, 2, 2},
                                {MissionType::ReachFloorAny, 11, 0},
                                {MissionType::ReachFloor, 1, 2}};
    for (int i = 0; i < 3; ++i) {
        // The first three entries are the gold change, an earlier mission message and
        // FloorUpgrade, so the unlock missions start at index 3.
        const MsgArgs& a = rec.log[3 + i].args;
        EXPECT_EQ(MsgRecorder::Signature(a), "MissionType,double,int");
        EXPECT_EQ(MsgArg<MissionType>(a, 0), missions[i].kind);
        EXPECT_DOUBLE_EQ(MsgArg<double>(a, 1), missions[i].amount);
        EXPECT_EQ(MsgArg<int>(a, 2), missions[i].id);
    }
    // The key is made of the factory, then the floor's global number.
    EXPECT_EQ(engine::Prefs::Get().GetInt("2_Floor_11"), 1);
    EXPECT_EQ(engine::Haptics::pulseCount(), pulses + 1) << "a medium pulse on unlock";
    const auto events = DesignEvents(dir_.string());
    // Guards the subtractions below, which would wrap around on a shorter list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 3], "FactoryUnlock:0002");
    EXPECT_EQ(events[events.size() - 2], "FloorUnlock:0011");
    // A prefix test; the part after the last colon is left open.
    EXPECT_EQ(events.back().rfind("Floor_RewardAD_Count:0011:", 0), 0u) << events.back();
    EXPECT_EQ(Kel::KelAdManager::Instance().ADLastFloor(), 11);
}

TEST_F(FloorUpgradeTest, LevelUpChargesAndSendsFloorUpgradeWithFalse) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    CurrencyMgr::Instance().SetGold(100);
    MsgRecorder rec({SendType::GoldChange, SendType::MissionValueAdd, SendType::FloorUpgrade,
                     SendType::FloorUnlock});
    ASSERT_TRUE(Floor(1).CanUpgrade());
    Floor(1).Upgrade(false, false, false);
    ASSERT_EQ(rec.Types(), (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd,
                                                  SendType::FloorUpgrade}));
    EXPECT_FALSE(MsgArg<bool>(rec.log[2].args, 2));
    // Going from level 1 to 2 costs 10 x 4 x 1 = 40, which leaves 60.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 60);
    EXPECT_EQ(Floor(1).Lv(), 2);
    EXPECT_EQ(engine::Prefs::Get().GetInt("1_Floor_1"), 2);
    EXPECT_DOUBLE_EQ(Floor(1).gain, 17);
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().secondIncome, 17) << "the totals follow every refresh";
}

TEST_F(FloorUpgradeTest, FloorsOfAFactoryOffScreenAreNotAnnouncedToTheScene) {
    StandardWorld(2);
    StartEconomy();
    MsgRecorder rec({SendType::FloorUpgrade, SendType::FloorUnlock, SendType::MissionValueAdd});
    Unlock(11);
    EXPECT_EQ(rec.Count(SendType::FloorUpgrade), 0u);
    EXPECT_EQ(rec.Count(SendType::FloorUnlock), 0u);
    // An off-screen unlock still has to send these, or missions would miss progress made in other
    // factories.
    EXPECT_EQ(rec.Count(SendType::MissionValueAdd), 3u) << "missions hear about every factory";
}

TEST_F(FloorUpgradeTest, StoredLevelsOutsideTheirRangeAreBroughtBack) {
    StandardWorld(1);
    // Written before StartEconomy, which is when the floors take their levels from storage.
    engine::Prefs::Get().SetInt("1_Floor_3", 40);
    engine::Prefs::Get().SetInt("1_Floor_4", -2);
    engine::Prefs::Get().SetString("1_Floor_5", "7");  // wrong kind: read as absent
    engine::Prefs::Get().SetInt("1_Floor_6_Prestige", 99);
    StartEconomy();
    // Levels are held to 0..25 and prestige to 0..10, whichever side the stored number falls off.
    EXPECT_EQ(Floor(3).Lv(), 25);
    EXPECT_EQ(Floor(4).Lv(), 0);
    EXPECT_EQ(Floor(5).Lv(), 0);
    EXPECT_EQ(Floor(6).PrestigeLv(), 10);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "1_Floor_3 holds 40"));
    EXPECT_TRUE(std::isfinite(FactoryMgr::Instance().secondIncome));
}

TEST_F(FloorUpgradeTest, TheRatingPromptIsAskedWhileTheSecondFloorIsLocked) {
    StandardWorld(1);
    StartEconomy();
    RateMgr& rate = RateMgr::Instance();
    int opened = 0;
    rate.openWindow = [&] { ++opened; };
    // Asks for the prompt when floor 1 reaches level 3; the unlock gives level 1, so the second
    // upgrade triggers it.
    rate.floorLvDic = {{1, 3}};
    Unlock(1);
    Floor(1).Upgrade(true, false, false);
    Floor(1).Upgrade(true, false, false);
    EXPECT_EQ(opened, 1) << "floor 1 reached level 3";
    // Steps back to level 2 so that the next upgrade reaches level 3 again, this time with floor 2
    // open.
    Floor(1).SetLv(2);
    Unlock(2);
    Floor(1).Upgrade(true, false, false);
    EXPECT_EQ(opened, 1) << "not once floor 2 is open";
}
