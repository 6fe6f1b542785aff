// Scroll views: drags move the content, the ends spring back, a flick coasts on, the wheel
// scrolls, a drag that starts on a row's button scrolls instead of clicking, and the
// recycling list binds exactly the rows that come into view.
#include "ui_fixture.h"

#include <map>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class ScrollTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        view = Box("List", 100, 100, 400, 450);
        view->AddComponent<UIImage>()->color = glm::vec4(1, 1, 1, 0);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        Node* content = RectTransform::CreateNode("Content", view);
        scroll->content = content->rect();
        list = view->AddComponent<RecyclingList>();
        list->Setup(scroll, 100, [this](Node* parent) {
            Node* row = RectTransform::CreateNode("Row", parent);
            ++created;
            row->AddComponent<UIImage>();
            Button* b = row->AddComponent<Button>();
            b->onClick.AddListener([this, row] { clickedIndex = list->BoundIndex(row); });
            return row;
        });
        list->OnBind = [this](Node* row, int index) {
            binds.push_back(index);
            rowOf[index] = row;
        };
        canvas->UpdateLayout();
        list->SetCount(100);
    }
    std::vector<int> BoundSorted() const {
        std::vector<int> out;
        for (Node* r : list->rows())
            if (list->BoundIndex(r) >= 0) out.push_back(list->BoundIndex(r));
        std::sort(out.begin(), out.end());
        return out;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scroll->Tick(1.0f / 60);
            canvas->UpdateLayout();
        }
    }
    Node* view = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
    int created = 0;
    int clickedIndex = -1;
    std::vector<int> binds;
    std::map<int, Node*> rowOf;
};

TEST_F(ScrollTest, RecyclingBindsOnlyTheRowsThatComeIntoView) {
    // 450 px of view over 100 px rows: five rows show, two more are pooled.
    EXPECT_EQ(created, 7);
    EXPECT_EQ(BoundSorted(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_NEAR(scroll->content->size().y, 100 * 100, 0.01f);

    binds.clear();
    scroll->SetContentPosition({0, 250});  // rows 0 and 1 left the view
    EXPECT_EQ(binds, (std::vector<int>{7, 8}));
    EXPECT_EQ(BoundSorted(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    // Row 7 sits 700 px below the content's top, which is now 250 px above the view's top.
    canvas->UpdateLayout();
    const Rect r7 = canvas->CanvasRectOf(*rowOf[7]);
    EXPECT_NEAR(r7.y + r7.height, 100 + 450 + 250 - 700, 0.01f);
    EXPECT_NEAR(r7.width, 400, 0.01f);

    binds.clear();
    scroll->SetContentPosition({0, 260});  // still the same rows
    EXPECT_TRUE(binds.empty());

    list->ScrollToIndex(99);  // clamped to the end: 95..99 show
    EXPECT_EQ(BoundSorted(), (std::vector<int>{95, 96, 97, 98, 99}));
    EXPECT_NEAR(scroll->scrollOffsetY(), 100 * 100 - 450, 0.01f);

    list->SetCount(3);  // shorter than the view: back to the top
    EXPECT_EQ(BoundSorted(), (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(scroll->scrollOffsetY(), 0, 0.01f);
    EXPECT_EQ(created, 7);  // the pool never grew
}

TEST_F(ScrollTest, DragMovesTheContentAndTheEndsSpringBack) {
    Down(Screen(300, 200));
    Move(Screen(300, 220));  // past the drag threshold: the drag starts here
    Move(Screen(300, 520));
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(scroll->scrollOffsetY(), 300, 0.01f);
    Up(Screen(300, 520));
    EXPECT_FALSE(scroll->dragging());

    // Pulled down past the top: rubber-banded while dragging, back to 0 after release.
    Down(Screen(300, 500));
    Move(Screen(300, 480));
    Move(Screen(300, 100));
    const float pulled = scroll->scrollOffsetY();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -380);  // resists: less than the pointer moved past the end
    Up(Screen(300, 100));
    Tick(120);
    EXPECT_NEAR(scroll->scrollOffsetY(), 0, 0.5f);
}

TEST_F(ScrollTest, FlickCoastsAndWheelScrolls) {
    Down(Screen(300, 200));
    for (int y = 220; y <= 520; y += 60) {
        Move(Screen(300, static_cast<float>(y)));
        Tick();
    }
    Up(Screen(300, 520));
    const float released = scroll->scrollOffsetY();
    Tick(10);
    EXPECT_GT(scroll->scrollOffsetY(), released + 50);  // inertia carries it on
    Tick(600);
    const float rest = scroll->scrollOffsetY();
    Tick(60);
    EXPECT_NEAR(scroll->scrollOffsetY(), rest, 0.01f);  // and it comes to rest

    // The wheel: towards the user scrolls down the list, by the sensitivity per step.
    Input::BeginFrame();
    Input::PointerMove(Screen(300, 300));
    Input::Wheel(-2);
    EventSystem::Get().Process();
    EXPECT_NEAR(scroll->scrollOffsetY(), rest + 2 * scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollTest, TapClicksARowButADragStartingOnItDoesNot) {
    // The view's top row (index 0) covers canvas y 450..550.
    Tap(Screen(300, 500));
    EXPECT_EQ(clickedIndex, 0);
    clickedIndex = -1;
    Down(Screen(300, 500));
    Move(Screen(300, 530));
    Move(Screen(300, 700));
    Up(Screen(300, 700));
    EXPECT_EQ(clickedIndex, -1);
    EXPECT_GT(scroll->scrollOffsetY(), 100);
    // After scrolling by 200, the top row is item 2.
    scroll->SetContentPosition({0, 200});
    Tap(Screen(300, 500));
    EXPECT_EQ(clickedIndex, 2);
}

}  // namespace
