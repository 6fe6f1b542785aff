/*
 * Runs animator controllers over small clips built in code and checks the events, states and node
 * poses that result. Most tests step a controller by hand with Advance, so the clip time is exact;
 * one goes through the engine loop to cover speed, enabling and time scale. Events reach either a
 * receiver component on the controller's node or a listener function, and both record them in
 * order of arrival. The arm machine made by the fixture serves the event tests, while the others
 * build clips whose expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Collects the arm's state numbers in the order its events arrive.
class ArmEvents : public Component, public AnimationEventReceiver {
  public:
    std::vector<int> states;
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.function == "AnimatorState") states.push_back(e.intParameter);
    }
};

class AnimTest : public ::testing::Test {
  protected:
    // Tests leave their nodes and any changed time scale as they are, and rely on this reset
    // before and after each one.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    // Idle -> (trigger Pack) -> Pack, a 3 s clip with the six events, -> back to Idle.
    static std::shared_ptr<AnimatorStateMachine> ArmMachine(bool loopPack = false) {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        idle->Position("arm", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
        auto pack = std::make_shared<AnimationClip>("Pack", 3.0f, loopPack);
        pack->Position("arm", {{0, {0, 0, 0}}, {1.5f, {0, 3, 0}}, {3, {0, 0, 0}}});
        // The index of each time is also the event's int parameter, so events fired in time order
        // read 0 to 5.
        const float times[] = {0.4f, 0.9f, 1.3f, 1.8f, 2.2f, 2.7f};
        // Added out of order on purpose: the clip sorts by time.
        for (int i : {3, 0, 5, 1, 4, 2}) pack->Event(times[i], "AnimatorState", i);
        auto m = std::make_shared<AnimatorStateMachine>();
        // The way back from Pack has no condition, only an exit time of 1.0, which is a share of
        // the clip: the state is left after its full 3 s.
        m->AddTrigger("Pack")
            .AddState("Idle", idle)
            .AddState("Pack", pack)
            .AddTransition("Idle", "Pack", {AnimatorCondition::If("Pack")})
            .AddTransition("Pack", "Idle", {}, 1.0f);
        return m;
    }

    static std::pair<AnimatorController*, ArmEvents*> MakeArm(
        std::shared_ptr<AnimatorStateMachine> m) {
        Node* root = Node::Create("robotHand_1");
        // The clips address this child by the path "arm", relative to the node that holds the
        // controller. The receiver sits on that same node to get the events.
        Node::Create("arm", root);
        auto* events = root->AddComponent<ArmEvents>();
        auto* anim = root->AddComponent<AnimatorController>(std::move(m));
        return {anim, events};
    }
};

const std::vector<int> kSix{0, 1, 2, 3, 4, 5};

TEST_F(AnimTest, SixEventsFireInOrderOncePerPass) {
    auto [anim, events] = MakeArm(ArmMachine());
    anim->Advance(0.5f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(events->states.empty());

    anim->SetTrigger("Pack");
    // The events at 0.4, 0.9, 1.3 and 1.8 s have passed by now; those at 2.2 and 2.7 s have not.
    for (int i = 0; i < 40; ++i) anim->Advance(0.05f);  // 2 s in
    EXPECT_EQ(events->states, (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 40; ++i) anim->Advance(0.05f);
    EXPECT_EQ(events->states, kSix);
    EXPECT_TRUE(anim->IsInState("Idle"));  // left at its exit time
    for (int i = 0; i < 40; ++i) anim->Advance(0.05f);
    EXPECT_EQ(events->states, kSix);  // the trigger was used up: no second cycle
}

TEST_F(AnimTest, OneLargeStepStillFiresEveryEventInOrder) {
    auto [anim, events] = MakeArm(ArmMachine());
    anim->SetTrigger("Pack");
    // The step covers the whole 3 s of Pack and spends the remaining 7 s in Idle, so nothing may
    // be skipped or repeated on the way.
    anim->Advance(10.0f);
    EXPECT_EQ(events->states, kSix);
    EXPECT_TRUE(anim->IsInState("Idle"));

    // A looping clip run through two and a half passes in one step: each pass fires once.
    const auto arm = ArmMachine(true);
    auto [loopAnim, loopEvents] = MakeArm(AnimatorStateMachine::SingleClip(arm->states()[1].clip));
    // 7.5 s over a 3 s clip is two full passes and 1.5 s of a third, which reaches the events at
    // 0.4, 0.9 and 1.3 s: 0, 1 and 2 again.
    loopAnim->Advance(7.5f);
    std::vector<int> expected = kSix;
    expected.insert(expected.end(), kSix.begin(), kSix.end());
    expected.insert(expected.end(), {0, 1, 2});
    EXPECT_EQ(loopEvents->states, expected);
}

TEST_F(AnimTest, EventsAtTheEdgesOfAOneShotClip) {
    auto clip = std::make_shared<AnimationClip>("Once", 1.0f);
    clip->Event(0, "start").Event(1.0f, "end");
    Node* n = Node::Create("n");
    auto* anim = n->AddComponent<AnimatorController>(AnimatorStateMachine::SingleClip(clip));
    std::vector<std::string> seen;
    anim->SetEventListener([&](const AnimationEvent& e) { seen.push_back(e.function); });
    // A step of no length still fires the event at time 0, so an event on the first frame is not
    // lost.
    anim->Advance(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
    for (int i = 0; i < 30; ++i) anim->Advance(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));  // the end fires once, then holds
    // Clip time runs on past the end although the pose holds: about 3 s over a 1 s clip gives a
    // normalized time near 3.
    EXPECT_GT(anim->normalizedTime(), 2.0f);

    anim->Rebind();  // back to the first frame: the clip's events play again
    anim->Advance(2.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(AnimTest, TriggersAndBoolsDriveTheBoxMachine) {
    auto open = std::make_shared<AnimationClip>("BoxOpen", 1.0f, true);
    auto pack = std::make_shared<AnimationClip>("BoxPack", 0.5f);
    pack->Scale("", {{0, {1, 1, 1}}, {0.5f, {1, 0.8f, 1}}});
    auto packed = std::make_shared<AnimationClip>("BoxPacked", 1.0f, true);
    auto m = std::make_shared<AnimatorStateMachine>();
    // Pack to Packed needs both IsPack and the end of the clip. The transition from Any has no
    // exit time, so it can fire in the middle of a clip, and its test on Pack keeps it from firing
    // while that trigger is pending.
    m->AddTrigger("Pack")
        .AddBool("IsPack")
        .AddState("Open", open)
        .AddState("Pack", pack)
        .AddState("Packed", packed)
        .AddTransition("Open", "Pack", {AnimatorCondition::If("Pack")})
        .AddTransition("Pack", "Packed", {AnimatorCondition::If("IsPack")}, 1.0f)
        .AddTransition("Any", "Open",
                       {AnimatorCondition::IfNot("IsPack"), AnimatorCondition::Less("Pack", 0.5f)},
                       std::nullopt);
    Node* box = Node::Create("box_1");
    auto* anim = box->AddComponent<AnimatorController>(m);

    anim->SetTrigger("Pack");
    anim->ResetTrigger("Pack");
    anim->Advance(0.3f);
    EXPECT_TRUE(anim->IsInState("Open"));  // a reset trigger fires nothing

    m = nullptr;  // the controller keeps its machine
    anim->SetTrigger("Pack");
    anim->SetBool("IsPack", true);
    // Halfway through the 0.5 s clip, y is halfway from 1 to 0.8, so 0.9. IsPack is already true,
    // but the state stays until its exit time.
    anim->Advance(0.25f);
    EXPECT_TRUE(anim->IsInState("Pack"));
    EXPECT_NEAR(box->localScale().y, 0.9f, 1e-4f);
    // 0.75 s in total: Pack ends at 0.5 s and the rest is spent in Packed.
    anim->Advance(0.5f);
    EXPECT_TRUE(anim->IsInState("Packed"));
    EXPECT_TRUE(anim->GetBool("IsPack"));

    anim->SetBool("IsPack", false);
    anim->Advance(0.1f);
    EXPECT_TRUE(anim->IsInState("Open"));
    anim->Advance(1.0f);
    EXPECT_TRUE(anim->IsInState("Open"));  // the trigger was consumed on the first pack

    // Unknown names and wrong kinds are ignored.
    anim->SetBool("Pack", true);
    anim->SetTrigger("Nope");
    EXPECT_FALSE(anim->GetBool("Pack"));
    EXPECT_FALSE(anim->HasParameter("Nope"));
    anim->Advance(0.5f);
    EXPECT_TRUE(anim->IsInState("Open"));
}

TEST_F(AnimTest, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    auto a = std::make_shared<AnimationClip>("A", 1.0f);
    a->Event(0.5f, "a");
    auto b = std::make_shared<AnimationClip>("B", 1.0f);
    b->Event(0.25f, "b");
    b->Position("", {{0, {0, 0, 0}}, {1, {4, 0, 0}}});
    auto m = std::make_shared<AnimatorStateMachine>();
    m->AddState("A", a).AddState("B", b).AddTransition("A", "B", {}, 1.0f);
    Node* n = Node::Create("n");
    auto* anim = n->AddComponent<AnimatorController>(m);
    std::vector<std::string> seen;
    anim->SetEventListener([&](const AnimationEvent& e) { seen.push_back(e.function); });
    // A takes 1 s and fires "a"; the other 0.5 s goes to B, passes its event at 0.25 s and moves x
    // to half of 4.
    anim->Advance(1.5f);
    EXPECT_TRUE(anim->IsInState("B"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(n->localPosition().x, 2.0f, 1e-4f);
}

TEST_F(AnimTest, TracksSampleChildPaths) {
    // One clip mixes track kinds, a nested path and a path with no node behind it. The missing
    // node must not disturb the other tracks.
    auto clip = std::make_shared<AnimationClip>("Stretch", 2.0f);
    clip->Position("a/b", {{0, {0, 0, 0}}, {2, {2, 4, 0}}})
        .Euler("a", {{0, {0, 0, 0}}, {2, {0, 90, 0}}})
        .Rotation("c", {{0, glm::quat(1, 0, 0, 0)}, {2, AngleAxis(90, {0, 0, 1})}})
        .Scale("c", {{0, {1, 1, 1}}, {1, {2, 2, 2}}, {2, {1, 1, 1}}}, Interpolation::Smooth)
        .Active("lid", {{0, false}, {1.5f, true}})
        .Position("missing/child", {{0, {1, 1, 1}}});
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", a);
    Node* c = Node::Create("c", root);
    Node* lid = Node::Create("lid", root);
    auto* anim = root->AddComponent<AnimatorController>(AnimatorStateMachine::SingleClip(clip));
    // Halfway through the 2 s clip the linear tracks stand at half their end values, while the
    // scale of c is at its middle key.
    anim->Advance(1.0f);
    EXPECT_NEAR(b->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(a->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(c->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(c->localScale().x, 2.0f, 1e-5f);
    // Active tracks do not blend: the value of a key holds until the next one, here at 1.5 s.
    EXPECT_FALSE(lid->activeSelf());
    // At 1.6 s the scale is 0.6 of the way from 2 to 1. The eased share is 3 * 0.36 - 2 * 0.216 =
    // 0.648, which leaves 1.352.
    anim->Advance(0.6f);
    EXPECT_TRUE(lid->activeSelf());
    // Smooth keys ease in and out of the peak: Hermite with flat tangents at u = 0.6.
    EXPECT_NEAR(c->localScale().x, 1.352f, 1e-4f);
}

TEST_F(AnimTest, ClipLengthsByName) {
    auto bone = std::make_shared<AnimationClip>("CandyBoneScale", 1.5f);
    // Given no length, the clip takes it from its content: the last key is at 0.75 s but the event
    // at 0.9 s is later.
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->Position("", {{0, {0, 0, 0}}, {0.75f, {0, 1, 0}}}).Event(0.9f, "tick");
    auto m = std::make_shared<AnimatorStateMachine>();
    m->AddState("Stretch", bone).AddState("Idle", idle).AddState("StretchAgain", bone);
    Node* n = Node::Create("candy");
    auto* anim = n->AddComponent<AnimatorController>(m);
    EXPECT_FLOAT_EQ(anim->GetClipLength("CandyBoneScale"), 1.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Idle"), 0.9f);  // its last event ends it
    EXPECT_FLOAT_EQ(anim->GetClipLength("Missing"), 0.0f);
    // The list has one entry per state, so a clip shared by two states is counted twice: 1.5 + 1.5
    // = 3.
    float sum = 0;
    for (const auto& c : anim->animationClips())
        if (c->name() == "CandyBoneScale") sum += c->length();
    EXPECT_FLOAT_EQ(sum, 3.0f);
    EXPECT_EQ(anim->animationClips().size(), 3u);
}

TEST_F(AnimTest, SpeedEnableAndRebindInTheLoop) {
    auto clip = std::make_shared<AnimationClip>("CandyBoneScale", 1.0f);
    clip->Scale("bone", {{0, {1, 1, 1}}, {1, {1.6f, 1, 1}}});
    Node* item = Node::Create("item");
    Node* bone = Node::Create("bone", item);
    auto* anim = item->AddComponent<AnimatorController>(AnimatorStateMachine::SingleClip(clip));
    anim->SetSpeed(2);
    Loop::Get().RunFrame(0.1f);  // Start runs; the first Update plays 0.2 s of clip
    // 0.1 s at speed 2 is 0.2 s of clip, so x is 1 + 0.6 * 0.2 = 1.12.
    EXPECT_NEAR(bone->localScale().x, 1.12f, 1e-4f);

    anim->SetEnabled(false);
    Loop::Get().RunFrame(0.1f);
    EXPECT_NEAR(bone->localScale().x, 1.12f, 1e-4f);  // a disabled controller holds its pose

    anim->Rebind();  // first frame written at once, even while disabled
    EXPECT_NEAR(bone->localScale().x, 1.0f, 1e-5f);
    bone->SetLocalScale({1.3f, 1, 1});  // the game drives the bone from now on
    Loop::Get().RunFrame(0.1f);
    EXPECT_NEAR(bone->localScale().x, 1.3f, 1e-5f);

    anim->SetEnabled(true);
    Time::SetTimeScale(0);
    Loop::Get().RunFrame(0.1f);
    // The clip is still at time 0 after Rebind, but an enabled controller writes its pose even
    // when no time passes, so the 1.3 set by hand is replaced.
    EXPECT_NEAR(bone->localScale().x, 1.0f, 1e-5f);  // scaled time stands still
    anim->SetUnscaledTime(true);
    Loop::Get().RunFrame(0.1f);
    // Unscaled time ignores the time scale of 0, while the controller's own speed of 2 still
    // applies.
    EXPECT_NEAR(bone->localScale().x, 1.12f, 1e-4f);
}

TEST_F(AnimTest, AListenerThatRebindsStopsTheRestOfTheFrame) {
    auto [anim, events] = MakeArm(ArmMachine());
    // A plain pointer is copied because a structured binding cannot be captured by a lambda before
    // C++20.
    AnimatorController* self = anim;
    anim->SetEventListener([self](const AnimationEvent& e) {
        if (e.intParameter == 2) self->Rebind();
    });
    // Enters Pack directly, so no trigger is left that could start it again after the rebind.
    anim->Play("Pack");
    anim->Advance(3.0f);
    // Event 2 still reaches the receiver although the listener rebinds during it; events 3 to 5
    // lie in the same step and are dropped.
    EXPECT_EQ(events->states, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(anim->IsInState("Idle"));
}

}  // namespace
