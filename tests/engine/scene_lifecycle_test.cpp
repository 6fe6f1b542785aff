/*
 * Runs small node trees through the scene and the frame loop and compares the exact order in which
 * component hooks fire. A Recorder appends its tag and hook name to the vector behind gLog; the
 * fixture owns that vector and resets the engine around the test. A test builds nodes, steps
 * frames by hand, then compares the whole log, so an extra, missing or misplaced hook fails it.
 * The last two tests use no recorder and check lookup, sibling order and parenting instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

using engine::Component;
using engine::Node;

namespace {
std::vector<std::string>* gLog = nullptr;

// The hooks write through gLog without a null check, so a Recorder needs the fixture's log
// attached whenever one can fire.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    bool hideSelfOnAwake = false;

protected:
    void Awake() override {
        gLog->push_back(tag_ + ".Awake");
        // Runs after the Awake entry is logged and while the node is still being activated.
        if (hideSelfOnAwake) node()->SetActive(false);
    }
    void OnEnable() override { gLog->push_back(tag_ + ".OnEnable"); }
    void Start() override { gLog->push_back(tag_ + ".Start"); }
    void Update() override { gLog->push_back(tag_ + ".Update"); }
    void OnDisable() override { gLog->push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gLog->push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        gLog = &log;
    }
    void TearDown() override {
        // The reset comes before the pointer is cleared, so hooks fired by the teardown still have
        // a log to write to.
        engine::ResetEngine();
        gLog = nullptr;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SceneLifecycle, OrderOfHooksOverAFrameAndDestruction) {
    Node* n = Node::Create("A");
    n->AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // The first frame logs Start and then Update; the second adds just another Update.
    engine::Loop::Get().RunFrame(0.016f);
    engine::Loop::Get().RunFrame(0.016f);
    // Destroy is deferred: the node gets a third Update in the next frame, then OnDisable and
    // OnDestroy.
    Node::Destroy(n);
    EXPECT_EQ(log.back(), "a.Update") << "destruction waits for the end of the frame";
    EXPECT_EQ(engine::Scene::Get().root()->Find("A"), nullptr) << "a dying node is no longer found";
    engine::Loop::Get().RunFrame(0.016f);
    EXPECT_EQ(engine::Scene::Get().root()->Find("A"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                             "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneLifecycle, DetachedTreeComesAliveWhenParentedParentFirst) {
    auto tree = Node::CreateDetached("Root");
    Node* child = Node::Create("Child", tree.get());
    tree->AddComponent<Recorder>("root");
    child->AddComponent<Recorder>("child");
    EXPECT_TRUE(log.empty()) << "nodes outside the scene run no lifecycle";
    // Ownership moves into the scene here. The parent finishes both Awake and OnEnable before the
    // child's Awake.
    engine::Scene::Get().root()->Adopt(std::move(tree));
    EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(SceneLifecycle, HidingDuringAwakeStopsTheActivationPass) {
    auto tree = Node::CreateDetached("Win");
    Node* child = Node::Create("Button", tree.get());
    auto* rec = tree->AddComponent<Recorder>("win");
    // Must be set before Adopt, which is what triggers Awake.
    rec->hideSelfOnAwake = true;
    child->AddComponent<Recorder>("button");
    Node* win = engine::Scene::Get().root()->Adopt(std::move(tree));
    EXPECT_FALSE(win->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"win.Awake"}));
    // Awake is not repeated; activation resumes at OnEnable and then reaches the child for the
    // first time.
    win->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"win.Awake", "win.OnEnable", "button.Awake", "button.OnEnable"}));
}

TEST_F(SceneLifecycle, DeactivatingAParentDisablesChildrenAndStopsUpdates) {
    Node* p = Node::Create("P");
    Node* c = Node::Create("C", p);
    c->AddComponent<Recorder>("c");
    engine::Loop::Get().RunFrame(0.016f);
    p->SetActive(false);
    engine::Loop::Get().RunFrame(0.016f);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"}));
}

TEST_F(SceneLifecycle, FindByPathAndSiblingOrder) {
    Node* root = Node::Create("Win");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", a);
    Node::Create("c", b);
    Node* other = Node::Create("other", root);
    EXPECT_EQ(root->Find("a/b/c")->name(), "c");
    EXPECT_EQ(root->Find("a/x/c"), nullptr);
    b->SetActive(false);
    EXPECT_NE(root->Find("a/b/c"), nullptr) << "inactive nodes are found too";
    // Moving this node to the front pushes "a" from index 0 to 1.
    other->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), other);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
}

TEST_F(SceneLifecycle, SetParentKeepsWorldPose) {
    Node* p = Node::Create("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalScale({2, 2, 2});
    Node* n = Node::Create("N");
    n->SetLocalPosition({4, 2, 0});
    // Keeping the world pose gives local x (4 - 10) / 2 = -3 and y 2 / 2 = 1.
    n->SetParent(p, true);
    EXPECT_NEAR(n->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(n->localPosition().x, -3.0f, 1e-5f);
    EXPECT_NEAR(n->localPosition().y, 1.0f, 1e-5f);
    // Without keeping the pose, the local -3 is reused as it is and becomes the world x.
    n->SetParent(nullptr, false);
    EXPECT_NEAR(n->position().x, -3.0f, 1e-5f);
}
