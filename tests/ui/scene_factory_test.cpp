// The factory scene: buildings and floors from the pool, the stacking of the tower, the
// conveyor pace, the slide between factories, the portal and the world change.
#include <gtest/gtest.h>

#include "economy/EconomyViews.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/floor/NewItemWindow.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutLoader.h"
#include "refdata/RefFloor.h"
#include "support/MsgRecorder.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/Candy1View.h"
#include "ui/scene/FloorView.h"
#include "ui/scene/ProductView.h"
#include "ui/scene_fixture.h"

namespace scene_test {
namespace {

class FactorySceneTest : public SceneTest {};

TEST_F(FactorySceneTest, FloorsStackUpTheTowerWithAGapAboveTheFifth) {
    UnlockFloors(1, 10);
    StartScene();
    FactoryView* view = View(1);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->floorViews.size(), 10u);
    EXPECT_EQ(view->unlockFloorCount, 10);
    const float expected[10] = {0, 9, 18, 27, 36, 50, 59, 68, 77, 86};
    for (int slot = 1; slot <= 10; ++slot) {
        FloorView* floor = view->floorViews.at(slot);
        EXPECT_EQ(floor->floorID, slot);
        EXPECT_EQ(floor->node()->parent(), view->FloorParent);
        EXPECT_EQ(floor->node()->localPosition(), glm::vec3(0, 0, expected[slot - 1]))
            << "slot " << slot;
    }
    // Floor ids of later factories map onto the same ten slots.
    EXPECT_EQ(FactoryView::FloorSlot(20), 10);
    EXPECT_EQ(FactoryView::FloorSlot(16), 6);
    EXPECT_EQ(FactoryView::FloorSlot(1), 1);
}

TEST_F(FactorySceneTest, BuildingAndFloorTemplatesFollowTheMapRows) {
    RefMap::cacheMap.Clear();
    AddMap(1, "Factory_1_1", 1);
    AddMap(2, "Factory_1_2", 3);  // a floor set of its own; factory 3 has no map row
    UnlockFloors(1, 3);
    UnlockFloors(2, 1);
    UnlockFloors(3, 1);
    FactoryCtrl& ctrl = StartScene();

    // Family 1 products keep their id, family 2 products add 10; floors 1..3 of factory 1
    // make products (1, 1), (2, 2), (3, 3).
    FactoryView* first = View(1);
    EXPECT_EQ(first->node()->name(), "Factory_1_1(Clone)");
    EXPECT_EQ(first->floorViews.at(1)->node()->name(), "Floor_Candy1_1(Clone)");
    EXPECT_EQ(first->floorViews.at(2)->node()->name(), "Floor_Candy1_12(Clone)");
    EXPECT_EQ(first->floorViews.at(3)->node()->name(), "Floor_Candy1_3(Clone)");

    FactoryView* second = ctrl.GetView(2);
    EXPECT_EQ(second->node()->name(), "Factory_1_2(Clone)");
    EXPECT_EQ(second->floorViews.at(11)->node()->name(), "Floor_Candy3_1(Clone)");

    base::Log::Clear();
    FactoryView* third = ctrl.GetView(3);
    EXPECT_EQ(third->node()->name(), "Factory_1_1(Clone)");
    EXPECT_EQ(FactoryCtrl::FactoryTemplateName(nullptr), "Factory_1_1");
    // Each factory keeps its own building.
    EXPECT_NE(third, first);
    EXPECT_EQ(ctrl.GetView(3), third);
}

TEST_F(FactorySceneTest, ConveyorsRunFasterWithMoreFloorsUpToTheCap) {
    StartScene();
    FactoryView* view = View(1);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->trackList.size(), 2u);  // the belts of "Env" named track_Long
    const struct {
        int floors;
        float speed;
    } cases[] = {{0, 0.6f}, {4, 1.0f}, {8, 1.4f}, {9, 1.5f}, {10, 1.5f}};
    int unlocked = 0;
    for (const auto& c : cases) {
        while (unlocked < c.floors) Unlock(++unlocked);
        view->RefreshFloor(false);
        EXPECT_EQ(view->unlockFloorCount, c.floors);
        EXPECT_NEAR(view->trackSpeed, c.speed, 1e-5f) << c.floors << " floors";
        for (auto* track : view->trackList) EXPECT_NEAR(track->speed(), c.speed, 1e-5f);
    }
    // The outgoing line of the packing robot is not one of them.
    auto* outgoing =
        view->node()->Find("Pack/track_Long")->GetComponent<engine::AnimatorController>();
    EXPECT_FLOAT_EQ(outgoing->speed(), 1.0f);
}

TEST_F(FactorySceneTest, FloorViewAppearsWhenItsFloorIsUnlockedAndOnlyThen) {
    UnlockFloors(1, 2);
    StartScene();
    FactoryView* view = View(1);
    EXPECT_EQ(view->floorViews.size(), 2u);
    FloorView* second = view->floorViews.at(2);

    Unlock(3);  // level 1: FloorUpgrade with "just unlocked"
    ASSERT_EQ(view->floorViews.size(), 3u);
    EXPECT_TRUE(view->floorViews.at(3)->node()->activeInHierarchy());
    Floor(2).Upgrade(true, true, false);  // a level-up of an existing floor keeps its view
    EXPECT_EQ(view->floorViews.at(2), second);
    EXPECT_EQ(view->floorViews.size(), 3u);
    // Messages for floors that have no view are ignored.
    Send::SendMsg(SendType::FloorEarn, 9, 100.0);
    Send::SendMsg(SendType::ProduceProgress, 9, 0.5f);
    EXPECT_EQ(view->floorViews.size(), 3u);
}

TEST_F(FactorySceneTest, SlideToTheNextFactoryAndBack) {
    UnlockFloors(1, 1);
    UnlockFloors(2, 1);
    FactoryCtrl& ctrl = StartScene();
    MsgRecorder rec({SendType::FactoryChange, SendType::CheckUnlock});
    FactoryView* one = View(1);
    Candy1View* floor = static_cast<Candy1View*>(one->floorViews.at(1));

    ctrl.NextFactor(true);
    ASSERT_TRUE(ctrl.inChange);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    FactoryView* two = View(2);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->inMoving);
    EXPECT_FLOAT_EQ(two->node()->position().x, 75.0f);  // a higher id comes in from +x
    // Pressing again during the slide does nothing.
    ctrl.NextFactor(true);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    // While the new building slides in, production is not drawn on it.
    Candy1View* floorTwo = static_cast<Candy1View*>(two->floorViews.at(11));
    const glm::quat knifeBefore = floorTwo->knife->localRotation();
    Send::SendMsg(SendType::ProduceProgress, 11, 0.5f);
    EXPECT_EQ(floorTwo->knife->localRotation(), knifeBefore);

    RunSeconds(0.1f);
    EXPECT_GT(two->node()->position().x, 0.0f);
    EXPECT_LT(two->node()->position().x, 75.0f);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(two->node()->position().x, 0.0f);
    EXPECT_FALSE(two->inMoving);
    EXPECT_FALSE(ctrl.inChange);
    EXPECT_FLOAT_EQ(one->node()->position().x, -75.0f);
    EXPECT_FALSE(one->node()->activeSelf());
    EXPECT_TRUE(two->node()->activeSelf());
    EXPECT_EQ(rec.Count(SendType::CheckUnlock), 1u);
    EXPECT_EQ(rec.Count(SendType::FactoryChange), 1u);  // from the economy's setter
    EXPECT_TRUE(floor->productDic.empty() || !floor->productDic.begin()->second->go);

    // Back: the lower id comes in from -x, the higher one leaves towards +x.
    ctrl.NextFactor(false);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    EXPECT_FLOAT_EQ(one->node()->position().x, -75.0f);
    EXPECT_TRUE(one->node()->activeSelf());
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(one->node()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(two->node()->position().x, 75.0f);
    EXPECT_FALSE(two->node()->activeSelf());
    EXPECT_EQ(rec.Count(SendType::CheckUnlock), 2u);
    // Each factory's view was made once.
    EXPECT_EQ(ctrl.viewDic.size(), 2u);

    // No factory beyond the first on the left: nothing happens.
    ctrl.NextFactor(false);
    EXPECT_FALSE(ctrl.inChange);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
}

TEST_F(FactorySceneTest, PortalReplacesTheFactoryUntilEitherArrowIsPressed) {
    UnlockFloors(1, 1);
    StartEconomyOnce();
    CameraCtrl::Ensure().Init();
    FactoryCtrl& ctrl = StartScene();
    MsgRecorder rec({SendType::FactoryChange});
    engine::Camera* camera = CameraCtrl::Instance().m_camera;
    ASSERT_NE(camera, nullptr);

    ctrl.ShowPortal();
    EXPECT_TRUE(ctrl.inPortal);
    ASSERT_EQ(ctrl.portalDic.count("Portal_101"), 1u);
    EXPECT_TRUE(ctrl.portalDic["Portal_101"]->activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(rec.Count(SendType::FactoryChange), 1u);

    ctrl.NextFactor(true);  // either direction leads back to the same factory
    EXPECT_FALSE(ctrl.inPortal);
    EXPECT_FALSE(ctrl.inChange);
    EXPECT_FALSE(ctrl.portalDic["Portal_101"]->activeSelf());
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    EXPECT_EQ(rec.Count(SendType::FactoryChange), 2u);

    // The portal is made once and reused.
    const size_t made = ObjectPool::Instance().createdCount();
    ctrl.ShowPortal();
    ctrl.NextFactor(false);
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);
    EXPECT_EQ(ctrl.portalDic.size(), 1u);
}

TEST_F(FactorySceneTest, WorldChangeShowsOnlyTheCurrentFactory) {
    UnlockFloors(1, 2);
    UnlockFloors(2, 1);
    FactoryCtrl& ctrl = StartScene();
    ctrl.NextFactor(true);
    RunSeconds(0.5f);
    ctrl.ShowPortal();
    FactoryMgr::Instance().SetCurFactoryID(1);
    Send::SendMsg(SendType::WorldChange, 101);
    EXPECT_FALSE(ctrl.inPortal);
    EXPECT_FALSE(ctrl.portalDic["Portal_101"]->activeSelf());
    EXPECT_TRUE(View(1)->node()->activeSelf());
    EXPECT_FALSE(View(2)->node()->activeSelf());
    EXPECT_EQ(View(1)->node()->position(), glm::vec3(0.0f));
}

TEST_F(FactorySceneTest, ResetAllReturnsFloorsToThePoolAndTheyAreReused) {
    UnlockFloors(1, 4);
    FactoryCtrl& ctrl = StartScene();
    RunSeconds(3.0f);  // products in flight and on the chute
    FactoryView* view = View(1);
    const size_t made = ObjectPool::Instance().createdCount();

    ctrl.ResetAll();
    EXPECT_TRUE(view->floorViews.empty());
    EXPECT_TRUE(view->finishList.empty());
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("Floor_Candy1_1(Clone)"), 1u);
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("Candy1_Item_1(Clone)"), 1u);

    Send::SendMsg(SendType::WorldChange, 101);
    ASSERT_EQ(view->floorViews.size(), 4u);
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("Floor_Candy1_1(Clone)"), 0u);
    // A reused floor starts afresh: its machine and candy are set up again.
    FloorView* floor = view->floorViews.at(1);
    EXPECT_EQ(floor->curStepLv, 1);
    ASSERT_NE(floor->item, nullptr);
    EXPECT_TRUE(floor->item->activeSelf());
    EXPECT_EQ(floor->item->parent(), floor->itemPoint);
}

TEST_F(FactorySceneTest, ANewFloorPresentsItsProductAMomentAfterItsUnlock) {
    // The real windows and panels, from the packaged layouts.
    engine::LayoutLoader::Install();
    WindowMgr::RegisterFrameworkWindows();
    EconomyViews::Install();
    UIRootTwoD::Ensure();
    UnlockFloors(1, 1);
    StartScene();
    FactoryView* view = View(1);
    ASSERT_NE(view->factoryUI, nullptr);
    ASSERT_NE(view->floorViews.at(1)->floorUI, nullptr);

    Unlock(2);
    ASSERT_EQ(view->floorViews.size(), 2u);  // the view at once
    EXPECT_NE(view->floorViews.at(2)->floorUI, nullptr);
    RunSeconds(1.2f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewItemWindow"));
    RunSeconds(0.1f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("NewItemWindow"));
    EXPECT_EQ(NewItemWindow::Instance()->floorInfo, &Floor(2));

    // A floor whose view exists never presents its product again.
    WindowMgr::Instance().CloseWindow("NewItemWindow");
    RunSeconds(0.5f);
    Floor(2).Upgrade(true, true, false);
    Send::SendMsg(SendType::FloorUpgrade, 1, 2, true);
    RunSeconds(2.0f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewItemWindow"));
}

}  // namespace
}  // namespace scene_test
