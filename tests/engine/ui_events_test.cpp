// Hit testing and pointer routing: the topmost raycast target wins, CanvasGroups and masks
// change what can be hit, clicks reach the button above the hit graphic, drags take a
// press over, and the "pointer over UI" query the 3D scene relies on.
#include "ui_fixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class HitTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        clicksA = clicksB = 0;
        a = MakeButton("A", 100, 100, 300, 300);
        b = MakeButton("B", 200, 200, 300, 300);  // later sibling: drawn over A
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
    }
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

TEST_F(HitTest, TopmostTargetWinsWhereButtonsOverlap) {
    struct Case {
        const char* what;
        glm::vec2 at;
        int a, b;
    } cases[] = {
        {"overlap", {250, 250}, 0, 1},
        {"only A", {120, 120}, 1, 0},
        {"only B", {480, 480}, 0, 1},
        {"neither", {700, 700}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicksA = clicksB = 0;
        Tap(Screen(c.at.x, c.at.y));
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
    }
    EXPECT_EQ(EventSystem::Get().ClickTargetAt(Screen(250, 250)), b->node());
    EXPECT_EQ(EventSystem::Get().ClickTargetAt(Screen(700, 700)), nullptr);
}

TEST_F(HitTest, GroupsInactiveNodesAndDisabledButtonsChangeTheWinner) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int a, b;
    } cases[] = {
        {"B's group lets the pointer through",
         [&] { b->node()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0},
        {"B inactive", [&] { b->node()->SetActive(false); }, 1, 0},
        {"B not a raycast target", [&] { b->graphic()->raycastTarget = false; }, 1, 0},
        {"B disabled still blocks", [&] { b->interactable = false; }, 0, 0},
        {"B's group not interactable still blocks",
         [&] { b->node()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        {"a group above both with blocksRaycasts off",
         [&] {
             Node* holder = RectTransform::CreateNode("Holder", root);
             holder->rect()->Stretch();
             holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             a->node()->SetParent(holder, true);
             b->node()->SetParent(holder, true);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh pair of buttons for each case
        c.setup();
        Tap(Screen(250, 250));
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
    }
}

TEST_F(HitTest, LabelsAndIconsPassTheirClicksToTheButton) {
    Node* label = Box("Text", 0, 0, 300, 300, b->node());
    label->AddComponent<Text>()->text = "Collect";
    Node* icon = Box("Icon", 10, 10, 50, 50, b->node());
    icon->AddComponent<UIImage>()->raycastTarget = true;  // hit first, handled by the button
    Tap(Screen(230, 230));
    Tap(Screen(400, 400));
    EXPECT_EQ(clicksB, 2);
    EXPECT_EQ(EventSystem::Get().ClickTargetAt(Screen(230, 230)), b->node());
}

TEST_F(HitTest, MaskedPartsAreNotHit) {
    Node* view = Box("View", 600, 600, 200, 200);
    view->AddComponent<RectMask2D>();
    Button* inside = MakeButton("Row", 0, 100, 200, 400, view);  // its top half sticks out
    int clicks = 0;
    inside->onClick.AddListener([&] { ++clicks; });
    Tap(Screen(700, 750));  // visible part
    Tap(Screen(700, 950));  // clipped part
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, PressShowsThePressedLookAndReleaseElsewhereDoesNotClick) {
    Down(Screen(480, 480));
    EXPECT_TRUE(b->pressed());
    EXPECT_FLOAT_EQ(b->CurrentScale(), 0.95f);
    EXPECT_LT(b->CurrentTint().r, 1.0f);
    Up(Screen(700, 700));  // released off the button
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(clicksB, 0);
    EXPECT_FLOAT_EQ(b->CurrentScale(), 1.0f);
}

TEST_F(HitTest, PointerOverUiCoversHoverAndAHeldPress) {
    Input::PointerMove(Screen(480, 480));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI());
    Input::PointerMove(Screen(800, 1500));
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI());
    // A press that began on a button belongs to the UI until it ends, wherever it goes.
    Down(Screen(480, 480));
    Move(Screen(800, 1500));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI());
    Up(Screen(800, 1500));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI());  // the release frame too
    Frame();
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI());
    // A press on the empty canvas is the scene's.
    Down(Screen(800, 1500));
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI());
}

TEST_F(HitTest, DestroyingThePressedButtonMidPressIsSafe) {
    Down(Screen(480, 480));
    Node::DestroyImmediate(b->node());
    b = nullptr;
    Up(Screen(480, 480));
    EXPECT_EQ(clicksB, 0);
    Tap(Screen(120, 120));
    EXPECT_EQ(clicksA, 1);
}

}  // namespace
