// The packing line: products caught at the end of the chute fill the waiting box at a
// bounded pace, the robot arm packs full boxes in six steps, and the packed row moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/MathUtil.h"
#include "ui/scene/FinishedProductView.h"
#include "ui/scene/ItemRecycleProxy.h"
#include "ui/scene/PackRobotProxy.h"
#include "ui/scene/RobothandProxy.h"
#include "ui/scene_fixture.h"

namespace scene_test {
namespace {

class PackingTest : public SceneTest {
  protected:
    // No floor produces: every product that arrives is one the test sends.
    void SetUp() override {
        SceneTest::SetUp();
        StartScene();
        view = View(1);
        ASSERT_NE(view, nullptr);
        robot = view->packRobot;
        ASSERT_NE(robot, nullptr);
        ASSERT_NE(view->eggRecycle, nullptr);
    }

    // A product handed to the chute and caught at its end at once.
    Node* Arrive() {
        view->RecycleProduct("Candy1_1", PointData({kChuteX, 2.0f, 0.0f}, {}, {1, 1, 1}),
                             glm::vec3(0.0f));
        Node* product = view->finishList.back()->node();
        view->eggRecycle->OnItemEnter(product);
        return product;
    }
    // Fills the waiting box whatever the pace.
    void FillBox() {
        const size_t slots = view->itemPointList.size();
        for (size_t i = 0; i < slots; ++i) {
            view->curBoxEggTime = 0.0f;
            Arrive();
        }
    }
    // Drives the arm by hand: its own clip is stopped.
    void ManualArm() { robot->m_anim->SetEnabled(false); }
    void Event(RobothandState s) { robot->robothand->AnimatorState(s); }
    void RunCycle() {
        for (int s = 0; s <= 5; ++s) Event(static_cast<RobothandState>(s));
    }
    static bool InSlot(const Node* product, const Node* box) {
        return product->parent() && product->parent()->parent() == box->Find("CandyPoints");
    }
    size_t ParkedProducts() const { return ObjectPool::Instance().ParkedCount("Candy1_1(Clone)"); }

    FactoryView* view = nullptr;
    PackRobotProxy* robot = nullptr;
};

TEST_F(PackingTest, ABoxFillsNoFasterThanFiveSecondsAndSurplusGoesBackToThePool) {
    ASSERT_NE(view->curBox, nullptr);
    ASSERT_EQ(view->itemPointList.size(), 6u);
    const float dt = 1.0f / 60.0f;
    std::vector<double> placed, full;
    int arrivals = 0, discarded = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        if (frame % 3 == 0) {  // twenty products a second
            const int before = view->itemCount;
            engine::Node* box = view->curBox;
            Node* product = Arrive();
            ++arrivals;
            const double now = frame * dt;
            if (box && InSlot(product, box)) {
                placed.push_back(now);
                if (before + 1 == 6) full.push_back(now);
            } else {
                EXPECT_FALSE(product->activeSelf());
                EXPECT_EQ(product->parent(), ObjectPool::Instance().PoolTrans());
                ++discarded;
            }
        }
        RunFrames(1, dt);
    }
    ASSERT_GE(placed.size(), 12u);
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_GE(placed[i] - placed[i - 1], 5.0 / 6.0 - 1e-6) << "placement " << i;
    ASSERT_GE(full.size(), 2u);
    for (size_t i = 1; i < full.size(); ++i) EXPECT_GE(full[i] - full[i - 1], 5.0 - 1e-6);
    EXPECT_EQ(arrivals, static_cast<int>(placed.size()) + discarded);
    EXPECT_GT(discarded, 200);
    // Surplus arrivals leave the chute's list too.
    EXPECT_TRUE(view->finishList.empty());
}

TEST_F(PackingTest, SixArmEventsPackTheBoxStepByStep) {
    ManualArm();
    FillBox();
    Node* box = robot->targetBox;
    ASSERT_NE(box, nullptr) << "a full box goes to the ready robot";
    EXPECT_EQ(view->curBox, nullptr);
    EXPECT_FALSE(robot->isReady);
    const int boxID = robot->targetBoxID;
    std::vector<Node*> packed;
    for (const auto& slot : box->Find("CandyPoints")->children())
        packed.push_back(slot->GetChild(0));

    Event(RobothandState::PickUp);
    EXPECT_EQ(box->parent(), robot->boxParent);
    EXPECT_EQ(robot->boxParent->name(), "boxParent");
    ASSERT_NE(view->curBox, nullptr) << "a fresh box is put in place as the arm lifts the full one";
    EXPECT_NE(view->curBox, box);
    EXPECT_EQ(view->itemCount, 0);
    EXPECT_EQ(view->curBox->parent(), view->curBoxPoint);
    ASSERT_NE(robot->newBoxLid, nullptr);
    EXPECT_EQ(robot->newBoxLid->name(), "Box/gift_box_lid_" + std::to_string(boxID) + "(Clone)");
    EXPECT_NEAR(glm::distance(robot->newBoxLid->position(), robot->startPoint->position()), 0.0f,
                1e-4f);
    RunSeconds(1.1f);  // the loose lid slides to the target point
    EXPECT_NEAR(glm::distance(robot->newBoxLid->position(), robot->targetPoint->position()), 0.0f,
                1e-3f);

    Event(RobothandState::LayDown);
    EXPECT_EQ(box->parent(), robot->node()->parent());
    EXPECT_NEAR(std::abs(glm::dot(box->rotation(), engine::EulerToQuat({0, 90, 0}))), 1.0f, 1e-5f);

    Event(RobothandState::PickUpLid);
    EXPECT_EQ(robot->newBoxLid->parent(), robot->boxParent);
    ASSERT_NE(robot->newBoxFlower, nullptr);
    EXPECT_EQ(robot->newBoxFlower->name(), "Box/flower_" + std::to_string(boxID) + "(Clone)");

    const size_t parkedBefore = ParkedProducts();
    Event(RobothandState::LayDownLid);
    EXPECT_EQ(robot->newBoxLid, nullptr);
    EXPECT_TRUE(box->Find("gift_box_lid")->activeSelf());
    EXPECT_EQ(ParkedProducts(), parkedBefore + 6);
    for (Node* p : packed) EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(box->Find("flower")->activeSelf());

    Event(RobothandState::PickUpFlower);
    EXPECT_EQ(robot->newBoxFlower->parent(), robot->boxParent);
    EXPECT_TRUE(box->GetComponent<engine::AnimatorController>()->GetBool("IsPack"));

    Event(RobothandState::LayDownFlower);
    EXPECT_EQ(robot->newBoxFlower, nullptr);
    EXPECT_TRUE(box->Find("flower")->activeSelf());
    EXPECT_EQ(robot->targetBox, nullptr);
    EXPECT_TRUE(robot->isReady);
    ASSERT_EQ(robot->boxList.size(), 1u);
    EXPECT_EQ(robot->boxList[0], box);
    // The outgoing conveyor runs while the row moves one step along x.
    const float x0 = box->localPosition().x;
    EXPECT_TRUE(robot->animTrack->enabled());
    RunSeconds(1.1f);
    EXPECT_FALSE(robot->animTrack->enabled());
    EXPECT_NEAR(box->localPosition().x, x0 + 5.0f, 1e-3f);
}

TEST_F(PackingTest, EventsWithoutABoxInTheArmChangeNothing) {
    ManualArm();
    Node* waiting = view->curBox;
    view->curBoxEggTime = 0.0f;
    Arrive();
    ASSERT_EQ(view->itemCount, 1);
    RunCycle();
    EXPECT_EQ(view->curBox, waiting);  // the owner never heard of a pick-up
    EXPECT_EQ(view->itemCount, 1);
    EXPECT_TRUE(robot->boxList.empty());
    EXPECT_EQ(robot->newBoxLid, nullptr);
}

TEST_F(PackingTest, AFullBoxWaitsForTheRobotAndTheNextArrivalStartsIt) {
    ManualArm();
    FillBox();
    Node* first = robot->targetBox;
    ASSERT_NE(first, nullptr);
    Event(RobothandState::PickUp);
    Node* second = view->curBox;
    FillBox();  // full while the robot is still busy
    EXPECT_EQ(view->curBox, second);
    EXPECT_EQ(view->itemCount, 6);
    EXPECT_EQ(robot->targetBox, first);
    // More arrivals go back to the pool and leave the waiting box as it is.
    const size_t parked = ParkedProducts();
    view->curBoxEggTime = 0.0f;
    Arrive();
    EXPECT_EQ(ParkedProducts(), parked + 1);
    EXPECT_EQ(view->curBox, second);

    for (int s = 1; s <= 5; ++s) Event(static_cast<RobothandState>(s));
    EXPECT_TRUE(robot->isReady);
    EXPECT_EQ(view->curBox, second);  // nothing starts by itself
    view->curBoxEggTime = 0.0f;
    Arrive();
    EXPECT_EQ(robot->targetBox, second);
    EXPECT_EQ(view->curBox, nullptr);
    EXPECT_FALSE(robot->isReady);
}

TEST_F(PackingTest, TheArmClipPacksBoxesAndTheRowKeepsAtMostFour) {
    // The real clip: PickUp .. LayDownFlower fire from the arm's own animation.
    size_t maxRow = 0;
    std::vector<size_t> rowAfterCycle;
    std::vector<Node*> packed;
    for (int cycle = 0; cycle < 5; ++cycle) {
        FillBox();
        ASSERT_NE(robot->targetBox, nullptr) << "cycle " << cycle;
        packed.push_back(robot->targetBox);
        for (int frame = 0; frame < 60 * 3; ++frame) {  // one arm cycle and the conveyor stop
            RunFrames(1);
            maxRow = std::max(maxRow, robot->boxList.size());
        }
        EXPECT_TRUE(robot->isReady);
        EXPECT_FALSE(robot->animTrack->enabled());
        rowAfterCycle.push_back(robot->boxList.size());
    }
    EXPECT_EQ(rowAfterCycle, (std::vector<size_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(maxRow, 4u);
    // The oldest ones left the row; the last three packed remain, oldest first.
    EXPECT_EQ(robot->boxList, (std::vector<Node*>{packed[2], packed[3], packed[4]}));
}

TEST_F(PackingTest, LeavingTheFactoryDropsTheBoxInTheArmAndAWorldChangeDropsTheRow) {
    UnlockFloors(1, 1);  // the arrows lead on from an open factory
    UnlockFloors(2, 1);
    // The next building stands ready with its own waiting box, so the dropped box stays parked.
    FactoryCtrl::Instance().GetView(2)->Hide(1, false);
    ManualArm();
    for (int i = 0; i < 2; ++i) {
        FillBox();
        RunCycle();
    }
    ASSERT_EQ(robot->boxList.size(), 2u);
    FillBox();
    Event(RobothandState::PickUp);
    Event(RobothandState::LayDown);
    Node* inArm = robot->targetBox;
    ASSERT_NE(inArm, nullptr);
    Node* waiting = view->curBox;

    FactoryCtrl::Instance().NextFactor(true);
    EXPECT_EQ(robot->targetBox, nullptr);
    EXPECT_FALSE(inArm->activeSelf());  // back in the pool
    EXPECT_EQ(inArm->parent(), ObjectPool::Instance().PoolTrans());
    EXPECT_EQ(robot->newBoxLid, nullptr);
    EXPECT_EQ(robot->boxList.size(), 2u);
    EXPECT_EQ(view->curBox, waiting);
    RunSeconds(0.5f);

    FactoryCtrl::Instance().NextFactor(false);
    RunSeconds(0.5f);
    EXPECT_TRUE(robot->isReady);
    EXPECT_EQ(robot->boxList.size(), 2u);
    EXPECT_EQ(view->curBox, waiting);

    Send::SendMsg(SendType::WorldChange, 101);
    EXPECT_TRUE(robot->boxList.empty());
    EXPECT_TRUE(view->node()->activeSelf());
}

}  // namespace
}  // namespace scene_test
