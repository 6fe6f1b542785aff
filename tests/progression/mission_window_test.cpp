// The mission window: one card per slot with its text, progress, reward and lock; claiming
// pays, flies the diamonds, slides the card out and the slot's new mission in.
#include <glm/glm.hpp>

#include <string>

#include "engage/EngageWindowFixture.h"
#include "engine/ui/RectTransform.h"
#include "frame/LocalSave.h"
#include "progression/missions/MissionMgr.h"
#include "progression/missions/MissionView.h"
#include "refdata/RefMission.h"

namespace {

std::string Entry(int i, const std::string& child) {
    return "MissionWindow/Root/BG/List/item" + std::to_string(i) + "/" + child;
}

class MissionWindowTest : public EngageWindowTest {
  protected:
    static void AddMission(int id, MissionType type, int factory, int condition, int reward,
                           const char* desc) {
        RefMission r;
        r.MissionId = id;
        r.MissionType = type;
        r.FactorId = factory;
        r.Condition = condition;
        r.RewardValue = reward;
        r.Desc = desc;
        RefMission::cacheMap.Set(id, r);
    }
    static MissionInfo& Slot(int i) { return *MissionMgr::Instance().GetMissionInfo(i); }
    static float Fill(int i) {
        return Node(Entry(i, "BG/Progress/imgFill"))->GetComponent<engine::UIImage>()->fillAmount;
    }
    static float CardOffset(int i) { return Node(Entry(i, "BG"))->rect()->anchoredPosition().x; }
};

TEST_F(MissionWindowTest, CardsShowTheSlotsAndFollowProgress) {
    // No income: slot 1 cannot take the second floor mission (slot 0 holds that kind), so it
    // gets the only random kind without income, and slot 2 stays empty.
    AddMission(1, MissionType::ReachFloor, 1, 3, 4, "Open floor {1} in factory {0}");
    AddMission(2, MissionType::ReachFloor, 2, 5, 4, "Open floor {1} in factory {0}");
    MissionMgr::Instance().Init();
    ASSERT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
    ASSERT_EQ(Slot(2).MissionType(), MissionType::Null);
    Open("MissionWindow");

    const std::string minutes = std::to_string(static_cast<int>(Slot(1).TargetValue()));
    EXPECT_EQ(TextAt(Entry(0, "BG/txtDesc")), "Open floor 3 in factory 1");
    EXPECT_EQ(TextAt(Entry(0, "BG/Reward/txtReward")), "4");
    EXPECT_EQ(TextAt(Entry(0, "BG/Progress/txtProgress")), "0 / 3");
    EXPECT_EQ(SpriteAt(Entry(0, "BG/icon")), "mission_floor");
    EXPECT_TRUE(Active(Entry(0, "BG/btnClaim/imgLock")));
    EXPECT_EQ(TextAt(Entry(1, "BG/txtDesc")), "Play for " + minutes + " min");
    EXPECT_EQ(TextAt(Entry(1, "BG/Reward/txtReward")), std::to_string(Slot(1).Reward()));
    EXPECT_EQ(SpriteAt(Entry(1, "BG/icon")), "mission_play");
    EXPECT_FALSE(Active(Entry(2, "BG")));
    EXPECT_FALSE(Active("MissionWindow/Root/BG/txtEmpty"));

    // Progress arrives while the window is open.
    Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 2.0, 0);
    EXPECT_EQ(TextAt(Entry(1, "BG/Progress/txtProgress")), "2 / " + minutes);
    EXPECT_FLOAT_EQ(Fill(1), static_cast<float>(2.0 / Slot(1).TargetValue()));
    Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloor, 5.0, 1);
    EXPECT_FLOAT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(TextAt(Entry(0, "BG/Progress/txtProgress")), "3 / 3");  // shown up to the target
    EXPECT_FALSE(Active(Entry(0, "BG/btnClaim/imgLock")));

    const int clicks = Played("click");
    Press("MissionWindow/Root/BG/btnClose");
    RunSeconds(0.4f);
    EXPECT_FALSE(IsOpen("MissionWindow"));
    EXPECT_EQ(Played("click"), clicks + 1);
}

TEST_F(MissionWindowTest, TextsFormatTheTargetAndTheFactory) {
    AddMission(7, MissionType::ReachFloorAny, 0, 18, 5, "Open floor No. {0} of your candy empire");
    AddMission(8, MissionType::ReachFloor, 4, 5, 5, "Open floor {1} in factory {0}");
    MissionData any(RefMission::GetRef(7)), floor(RefMission::GetRef(8));
    struct Case {
        MissionType type;  // Null: the table mission below
        double target;
        MissionData* data;
        const char* text;
    };
    const Case cases[] = {
        {MissionType::Earn, 180000, nullptr, "Earn 180K cash"},
        {MissionType::Spend, 2500, nullptr, "Spend 2.5K cash"},
        {MissionType::PlayTime, 6, nullptr, "Play for 6 min"},
        {MissionType::Null, 0, &any, "Open floor No. 18 of your candy empire"},
        {MissionType::Null, 0, &floor, "Open floor 5 in factory 4"},
    };
    for (const Case& c : cases) {
        MissionInfo info(7);
        if (c.data)
            info.SetData(c.data);
        else
            info.SetData(c.type, c.target, 5);
        EXPECT_EQ(MissionView::DescText(info), c.text);
    }
}

TEST_F(MissionWindowTest, ClaimingPaysSlidesTheCardOutAndTheRefilledOneIn) {
    AddMission(1, MissionType::ReachFloor, 1, 1, 4, "Open floor {1} in factory {0}");
    AddMission(2, MissionType::UnlockFactory, 0, 1, 10, "Open factory {0}");
    AddMission(3, MissionType::ReachFloorAny, 0, 1, 5, "Open floor No. {0} of your candy empire");
    // Next in line for slot 0, and done at once: the first floor is open already.
    AddMission(4, MissionType::ReachFloor, 1, 1, 7, "Floor {1} of factory {0} again");
    MissionMgr::Instance().Init();
    Unlock(1);  // all three slots can be claimed now
    Open("MissionWindow");
    ASSERT_FALSE(Active(Entry(0, "BG/btnClaim/imgLock")));

    const double diamonds = Diamonds();
    const int costs = Played("cost");
    const size_t pulses = engine::Haptics::pulseCount();
    MsgRecorder rec({SendType::ShowFlyCoin, SendType::MissionComplete});
    UIRootTwoD::Instance()->canvas()->UpdateLayout();
    const glm::vec3 button = Node(Entry(0, "BG/btnClaim"))->position();
    Press(Entry(0, "BG/btnClaim"));
    EXPECT_DOUBLE_EQ(Diamonds() - diamonds, 4);
    EXPECT_EQ(Played("cost"), costs + 1);
    EXPECT_EQ(engine::Haptics::pulseCount(), pulses + 1);
    ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
    const MsgArgs& fly = rec.Last(SendType::ShowFlyCoin)->args;
    EXPECT_EQ(MsgArg<CurrencyType>(fly, 0), CurrencyType::Diamond);
    EXPECT_EQ(MsgArg<glm::vec3>(fly, 1), button);
    EXPECT_EQ(MsgArg<int>(fly, 2), 4);
    EXPECT_EQ(MsgArg<int>(rec.Last(SendType::MissionComplete)->args, 0), 0);
    EXPECT_EQ(LocalSave::GetInt("MissionState_1", 0), static_cast<int>(MissionState::Complete));
    ASSERT_EQ(Slot(0).DataID(), 4);

    // Sliding out, the card still shows the claimed mission and ignores presses, though the
    // slot's new mission could be claimed already.
    RunSeconds(0.25f);
    EXPECT_GT(CardOffset(0), 0.0f);
    EXPECT_EQ(TextAt(Entry(0, "BG/txtDesc")), "Open floor 1 in factory 1");
    Click(Entry(0, "BG/btnClaim"));
    EXPECT_DOUBLE_EQ(Diamonds() - diamonds, 4);

    // Then the new mission comes in from the other side, and settles.
    RunSeconds(0.4f);
    EXPECT_LT(CardOffset(0), 0.0f);
    EXPECT_EQ(TextAt(Entry(0, "BG/txtDesc")), "Floor 1 of factory 1 again");
    EXPECT_EQ(TextAt(Entry(0, "BG/Reward/txtReward")), "7");
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(CardOffset(0), 0.0f);
    Press(Entry(0, "BG/btnClaim"));
    EXPECT_DOUBLE_EQ(Diamonds() - diamonds, 11);
    // The other slots were not touched.
    EXPECT_EQ(TextAt(Entry(1, "BG/txtDesc")), "Open factory 1");
    EXPECT_FLOAT_EQ(CardOffset(1), 0.0f);
}

}  // namespace
