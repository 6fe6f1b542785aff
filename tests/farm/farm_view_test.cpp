// The farm world as the player sees it: opening and leaving it, the areas' machines, candies,
// collect panels and buy buttons, the upgrade window's two pages, the manager buildings, the
// farm camera and the workers.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "farm/FarmAICtrl.h"
#include "farm/FarmBuildingView.h"
#include "farm/FarmCharAIProxy.h"
#include "farm/FarmSceneFixture.h"
#include "farm/NavAgentProxy.h"
#include "farm/NavMeshProxy.h"
#include "frame/TimeMgr.h"
#include "support/MsgRecorder.h"
#include "ui/art/FarmArt.h"

namespace {

constexpr const char* kArea1 = "FactoryBuild/Area/Area_1/";

int ShownMachines(FarmType t) {
    int n = 0;
    for (engine::Node* m : FarmCtrl::Instance().m_farm->GetItemView(t)->animalList)
        n += m->activeSelf();
    return n;
}

std::vector<engine::Node*> Candies(engine::Node* area) {
    std::vector<engine::Node*> out;
    for (const auto& c : area->children())
        if (c->name().rfind("Candy", 0) == 0 && c->activeSelf()) out.push_back(c.get());
    return out;
}

TEST_F(FarmSceneTest, TheFarmIsMadeOnceAboveTheFactoryAndOnlyShownAndHiddenAfterwards) {
    // Leaving a farm that was never opened does nothing.
    Send::SendMsg(SendType::ShowFarm, false);
    EXPECT_EQ(FarmCtrl::Instance().m_farm, nullptr);

    OpenFarm();
    FarmView* farm = FarmCtrl::Instance().m_farm;
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(FarmCtrl::Instance().node()->position(), glm::vec3(0, 100, 0));
    EXPECT_TRUE(farm->node()->activeInHierarchy());
    ASSERT_NE(farm->m_camera, nullptr);
    EXPECT_TRUE(farm->m_camera->isActiveAndEnabled());
    EXPECT_EQ(engine::Camera::main(), farm->m_camera);
    EXPECT_TRUE(Top().btnClose->node()->activeSelf())
        << "the top bar's close button leaves the farm";
    EXPECT_EQ(farm->buildingList.size(), 10u);
    EXPECT_EQ(farm->itemViewList.size(), 3u);
    EXPECT_EQ(farm->aiCtrl->charAIList.size(), 5u);

    // The farm camera sees the farm alone: no factory panel below can take a tap meant for it.
    EXPECT_FALSE(farm->m_camera->DrawsLayer(engine::Layers::Default));
    std::vector<engine::Canvas*> canvases;
    farm->node()->GetComponentsInChildren(canvases, true);
    ASSERT_FALSE(canvases.empty());
    for (engine::Canvas* c : canvases) EXPECT_TRUE(farm->m_camera->DrawsLayer(c->node()->layer()));

    // The top bar's close button hides it; the next visit shows the same scene again.
    Press("TopDataWindow/Root/up/btnClose");
    EXPECT_FALSE(farm->node()->activeInHierarchy());
    EXPECT_FALSE(farm->m_camera->isActiveAndEnabled());
    EXPECT_FALSE(Top().btnClose->node()->activeSelf());
    OpenFarm();
    EXPECT_EQ(FarmCtrl::Instance().m_farm, farm);
    EXPECT_TRUE(farm->node()->activeInHierarchy());
    EXPECT_EQ(FarmCtrl::Instance().node()->childCount(), 1u) << "one farm scene, made once";
}

TEST_F(FarmSceneTest, MachinesAppearAtTheirLevels) {
    OpenFarm();
    FarmItemView& view = AreaView(FarmType::Area1);
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1},  {2, 1},  {3, 2},   {4, 2},
                                         {9, 5}, {15, 6}, {49, 9}, {50, 10}, {60, 10}};
    for (const auto& [lv, shown] : cases) {
        Area(FarmType::Area1).SetLv(lv);
        view.RefreshAnimal();
        EXPECT_EQ(ShownMachines(FarmType::Area1), shown) << "level " << lv;
        // Machines appear in order, each with the point its candies leave from.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(view.animalList[static_cast<size_t>(i)]->activeSelf(), i < shown);
    }
    EXPECT_EQ(view.productPointList.size(), 10u);
}

TEST_F(FarmSceneTest, AnAreaForSaleShowsItsPriceAndAnOwnedOneItsPayout) {
    SetDiamonds(100);
    Factories().secondIncome = 10.0;
    OpenFarm();
    const std::string ui = AreaUI(1);
    EXPECT_EQ(SceneText(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/Text"), "10");
    EXPECT_TRUE(SceneActive(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/iconBg/iconBuild"));
    EXPECT_FALSE(SceneActive(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/iconBg/iconUpgrade"));
    EXPECT_FALSE(SceneActive(ui + "getMoneyUI"));
    EXPECT_EQ(ShownMachines(FarmType::Area1), 0);

    // Bought through the window: the panel turns to the owned area as the model announces it.
    PressScene(ui + "unlockUI_factoryArea/Canvas/btnUpgrade");
    ASSERT_TRUE(IsOpen("FarmUpgradeWindow"));
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");
    EXPECT_EQ(Area(FarmType::Area1).Lv(), 1);
    EXPECT_EQ(Diamonds(), 90.0);
    EXPECT_EQ(SceneText(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/Text"), "11");
    EXPECT_TRUE(SceneActive(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/iconBg/iconUpgrade"));
    EXPECT_FALSE(SceneActive(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/iconBg/iconBuild"));
    EXPECT_TRUE(SceneActive(ui + "getMoneyUI"));
    ASSERT_GT(Area(FarmType::Area1).Income(), 0.0);
    EXPECT_EQ(SceneText(ui + "getMoneyUI/Canvas/bg/TextCash"),
              Money(Area(FarmType::Area1).GetIncome()));
    EXPECT_EQ(ShownMachines(FarmType::Area1), 1);

    // At the top level the price reads "Max".
    Area(FarmType::Area1).SetLv(50);
    AreaView(FarmType::Area1).Refresh();
    EXPECT_EQ(SceneText(ui + "unlockUI_factoryArea/Canvas/btnUpgrade/Text"), "Max");
}

TEST_F(FarmSceneTest, CollectingPaysAFullCycleOnlyAndFliesCashToTheCounter) {
    Factories().secondIncome = 2.0;
    SetDiamonds(100);
    Area(FarmType::Area1).Upgrade();  // bought now: the cycle starts
    OpenFarm();
    const std::string bubble = AreaUI(1) + "getMoneyUI/Canvas/bg";
    FarmItemView& view = AreaView(FarmType::Area1);
    const double gold = Gold();

    // 99 % of the cycle: a toast, nothing paid.
    base::Clock::Advance(292);
    RunSeconds(5.1f);
    ASSERT_LT(view.collectProgress, 1.0f);
    EXPECT_GE(view.collectProgress, 0.99f);
    EXPECT_FALSE(view.animMoney->enabled());
    PressScene(bubble);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"),
              "Please wait: the machines are still working hard");
    EXPECT_EQ(Gold(), gold);

    // The bar catches up within five seconds of the cycle filling; the panel then bobs.
    base::Clock::Advance(5);
    RunSeconds(5.1f);
    ASSERT_EQ(view.collectProgress, 1.0f);
    EXPECT_TRUE(view.canCollect);
    EXPECT_TRUE(view.animMoney->enabled());
    RunSeconds(2.0f);  // the toast goes
    MsgRecorder rec({SendType::ShowFlyCoin});
    const int cost = Played("cost");
    PressScene(bubble);
    EXPECT_NEAR(static_cast<double>(Area(FarmType::Area1).LastTime()),
                static_cast<double>(TimeMgr::Instance().GetTimeStamp(true)), 1.0)
        << "the next cycle starts at the tap";
    EXPECT_DOUBLE_EQ(Gold(), gold + 2.0 * 540);
    EXPECT_EQ(Played("cost"), cost + 1);
    ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
    const MsgArgs& fly = rec.Last(SendType::ShowFlyCoin)->args;
    EXPECT_EQ(MsgArg<CurrencyType>(fly, 0), CurrencyType::Cash);
    EXPECT_EQ(MsgArg<int>(fly, 2), 5);
    // The start is the collect button's place on the screen, in the 2D root's world units.
    const glm::vec3 start = MsgArg<glm::vec3>(fly, 1);
    EXPECT_LT(std::abs(start.x), 3.0f);
    EXPECT_LT(std::abs(start.y), 5.0f);
    // A new cycle: the bar runs back to empty and the panel stands still.
    EXPECT_EQ(view.collectProgress, 0.0f);
    EXPECT_FALSE(view.animMoney->enabled());
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(view.imgFill->fillAmount, 0.0f);
}

TEST_F(FarmSceneTest, MachinesSendCandiesToTheCartonInWavesWhileTheCycleRuns) {
    Factories().secondIncome = 2.0;
    SetDiamonds(100);
    FarmItemInfo& barn = Area(FarmType::Area1);
    barn.Upgrade();
    barn.SetLv(3);  // two machines
    OpenFarm();
    engine::Node* area = Scene("FactoryBuild/Area/Area_1");
    engine::Node* out = Scene(std::string(kArea1) + "outPoint");
    ASSERT_NE(out, nullptr);
    FarmItemView& view = AreaView(FarmType::Area1);

    std::vector<engine::Node*> wave = Candies(area);
    ASSERT_EQ(wave.size(), 2u) << "one candy per machine shown";
    const glm::vec3 spout = view.productPointList[0]->go->position();
    EXPECT_LT(glm::distance(view.productPointList[0]->candy->position(), spout), 0.5f);
    // After the drop each candy rides the belt at the carton's height and depth, in front of
    // its machine (in the area's axes: the farm is turned in the world).
    RunSeconds(1.02f);
    const glm::vec3 carton = area->InverseTransformPoint(out->position());
    int riding = 0;
    for (auto& p : view.productPointList) {
        if (!p->candy) continue;
        const glm::vec3 c = area->InverseTransformPoint(p->candy->position());
        const glm::vec3 spoutLocal = area->InverseTransformPoint(p->go->position());
        EXPECT_NEAR(c.y, carton.y, 0.05f);
        EXPECT_NEAR(c.z, carton.z, 0.05f);
        EXPECT_GT(c.x, spoutLocal.x - 0.01f) << "rolling towards the carton";
        EXPECT_LT(c.x, carton.x);
        ++riding;
    }
    EXPECT_EQ(riding, 2);
    // At the carton a candy goes back to the pool and the carton bounces; the next wave
    // leaves when the slower one has arrived too.
    FarmItemProduct& near = *view.productPointList[0];
    FarmItemProduct& far = *view.productPointList[1];
    int frames = 0;
    while (!near.isReady && ++frames < 600) RunFrames(1);
    ASSERT_TRUE(near.isReady);
    EXPECT_EQ(near.candy, nullptr);
    EXPECT_FALSE(wave[0]->activeSelf());
    EXPECT_EQ(wave[0]->parent(), ObjectPool::Instance().PoolTrans());
    EXPECT_FALSE(far.isReady) << "the far machine's candy is still on the belt";
    RunFrames(1);
    EXPECT_EQ(view.animCarton->currentStateName(), "Collect");
    while (near.isReady && ++frames < 600) RunFrames(1);
    ASSERT_FALSE(near.isReady) << "the next wave";
    // It left together with the far machine's next candy, just out of its spout.
    ASSERT_NE(far.candy, nullptr);
    EXPECT_LT(glm::distance(far.candy->position(), far.go->position()), 0.3f);
    EXPECT_EQ(Candies(area).size(), 2u);

    // Hiding the farm stops the flow at once and parks every candy.
    Send::SendMsg(SendType::ShowFarm, false);
    EXPECT_TRUE(Candies(area).empty());
    for (auto& p : view.productPointList) EXPECT_TRUE(p->isReady);

    // A full cycle stops the machines until it is collected.
    base::Clock::Advance(400);
    OpenFarm();
    EXPECT_TRUE(view.canCollect);
    EXPECT_TRUE(Candies(area).empty());
    PressScene(AreaUI(1) + "getMoneyUI/Canvas/bg");
    EXPECT_EQ(Candies(area).size(), 2u);
}

TEST_F(FarmSceneTest, TheAreaPageBuysAndLevelsAndRewardsTheLevelUpsOnClose) {
    Factories().secondIncome = 4.0;
    SetDiamonds(35);
    OpenFarm();
    PressScene(AreaUI(1) + "unlockUI_factoryArea/Canvas/btnUpgrade");
    ASSERT_TRUE(IsOpen("FarmUpgradeWindow"));
    FarmUpgradeWindow& win = *FarmUpgradeWindow::Instance();
    EXPECT_EQ(win.upgradeType, FarmUpgradeType::Animals);
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/title"), "Dairy Barn");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtLv"), "LV 0");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtDesc"),
              "The Dairy Barn turns fresh milk into creamy caramel.");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtSkillDesc"), "Get 0 cash every 5 minutes");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/btnHire/txtCount"), "10");
    EXPECT_EQ(win.imgIcon->sprite->name, "farm_area1");

    MsgRecorder rec({SendType::ShowFlyCoin, SendType::FarmItemUpgrade});
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");  // bought: 10
    EXPECT_EQ(win.lvCount, 0) << "the purchase is not a level-up";
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtLv"), "LV 1");
    ASSERT_GT(Area(FarmType::Area1).GetIncome(), 0.0);
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtSkillDesc"),
              "Get " + Money(Area(FarmType::Area1).GetIncome()) + " cash every 5 minutes");
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");  // 11
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");  // 12
    EXPECT_EQ(win.lvCount, 2);
    EXPECT_EQ(Area(FarmType::Area1).Lv(), 3);
    EXPECT_EQ(Diamonds(), 2.0);
    EXPECT_EQ(rec.Count(SendType::FarmItemUpgrade), 3u);
    EXPECT_EQ(ShownMachines(FarmType::Area1), 2) << "the scene follows each level";

    // Two diamonds do not buy level 4: a toast, nothing changes.
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");
    EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), "Not enough diamonds");
    EXPECT_EQ(Area(FarmType::Area1).Lv(), 3);
    EXPECT_EQ(win.lvCount, 2);
    EXPECT_EQ(rec.Count(SendType::ShowFlyCoin), 0u);

    // Closing after the level-ups showers five cash icons, once.
    PressWin("FarmUpgradeWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("FarmUpgradeWindow"));
    ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(MsgArg<int>(rec.Last(SendType::ShowFlyCoin)->args, 2), 5);
    EXPECT_EQ(win.lvCount, 0);
    EXPECT_EQ(win.itemView, nullptr);
    // A purchase alone brings no shower.
    SetDiamonds(40);
    PressScene(AreaUI(2) + "unlockUI_factoryArea/Canvas/btnUpgrade");
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");
    EXPECT_EQ(Area(FarmType::Area2).Lv(), 1);
    PressWin("FarmUpgradeWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
}

TEST_F(FarmSceneTest, AnAreaOfALaterWorldCannotBeBoughtYet) {
    SetDiamonds(1000);
    OpenFarm();
    PressScene(AreaUI(3) + "unlockUI_factoryArea/Canvas/btnUpgrade");
    ASSERT_TRUE(IsOpen("FarmUpgradeWindow"));
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/title"), "Beehive Meadow");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtSkillDesc"),
              "Opens when you reach Star Harbour");
    EXPECT_FALSE(Active("FarmUpgradeWindow/Root/BG/btnHire"));
    PressWin("FarmUpgradeWindow/Root/BG/btnClose");
    RunSeconds(0.5f);

    // In the next world it opens.
    Factories().SetCurWorldID(102);
    PressScene(AreaUI(3) + "unlockUI_factoryArea/Canvas/btnUpgrade");
    EXPECT_TRUE(Active("FarmUpgradeWindow/Root/BG/btnHire"));
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/btnHire/txtCount"), "40");
}

TEST_F(FarmSceneTest, ManagerBuildingsHireThroughTheirLotsAndDropIntoPlace) {
    OpenFarm();
    FarmView& farm = View();
    // Four managers in this world: the first four lots are linked, in table order.
    for (size_t i = 0; i < farm.buildingList.size(); ++i)
        EXPECT_EQ(farm.buildingList[i]->ceoInfo != nullptr, i < 4) << i;
    EXPECT_EQ(SceneText(BuildUI(1) + "Canvas/btnUpgrade/Text"), "Free") << "the first hire is free";
    EXPECT_EQ(SceneText(BuildUI(2) + "Canvas/btnUpgrade/Text"), "20");
    EXPECT_EQ(SceneText(BuildUI(4) + "Canvas/btnUpgrade/Text"), "60");
    EXPECT_EQ(SceneText(BuildUI(2) + "Canvas/txtName"), "Building 2");
    EXPECT_FALSE(SceneActive("FactoryBuild/Building/bgMachine_1"));
    EXPECT_TRUE(SceneActive(BuildUI(1) + "Canvas/btnUpgrade/iconBg/iconBuild"));

    // Not enough diamonds for the second lot: a toast, the window stays.
    PressScene(BuildUI(2) + "Canvas/btnUpgrade");
    ASSERT_TRUE(IsOpen("FarmUpgradeWindow"));
    EXPECT_EQ(FarmUpgradeWindow::Instance()->upgradeType, FarmUpgradeType::Building);
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/title"), "Building 2");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/btnHire/txtCount"), "20");
    EXPECT_EQ(FarmUpgradeWindow::Instance()->imgIcon->sprite->name, "iconBuilding_02@2x");
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");
    EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), "Not enough diamonds");
    EXPECT_EQ(CEOMgr::Instance().infoList[1]->Lv(), 0);
    PressWin("FarmUpgradeWindow/Root/BG/btnClose");
    RunSeconds(2.5f);

    // The free first hire: the window closes and the building drops onto its lot.
    PressScene(BuildUI(1) + "Canvas/btnUpgrade");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/btnHire/txtCount"), "0");
    MsgRecorder rec({SendType::CEOUpgrade});
    PressWin("FarmUpgradeWindow/Root/BG/btnHire");
    EXPECT_EQ(rec.Count(SendType::CEOUpgrade), 1u);
    CEOInfo& first = *CEOMgr::Instance().infoList[0];
    EXPECT_EQ(first.Lv(), 1);
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 0)
        << "a farm hire is not a hire from the manager window";
    engine::Node* house = Scene("FactoryBuild/Building/bgMachine_1");
    const glm::vec3 lot = FarmArt::LotCenter(0);
    EXPECT_TRUE(house->activeSelf());
    EXPECT_GT(house->localPosition().y, lot.y + FarmBuildingView::kDropHeight * 0.5f)
        << "falling from above";
    EXPECT_FALSE(SceneActive(BuildUI(1) + "Canvas")) << "the sign waits for the landing";
    RunSeconds(0.6f);
    EXPECT_FALSE(IsOpen("FarmUpgradeWindow"));
    EXPECT_NEAR(glm::distance(house->localPosition(), lot), 0.0f, 1e-3f);
    EXPECT_TRUE(SceneActive(BuildUI(1) + "Canvas/btnUpgrade/iconBg/iconUpgrade"));
    EXPECT_EQ(SceneText(BuildUI(1) + "Canvas/btnUpgrade/Text"), "10");

    // Later level-ups keep the window open; at the top level the sign goes.
    SetDiamonds(1000);
    PressScene(BuildUI(1) + "Canvas/btnUpgrade");
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/txtLv"), "LV 1");
    for (int lv = 2; lv <= 5; ++lv) {
        PressWin("FarmUpgradeWindow/Root/BG/btnHire");
        EXPECT_EQ(first.Lv(), lv);
        EXPECT_TRUE(IsOpen("FarmUpgradeWindow"));
    }
    EXPECT_EQ(TextAt("FarmUpgradeWindow/Root/BG/btnHire/txtCount"), "Max");
    EXPECT_FALSE(Active("FarmUpgradeWindow/Root/BG/btnHire"));
    EXPECT_FALSE(SceneActive(BuildUI(1) + "Canvas"));
    EXPECT_EQ(Diamonds(), 1000.0 - 10 - 12 - 14 - 16);
    // A hire price follows the hire count for the first building only.
    CEOMgr::Instance().SetHireCount(2);
    farm.RefreshBuilding();
    EXPECT_EQ(SceneText(BuildUI(2) + "Canvas/btnUpgrade/Text"), "20");
}

TEST_F(FarmSceneTest, TheFarmCameraFollowsTheDragWithinItsBounds) {
    OpenFarm();
    FarmView& farm = View();
    engine::Node* cam = farm.m_camera->node();
    const glm::vec3 home = farm.defaultCameraPos;
    ASSERT_GE(home.x, farm.minPos.x);
    ASSERT_LE(home.x, farm.maxPos.x);
    ASSERT_GE(home.z, farm.minPos.z);
    ASSERT_LE(home.z, farm.maxPos.z);

    // A short drag to the left moves the view to the right of the farm: the camera goes
    // along its own right, turned as the farm is turned.
    auto drag = [](glm::vec2 from, glm::vec2 to) {
        PointerFrame(true, from);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::BeginFrame();
            engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / 10));
            RunFrames(1);
        }
        PointerFrame(false, to);
    };
    drag({700, 1200}, {600, 1200});
    const glm::vec3 right = glm::normalize(glm::vec3(cam->rotation() * glm::vec3(1, 0, 0)));
    const glm::vec3 moved = farm.targetPos - home;
    EXPECT_NEAR(glm::length(moved), 100.0f / 1080 * FarmView::kDragUnitsPerScreen, 0.01f);
    EXPECT_GT(glm::dot(moved, right), 0.99f * glm::length(moved));
    RunSeconds(1.5f);
    EXPECT_LT(glm::distance(cam->position(), farm.targetPos), 0.05f)
        << "the camera glides to the target";

    // Long drags stop at the bounds.
    drag({100, 1800}, {1000, 100});
    drag({100, 1800}, {1000, 100});
    drag({100, 1800}, {1000, 100});
    EXPECT_GE(farm.targetPos.z, farm.minPos.z);
    EXPECT_LE(farm.targetPos.x, farm.maxPos.x);
    EXPECT_TRUE(farm.targetPos.z == farm.minPos.z || farm.targetPos.x == farm.maxPos.x);
    for (glm::vec2 to :
         {glm::vec2(0, 0), glm::vec2(1080, 1900), glm::vec2(0, 1900), glm::vec2(1080, 0)}) {
        const glm::vec3 t =
            farm.DragTarget(home, {540, 960}, to * 40.0f - glm::vec2(540, 960) * 39.0f);
        EXPECT_TRUE(t.x >= 0 && t.x <= 80 && t.z >= 45 && t.z <= 170) << t.x << " " << t.z;
        EXPECT_EQ(t.y, home.y);
    }

    // A press on the top bar belongs to the bar, not to the farm.
    const glm::vec3 before = farm.targetPos;
    engine::Node* plus = Node("TopDataWindow/Root/up/BG/Coin/BtnAdd");
    ASSERT_NE(plus, nullptr);
    const glm::vec2 at = engine::Canvas::Main()->ScreenPointOf(*plus);
    drag(at, at + glm::vec2(0, 600));
    EXPECT_EQ(farm.targetPos, before);
}

TEST_F(FarmSceneTest, WorkersKeepToFreeWayPointsAndRestBetweenWalks) {
    OpenFarm();
    FarmAICtrl& ai = *View().aiCtrl;
    ASSERT_GE(ai.pointList.size(), ai.charAIList.size());
    // Every worker has reserved a point of its own.
    std::set<std::pair<float, float>> targets;
    for (FarmCharAIProxy* w : ai.charAIList) targets.insert({w->target.x, w->target.z});
    EXPECT_EQ(targets.size(), ai.charAIList.size());
    for (FarmCharAIProxy* w : ai.charAIList) {
        EXPECT_TRUE(ai.InUse(w->target));
        EXPECT_EQ(w->aiState, AIState::Walk);
        EXPECT_TRUE(w->m_anim->GetBool("Walk"));
    }
    // Walking along the lanes they arrive and stand.
    RunSeconds(40.0f, 1.0f / 30.0f);
    for (FarmCharAIProxy* w : ai.charAIList) {
        if (w->aiState != AIState::Idle) continue;
        const glm::vec3 p = w->node()->position();
        EXPECT_LE(glm::length(glm::vec2(p.x - w->target.x, p.z - w->target.z)),
                  FarmCharAIProxy::kArriveDistance + 0.1f);
        EXPECT_FALSE(w->m_anim->GetBool("Walk"));
    }

    // With every point reserved, the free draw finds none and an idle worker keeps standing;
    // the others are stopped so that nobody frees a point meanwhile.
    FarmCharAIProxy& w = *ai.charAIList[0];
    for (FarmCharAIProxy* other : ai.charAIList)
        if (other != &w) {
            other->SetEnabled(false);
            other->agent->SetEnabled(false);
        }
    glm::vec3 pos(1.0f);
    ai.inUsePointList = ai.pointList;
    EXPECT_FALSE(ai.RandomTarget(pos, true));
    EXPECT_EQ(pos, glm::vec3(0.0f));
    w.agent->isStopped = true;
    w.aiState = AIState::Idle;
    w.curTime = 0.0f;
    const glm::vec3 stand = w.node()->position();
    RunSeconds(12.0f);
    EXPECT_EQ(w.aiState, AIState::Idle);
    EXPECT_EQ(w.node()->position(), stand);
    EXPECT_EQ(ai.inUsePointList.size(), ai.pointList.size());
    // Once the other points are free again a retry sets off for one of them (only the point
    // it stands on stays its own).
    const glm::vec3 own = w.target;
    ai.inUsePointList = {own};
    for (int i = 0; i < 60 && w.aiState == AIState::Idle; ++i) RunSeconds(1.0f);
    ASSERT_EQ(w.aiState, AIState::Walk);
    EXPECT_NE(w.target, own);
    EXPECT_TRUE(ai.InUse(w.target));
    EXPECT_TRUE(w.m_anim->GetBool("Walk"));
}

TEST_F(FarmSceneTest, LanesLeadRoundTheAreasNotThroughThem) {
    OpenFarm();
    const NavMeshProxy* lanes = Scene("FactoryAI")->GetComponent<NavMeshProxy>();
    ASSERT_NE(lanes, nullptr);
    engine::Node* build = Scene("FactoryBuild");
    // From the left lane to the right one, past Area 2: the way keeps out of every area.
    const glm::vec3 from = build->TransformPoint({-7.8f, 0, 11});
    const glm::vec3 to = build->TransformPoint({7.8f, 0, 11});
    const std::vector<glm::vec3> path = lanes->FindPath(from, to);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.back(), to);
    glm::vec3 prev = from;
    for (const glm::vec3& p : path) {
        for (int s = 0; s <= 10; ++s) {
            const glm::vec3 q = build->InverseTransformPoint(glm::mix(prev, p, s / 10.0f));
            for (int a = 0; a < FarmArt::kAreas; ++a) {
                const glm::vec3 c = FarmArt::AreaCenter(a);
                EXPECT_FALSE(std::abs(q.x - c.x) < 6.0f && std::abs(q.z - c.z) < 4.6f)
                    << "through area " << a + 1 << " at " << q.x << ", " << q.z;
            }
        }
        prev = p;
    }
}

}  // namespace
