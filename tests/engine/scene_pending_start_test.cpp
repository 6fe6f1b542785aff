#include <gtest/gtest.h>

#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

struct Counted : Component {
    static inline int starts = 0;
    void Start() override { ++starts; }
};

// Pooled objects are often made and thrown away within one frame: a component that dies
// before its first frame never starts, and its freed memory is never visited (the address
// sanitizer build catches the visit).
TEST(ScenePendingStart, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    ResetEngine();
    Counted::starts = 0;
    Node* a = Node::Create("a");
    a->AddComponent<Counted>();
    Node::DestroyImmediate(a);
    Node* b = Node::Create("b");
    Node* child = Node::Create("child", b);
    child->AddComponent<Counted>();
    Node::DestroyImmediate(b);
    Loop::Get().RunFrame(0.02f);
    EXPECT_EQ(Counted::starts, 0);

    Node* c = Node::Create("c");
    c->AddComponent<Counted>();
    Loop::Get().RunFrame(0.02f);
    EXPECT_EQ(Counted::starts, 1);
    ResetEngine();
}

}  // namespace
