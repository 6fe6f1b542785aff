// Layout groups place their children: vertical and horizontal stacks with padding,
// spacing, alignment and size control, grids with fixed or flexible columns, and a content
// size fitter that grows a list with its rows.
#include "ui_fixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutGroups : public uitest::UITest {
  protected:
    // Only the size is set. Position is left to the group under test, so a child it fails to place
    // shows up as a wrong rectangle.
    Node* Child(Node* parent, const char* name, float w, float h) {
        Node* n = RectTransform::CreateNode(name, parent);
        n->rect()->SetSizeDelta({w, h});
        return n;
    }
    // Layout runs again before measuring, so a test can change a group's fields and call this
    // straight away. The wanted rectangle is in canvas space with its origin at the lower left, so
    // stacking downwards means a falling y.
    void ExpectRect(Node* n, Rect want) {
        canvas->UpdateLayout();
        const Rect r = canvas->CanvasRectOf(*n);
        EXPECT_NEAR(r.x, want.x, 0.01f) << n->name();
        EXPECT_NEAR(r.y, want.y, 0.01f) << n->name();
        EXPECT_NEAR(r.width, want.width, 0.01f) << n->name();
        EXPECT_NEAR(r.height, want.height, 0.01f) << n->name();
    }
};

TEST_F(LayoutGroups, VerticalStacksTopDownWithPaddingAndSpacing) {
    Node* list = Box("List", 0, 0, 400, 1000);
    auto* g = list->AddComponent<VerticalLayoutGroup>();
    g->padding = RectOffset{10, 10, 20, 0};
    g->spacing = 5;
    Node* a = Child(list, "A", 100, 50);
    // Were this inactive child counted, its 500 px would push B far down; the same goes for Free,
    // which opts out through ignoreLayout.
    Node* hidden = Child(list, "Hidden", 100, 500);
    hidden->SetActive(false);
    Node* b = Child(list, "B", 200, 60);
    Node* free = Child(list, "Free", 30, 30);
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    Node* c = Child(list, "C", 150, 70);
    // Going down from 1000: A sits at 1000 - 20 - 50 = 930, B at 930 - 5 - 60 = 865 and C at 865 -
    // 5 - 70 = 790, with no extra gap for the two skipped children.
    ExpectRect(a, {10, 930, 100, 50});
    ExpectRect(b, {10, 865, 200, 60});
    ExpectRect(c, {10, 790, 150, 70});

    // Centred block, children sized to the inner width.
    g->childAlignment = TextAnchor::MiddleCenter;
    g->controlChildWidth = true;
    g->childForceExpandWidth = true;
    // The block is 190 high: 180 of rows and two gaps of 5. The inner height is 980, so 790 is
    // spare and half of it, 395, goes above, which puts the top at 585.
    const float top = 1000 - 20 - (980 - (50 + 60 + 70 + 10)) / 2.0f;
    ExpectRect(a, {10, top - 50, 380, 50});
    ExpectRect(c, {10, top - 190, 380, 70});

    // Preferred heights from a LayoutElement when the group controls heights.
    g->controlChildHeight = true;
    // Only B states a preferred height; A and C keep the 50 and 70 they were given. The group then
    // asks for 20 + 210 + 10 = 240.
    b->AddComponent<LayoutElement>()->preferredHeight = 90;
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->CanvasRectOf(*b).height, 90, 0.01f);
    EXPECT_NEAR(g->PreferredSize(*list->rect()).y, 20 + 50 + 90 + 70 + 10, 0.01f);
}

TEST_F(LayoutGroups, HorizontalRowAlignsAcrossAndAlong) {
    Node* row = Box("Row", 0, 0, 1000, 200);
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->spacing = 20;
    g->padding = RectOffset{30, 0, 0, 0};
    // The row is packed against the right edge but keeps its order: B ends at 1000 and A lies to
    // its left. The left padding of 30 has no effect on these positions.
    g->childAlignment = TextAnchor::LowerRight;
    Node* a = Child(row, "A", 120, 120);
    Node* b = Child(row, "B", 200, 150);
    ExpectRect(b, {1000 - 200, 0, 200, 150});
    ExpectRect(a, {1000 - 200 - 20 - 120, 0, 120, 120});
    g->childAlignment = TextAnchor::MiddleLeft;
    // Each child is centred by its own height: (200 - 120) / 2 = 40 for A and (200 - 150) / 2 = 25
    // for B.
    ExpectRect(a, {30, 40, 120, 120});
    ExpectRect(b, {170, 25, 200, 150});
}

TEST_F(LayoutGroups, GridFillsRowsWithFixedOrFlexibleColumns) {
    Node* grid = Box("Grid", 0, 0, 350, 1000);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->padding = RectOffset{5, 0, 5, 0};
    std::vector<Node*> cells;
    // The children are made 10 by 10 on purpose, so the expected 100 by 100 shows that cellSize
    // overrides their own size.
    for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, "Cell", 10, 10));

    // probe is the index of the cell to measure, and topFromTop is the distance from the grid's
    // top edge down to the cell's top edge. In the flexible case three columns take 320 of the 345
    // px left after padding, and a fourth would need 430, so cell 4 falls in row 1, column 1.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int probe;
        float x, topFromTop;
    } cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 0, 4, 5 + 110, 5 + 110},    // 3 columns fit in 350
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, 4, 5, 5 + 220},  // row 2, column 0
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, 5, 5 + 110, 5 + 220},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 6, 5 + 220,
         5 + 110},  // 4 columns of 2 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probe);
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        // Turns a distance from the top into a lower-left y: 115 becomes 1000 - 115 - 100 = 785.
        ExpectRect(cells[c.probe], {c.x, 1000 - c.topFromTop - 100, 100, 100});
    }
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    const glm::vec2 pref = g->PreferredSize(*grid->rect());
    // Three cells and two gaps make 320, plus 5 of padding, both across and down.
    EXPECT_NEAR(pref.x, 5 + 320, 0.01f);
    EXPECT_NEAR(pref.y, 5 + 320, 0.01f);  // 3 rows for 7 cells
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsWithTheRows) {
    Node* content = Box("Content", 0, 0, 400, 10);
    // Anchor and pivot are both at the top left, so a change of height moves the lower edge and
    // leaves the top one in place.
    content->rect()->anchorMin = content->rect()->anchorMax = {0, 1};
    content->rect()->pivot = {0, 1};
    content->rect()->SetAnchoredPosition({0, 0});
    auto* g = content->AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    g->padding = RectOffset{0, 0, 15, 15};
    // The fitter takes its height from the layout group on the same node, so the initial 10 px is
    // replaced: 30 of padding, 600 of rows and 40 of gaps make 670.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Child(content, "Row", 400, 120);
    canvas->UpdateLayout();
    EXPECT_NEAR(content->rect()->size().y, 30 + 5 * 120 + 4 * 10, 0.01f);
    // Hanging from the top, it grows downwards.
    EXPECT_NEAR(canvas->CanvasRectOf(*content).y, 1920 - 670, 0.01f);
    Child(content, "Row", 400, 120);
    canvas->UpdateLayout();
    // The sixth row adds its 120 and one more gap, giving 800.
    EXPECT_NEAR(content->rect()->size().y, 30 + 6 * 120 + 5 * 10, 0.01f);
}

}  // namespace
