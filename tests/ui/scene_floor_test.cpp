// Floor views and products: the knife wheel and its blades, the candy stretch, products
// thrown along their arc onto the chute, riding its belt or falling off it, the earn
// pop-ups, flying reward icons, and a minute of production that makes no new scene object
// once it is warm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/factory/FactoryMgr.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefUnits.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/scene/Candy1View.h"
#include "ui/scene/FinishedProductView.h"
#include "ui/scene/FxCoinProxy.h"
#include "ui/scene/FxEarnProxy.h"
#include "ui/scene/GainCoinCtrl.h"
#include "ui/scene/ItemRecycleProxy.h"
#include "ui/scene/PackRobotProxy.h"
#include "ui/scene/ProductView.h"
#include "ui/scene_fixture.h"

namespace scene_test {
namespace {

class FloorSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        const char* units[] = {"K", "M", "B", "T"};
        for (int i = 0; i < 4; ++i) {
            RefUnits u;
            u.UnitsID = i;
            u.Part = units[i];
            RefUnits::cacheMap.Set(i, u);
        }
    }
    Candy1View* FloorOne() { return static_cast<Candy1View*>(View(1)->floorViews.at(1)); }
    static void LevelUpTo(int floorID, int lv) {
        while (Floor(floorID).Lv() < lv) Floor(floorID).Upgrade(true, true, false);
    }
    // Angle of a blade about the wheel's axis, in whole degrees from blade 0 (0..359).
    static int BladeAngle(const Node* blade, const Node* first) {
        const glm::vec3 a = first->localPosition(), b = blade->localPosition();
        const float deg = glm::degrees(std::atan2(b.y, b.x) - std::atan2(a.y, a.x));
        return static_cast<int>(std::lround(deg + 720.0f)) % 360;
    }
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST_F(FloorSceneTest, ThreeBladesTurnOneThirdOfAWheelPerProduct) {
    UnlockFloors(1, 1);
    StartScene();
    LevelUpTo(1, 10);  // the third star step
    Candy1View* floor = FloorOne();
    ASSERT_EQ(floor->curStepLv, 3);
    Node* road = floor->node()->Find("Road");
    for (int step = 1; step <= 5; ++step)
        EXPECT_EQ(road->Find("level_" + std::to_string(step))->activeSelf(), step == 3);
    ASSERT_EQ(floor->curStepModel, road->Find("level_3"));
    Node* knife = floor->knife;
    ASSERT_EQ(knife, road->Find("level_3/Machine/KnifeHead/knife"));
    Node* first = knife->Find("knife_1");
    for (int b = 1; b <= 7; ++b)
        EXPECT_EQ(knife->Find("knife_" + std::to_string(b))->activeSelf(), b <= 3);
    EXPECT_EQ(BladeAngle(knife->Find("knife_2"), first), 120);
    EXPECT_EQ(BladeAngle(knife->Find("knife_3"), first), 240);
    EXPECT_NEAR(AngleBetween(knife->Find("knife_2")->localRotation(), first->localRotation()),
                120.0f, 0.01f);
    // Blades keep their distance from the axis and their depth.
    EXPECT_NEAR(glm::length(glm::vec2(knife->Find("knife_3")->localPosition())), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(knife->Find("knife_3")->localPosition().z, first->localPosition().z);

    EXPECT_FLOAT_EQ(floor->perRot, 120.0f);
    const glm::quat start = knife->localRotation();
    EXPECT_NEAR(AngleBetween(start, engine::EulerToQuat({15, 0, 0})), 0.0f, 0.01f);
    floor->ProduceProgress(0.5f);
    EXPECT_NEAR(AngleBetween(knife->localRotation(), engine::EulerToQuat({15, 0, -60})), 0.0f,
                0.01f);
    floor->ProduceProgress(1.0f);
    EXPECT_NEAR(AngleBetween(knife->localRotation(), engine::EulerToQuat({15, 0, -120})), 0.0f,
                0.01f);
    EXPECT_FLOAT_EQ(floor->curRot, 120.0f);
    // Three products bring the wheel's angle back round.
    floor->ProduceProgress(1.0f);
    floor->ProduceProgress(1.0f);
    EXPECT_FLOAT_EQ(floor->curRot, 0.0f);
}

TEST_F(FloorSceneTest, SevenBladesSitAtWholeDegreesAndAMissingMachineIsReported) {
    UnlockFloors(1, 1);
    StartScene();
    Candy1View* floor = FloorOne();
    Node* road = floor->node()->Find("Road");
    floor->curStepLv = 7;
    floor->curStepModel = road->Find("level_5");
    floor->SetKnifeModel();
    Node* knife = floor->knife;
    ASSERT_EQ(knife, road->Find("level_5/Machine/KnifeHead/knife"));
    Node* first = knife->Find("knife_1");
    for (int b = 1; b < 7; ++b) {
        Node* blade = knife->Find("knife_" + std::to_string(b + 1));
        EXPECT_TRUE(blade->activeSelf());
        EXPECT_EQ(BladeAngle(blade, first), 51 * b) << "blade " << b;
    }
    EXPECT_FLOAT_EQ(floor->perRot, 360.0f / 7.0f);
    EXPECT_TRUE(knife->Find("hub")->activeSelf());  // not a blade: left alone

    base::Log::Clear();
    floor->curStepModel = nullptr;
    floor->SetKnifeModel();
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "StepModel_ 7 not found"));
    EXPECT_EQ(floor->knife, knife);
    EXPECT_FLOAT_EQ(floor->perRot, 360.0f / 7.0f);
}

TEST_F(FloorSceneTest, TheCandyStretchesWhileItIsMadeOnceItsClipHasPlayed) {
    UnlockFloors(1, 1);
    StartScene();
    Candy1View* floor = FloorOne();
    ASSERT_NE(floor->itemBonePoint, nullptr);
    ASSERT_NE(floor->animCandyBone, nullptr);
    EXPECT_FALSE(floor->animPlayEnd);
    // The clip lasts 1 s and plays at the floor's speed over the base speed (1 / 0.55).
    EXPECT_NEAR(floor->animCandyBone->speed(), 1.0f / 0.55f, 1e-4f);
    RunSeconds(0.5f);
    EXPECT_FALSE(floor->animPlayEnd);
    RunSeconds(0.1f);
    EXPECT_TRUE(floor->animPlayEnd);
    EXPECT_FALSE(floor->animCandyBone->enabled());

    floor->ProduceProgress(0.5f);
    EXPECT_NEAR(floor->itemBonePoint->localScale().x, 1.3f, 1e-5f);
    floor->ProduceProgress(1.0f);
    EXPECT_NEAR(floor->itemBonePoint->localScale().x, 1.6f, 1e-5f);
    floor->ProductMoveProgress(5, 0.0f);  // a product leaves the table
    EXPECT_EQ(floor->itemBonePoint->localScale(), glm::vec3(1.0f));
}

TEST_F(FloorSceneTest, ProductsFlyAlongTheirArcAndSlideDownTheChuteIntoTheBox) {
    UnlockFloors(1, 1);
    StartScene();
    FactoryView* view = View(1);
    Candy1View* floor = FloorOne();
    const glm::vec3 producePoint = floor->producePoint->position();

    float highest = -1e9f;
    ProductView* flying = nullptr;
    for (int frame = 0; frame < 150 && view->finishList.empty(); ++frame) {
        RunFrames(1);
        if (floor->productDic.count(0) && floor->productDic[0]->go) {
            flying = floor->productDic[0].get();
            highest = std::max(highest, flying->go->position().y);
        }
    }
    ASSERT_NE(flying, nullptr);
    ASSERT_EQ(view->finishList.size(), 1u);
    EXPECT_EQ(flying->go, nullptr);  // the flying copy went back to the pool
    EXPECT_FALSE(flying->isShow);
    EXPECT_GT(highest, producePoint.y + 3.0f);  // an arc, not a straight line
    FinishedProductView* onChute = view->finishList[0];
    EXPECT_TRUE(onChute->enabled());
    // Handed over where the arc ends, over the chute (5.5 to the side of the produce point).
    EXPECT_NEAR(onChute->node()->position().x, producePoint.x + 5.5f, 1.0f);

    RunSeconds(0.4f);  // past the free flight: the slide takes over
    ASSERT_EQ(view->finishList.size(), 1u);
    EXPECT_TRUE(onChute->run);
    EXPECT_NEAR(onChute->m_rig->velocity().z, -5.5f, 1e-3f);  // 5 + 0.5 per open floor
    FactoryMgr::Instance().boostOpen = true;
    EXPECT_FLOAT_EQ(onChute->SlideSpeed(), -11.0f);
    FactoryMgr::Instance().boostOpen = false;

    // Down the chute to the catch volume: the first products go into the waiting box.
    RunSeconds(4.0f);
    EXPECT_GE(view->itemCount, 1);
    EXPECT_LT(view->finishList.size(), 5u);
}

TEST_F(FloorSceneTest, SweetsRestingOnTheBeltRideItAtTheSlidePaceAndAreFreeAgainAtItsEnd) {
    UnlockFloors(1, 10);
    StartScene();
    FactoryView* view = View(1);
    glm::vec3 down;
    float frontZ = 0.0f;
    ASSERT_TRUE(view->ChuteBelt(0.0f, down, frontZ));
    EXPECT_NEAR(frontZ, 45.0f - 55.0f, 1e-3f);  // the fixture's belt ends at z -10
    EXPECT_NEAR(down.z, -1.0f, 1e-5f);
    RunSeconds(8.0f);

    std::vector<FinishedProductView*> riders;
    for (FinishedProductView* p : view->finishList)
        if (p->riding()) riders.push_back(p);
    // A full chute is mostly riders: only the sweets still landing are simulated.
    ASSERT_GT(riders.size(), view->finishList.size() / 2);
    EXPECT_LT(engine::PhysicsWorld::Get().awakeCount(), static_cast<int>(riders.size()));
    FinishedProductView* rider = riders.front();
    for (FinishedProductView* p : riders)
        if (p->node()->position().z > rider->node()->position().z) rider = p;  // the farthest up
    EXPECT_TRUE(rider->m_rig->isKinematic());
    const glm::vec3 from = rider->node()->position();
    RunSeconds(0.5f);
    ASSERT_TRUE(rider->riding());
    const glm::vec3 to = rider->node()->position();
    // Carried along the belt at the slide's pace (5 + 0.5 a floor), neither sinking nor
    // drifting sideways.
    EXPECT_NEAR(to.z - from.z, rider->SlideSpeed() * 0.5f, 0.1f);
    EXPECT_NEAR(to.x, from.x, 1e-4f);
    EXPECT_NEAR(to.y, from.y, 1e-3f);

    // Near the belt's end every sweet is free again, falling and sliding into the box.
    int caught = 0;
    view->eggRecycle->recycleAction.push_back([&caught](Node*) { ++caught; });
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        for (FinishedProductView* p : view->finishList) {
            if (p->riding()) {
                ASSERT_GT(p->node()->position().z, frontZ) << "a rider past the belt";
            }
        }
    }
    EXPECT_GT(caught, 5);
}

TEST_F(FloorSceneTest, ASweetInTheAirDoesNotRideEvenWhenItMovesWithTheFlow) {
    UnlockFloors(1, 10);
    StartScene();
    FactoryView* view = View(1);
    // One high up the tower, past its free flight, with a long way down the belt ahead.
    FinishedProductView* sweet = nullptr;
    for (int frame = 0; frame < 600 && !sweet; ++frame) {
        RunFrames(1);
        for (FinishedProductView* p : view->finishList)
            if (p->run && p->node()->position().z > 60.0f) sweet = p;
    }
    ASSERT_NE(sweet, nullptr);
    // Dropped from high over the belt with exactly the belt's velocity: at the top of a
    // throw it matches the flow, but it is falling, not resting.
    sweet->m_rig->SetIsKinematic(false);
    const glm::vec3 above = sweet->node()->position() + glm::vec3(0.0f, 4.0f, 0.0f);
    sweet->node()->SetPosition(above);
    sweet->m_rig->SetVelocity({0.0f, 0.0f, sweet->SlideSpeed()});
    sweet->m_rig->SetAngularVelocity(glm::vec3(0.0f));
    for (int frame = 0; frame < 60 && sweet->node()->position().y > above.y - 3.0f; ++frame) {
        RunFrames(1);
        ASSERT_FALSE(sweet->riding()) << "riding in the air at y " << sweet->node()->position().y;
    }
    RunSeconds(1.0f);  // landed: now it rides
    EXPECT_TRUE(sweet->riding());
}

TEST_F(FloorSceneTest, ASweetThatFallsOffTheChuteGoesBackToThePool) {
    UnlockFloors(1, 1);
    StartScene();
    FactoryView* view = View(1);
    for (int frame = 0; frame < 150 && view->finishList.empty(); ++frame) RunFrames(1);
    ASSERT_FALSE(view->finishList.empty());
    FinishedProductView* lost = view->finishList.front();
    Node* sweet = lost->node();
    // Thrown far past the side of the chute: nothing under it.
    sweet->SetPosition(sweet->position() + glm::vec3(20.0f, 0.0f, 0.0f));
    auto onChute = [&] {
        return std::count(view->finishList.begin(), view->finishList.end(), lost) > 0;
    };
    float lowest = sweet->position().y;
    for (int frame = 0; frame < 180 && onChute(); ++frame) {
        lowest = std::min(lowest, sweet->position().y);
        RunFrames(1);
    }
    ASSERT_FALSE(onChute()) << "still falling at y " << sweet->position().y;
    EXPECT_LT(lowest, view->node()->position().y - 5.0f);  // it fell past the yard
    EXPECT_EQ(sweet->parent(), ObjectPool::Instance().PoolTrans());
    EXPECT_FALSE(sweet->activeSelf());
}

TEST_F(FloorSceneTest, EarnTextsShowTheRoundedAmountAndARunningMultiplier) {
    const struct {
        double gain;
        float mul;
        const char* text;
    } cases[] = {
        {12, 0, "+12"},
        {1234, 1, "+1K"},
        {1500, 1, "+2K"},
        {999, 2, "+999\nx2"},
        {2600000, 2.5f, "+3M\nx2.5"},
        {40, 1.2f, "+40\nx1.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FxEarnProxy::EarnText(c.gain, c.mul), c.text) << c.gain << " " << c.mul;
}

TEST_F(FloorSceneTest, EarnPopUpsAreReusedAndKeepTheirTextForTheSameAmount) {
    UnlockFloors(1, 1);
    StartScene();
    // Only the test earns: the economy stands still.
    engine::Scene::Get().root()->Find("EconomyDriver")->SetActive(false);
    Candy1View* floor = FloorOne();
    BoostMgr::Instance().totalMul = 1.0f;
    floor->ShowEarn(1500);
    floor->ShowEarn(1500);
    ASSERT_EQ(floor->fxEarnPool.size(), 2u);
    FxEarnProxy* a = floor->fxEarnPool[0];
    EXPECT_EQ(a->txtEarn->text, "+2K");
    EXPECT_TRUE(a->node()->activeSelf());
    EXPECT_NEAR(a->node()->position().x, floor->animEarn->position().x, 0.25f + 1e-4f);

    const size_t made = ObjectPool::Instance().createdCount();
    RunSeconds(2.1f);
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_TRUE(a->canUse);
    EXPECT_EQ(floor->fxWaitUsePool.front(), a);

    BoostMgr::Instance().totalMul = 3.0f;
    floor->ShowEarn(1500);  // same amount: the text stays as it was
    EXPECT_EQ(a->txtEarn->text, "+2K");
    EXPECT_TRUE(a->node()->activeSelf());
    floor->ShowEarn(2000);
    FxEarnProxy* b = floor->fxEarnPool[1];
    EXPECT_EQ(b->txtEarn->text, "+2K\nx3");
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);

    floor->HideAll();
    EXPECT_TRUE(floor->fxEarnPool.empty());
    EXPECT_TRUE(floor->fxWaitUsePool.empty());
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_EQ(a->floorView, nullptr);
}

TEST_F(FloorSceneTest, APopUpWithoutALabelGetsOneFacingTheCamera) {
    templates_.Add("Prefab/Particle/coinCount", [] {
        auto root = Node::CreateDetached("coinCount");
        Child(root.get(), "Text");
        return root;
    });
    UnlockFloors(1, 1);
    StartScene();
    Candy1View* floor = FloorOne();
    floor->ShowEarn(1234);
    ASSERT_EQ(floor->fxEarnPool.size(), 1u);
    engine::Text* label = floor->fxEarnPool[0]->txtEarn;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+1K");
    // On the template's own anchor, in a world-space canvas.
    EXPECT_TRUE(label->node()->IsChildOf(floor->fxEarnPool[0]->node()->Find("Text")));
    engine::Canvas* canvas = label->node()->parent()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->worldSpace());
}

TEST_F(FloorSceneTest, RewardIconsBurstOutThenFlyToTheCounter) {
    GainCoinCtrl& ctrl = GainCoinCtrl::Instance();
    const size_t made = ObjectPool::Instance().createdCount();
    ctrl.ShowFlyEffect(100, {0, 0, 0}, {2, 4, 0}, 0, "coin_02");
    EXPECT_EQ(ObjectPool::Instance().createdCount(), made);  // a count of 0 shows nothing

    ctrl.ShowFlyEffect(100, {0, 0, 0}, {2, 4, 0}, 4, "coin_02");
    Node* holder = UIRootTwoD::Ensure().LayerHolder(WindowType::System);
    std::vector<FxCoinProxy*> icons;
    holder->GetComponentsInChildren(icons);
    ASSERT_EQ(icons.size(), 4u);
    for (FxCoinProxy* icon : icons) {
        EXPECT_DOUBLE_EQ(icon->gain, 25.0);
        EXPECT_NEAR(glm::distance(icon->flyPos, glm::vec3(0.0f)), 0.75f, 1e-4f);
        EXPECT_FLOAT_EQ(icon->flyPos.z, 0.0f);
    }
    RunSeconds(0.4f);  // 0.75 x 0.5 s out to the circle
    for (FxCoinProxy* icon : icons)
        EXPECT_LT(glm::distance(icon->node()->position(), icon->flyPos), 0.75f);
    // Then at 5 units a second to the counter (at most about 5.2 units away): gone within 1.1 s.
    RunSeconds(1.1f);
    for (FxCoinProxy* icon : icons) {
        EXPECT_FALSE(icon->node()->activeSelf());
        EXPECT_NEAR(glm::distance(icon->node()->position(), glm::vec3(2, 4, 0)), 0.0f, 1e-4f);
    }
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("FxFly(Clone)"), 4u);
}

// Every copy a pool ever made, by name: pooled objects are parked, never destroyed.
std::map<std::string, int> CloneCounts() {
    std::map<std::string, int> counts;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        if (n->name().find("(Clone)") != std::string::npos) ++counts[n->name()];
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(engine::Scene::Get().root());
    return counts;
}

TEST_F(FloorSceneTest, AMinuteOfProductionMakesNoNewSceneObjectsOnceWarm) {
    UnlockFloors(1, 10);
    StartScene();
    FactoryView* view = View(1);
    // Warm-up: every floor has thrown products, the robot has packed and the most sweets of
    // one kind that are ever out at once have been out.
    RunSeconds(40.0f);
    ASSERT_FALSE(view->packRobot->boxList.empty());
    std::map<std::string, int> warm = CloneCounts();
    const size_t made = ObjectPool::Instance().createdCount();
    size_t maxOnChute = 0;
    for (int s = 0; s < 60; ++s) {
        RunSeconds(1.0f);
        maxOnChute = std::max(maxOnChute, view->finishList.size());
    }
    std::map<std::string, int> after = CloneCounts();
    // Products, candies, pop-ups and bursts: not one more. Gift boxes come in five kinds
    // picked at random, so each kind warms up when it is first drawn; there are never more
    // than the row, the arm and the waiting spot hold of one kind.
    int boxParts = 0;
    for (const auto& [name, n] : after) {
        if (name.rfind("Box/", 0) == 0) {
            boxParts += n;
            EXPECT_LE(n, view->packRobot->maxBoxCount + 2) << name;
            continue;
        }
        EXPECT_EQ(n, warm[name]) << name;
    }
    int warmBoxParts = 0;
    for (const auto& [name, n] : warm)
        if (name.rfind("Box/", 0) == 0) warmBoxParts += n;
    EXPECT_EQ(ObjectPool::Instance().createdCount(),
              made + static_cast<size_t>(boxParts - warmBoxParts));
    // Products do not pile up: each reaches the catch volume within seconds.
    EXPECT_LT(maxOnChute, 100u);
    for (const auto& [slot, floor] : view->floorViews)
        EXPECT_FALSE(floor->fxEarnPool.empty()) << slot;
}

}  // namespace
}  // namespace scene_test
