// Rect layout: anchors, pivots and stretching inside a parent, the canvas size that follows
// the window's aspect, and the mapping of canvas pixels to UI world units.
#include "ui_fixture.h"

using namespace engine;

namespace {

// Places nodes under a canvas, runs UpdateLayout and compares the resulting rectangles and
// positions with values worked out by hand. Anchors and pivots are fractions measured from the
// lower-left corner, while positions and size deltas are canvas pixels. Each test sets its inputs
// first and lays out before reading CanvasRectOf. One test goes the other way, moving the node
// directly and expecting the anchored position to follow, and the last two cover the canvas's size
// and its conversions to screen and world coordinates.
struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect expected;  // canvas pixels, inside a 400x300 parent whose lower-left is (340, 810)
};

class RectLayout : public uitest::UITest {};

TEST_F(RectLayout, AnchorsPivotAndStretchPlaceTheRect) {
    // The size is the anchor span plus sizeDelta, and pos offsets the pivot from its anchor point.
    // For "stretch with insets", 400 - 20 = 380 and 300 - 30 = 270; the centre moves from (540,
    // 960) to (545, 955), so the lower-left corner is (545 - 190, 955 - 135) = (355, 820). For the
    // top-right case the pivot lands on (735, 1105), and subtracting the whole size gives (635,
    // 1055).
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"centred, offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {500, 915, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {0, 0},
         {100, 50},
         {340, 1060, 100, 50}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 50},
         {635, 1055, 100, 50}},
        {"bottom anchor, pivot centre",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 785, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {340, 810, 400, 300}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, -5},
         {-20, -30},
         {355, 820, 380, 270}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {340, 1030, 400, 80}},
        {"left column, pivot left",
         {0, 0},
         {0, 1},
         {0, 0.5f},
         {10, 0},
         {60, 0},
         {350, 810, 60, 300}},
        {"anchors at 25%..75%",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {440, 885, 200, 150}},
    };
    Node* parent = Box("Parent", 340, 810, 400, 300);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = RectTransform::CreateNode("Child", parent);
        RectTransform* r = n->rect();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.pos);
        // The anchors and pivot are plain fields, so the rectangle is read only after a layout
        // pass has applied them.
        canvas->UpdateLayout();
        const Rect got = canvas->CanvasRectOf(*n);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f);
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.width, c.expected.width, 0.01f);
        EXPECT_NEAR(got.height, c.expected.height, 0.01f);
        // Removed at once so the next case starts with an empty parent.
        Node::DestroyImmediate(n);
    }
}

TEST_F(RectLayout, StretchHelperAndSizeWithCurrentAnchors) {
    Node* parent = Box("Parent", 0, 0, 400, 300);
    Node* n = RectTransform::CreateNode("Child", parent);
    // The insets leave 400 - 10 - 30 = 360 pixels of width and 300 - 20 - 40 = 240 of height.
    n->rect()->Stretch(10, 20, 30, 40);  // left, bottom, right, top
    canvas->UpdateLayout();
    Rect got = canvas->CanvasRectOf(*n);
    EXPECT_NEAR(got.x, 10, 0.01f);
    EXPECT_NEAR(got.y, 20, 0.01f);
    EXPECT_NEAR(got.width, 360, 0.01f);
    EXPECT_NEAR(got.height, 240, 0.01f);

    // Axis 1 is vertical. The anchors still span the parent's 300 pixels, so reaching a height of
    // 100 takes a size delta of -200.
    n->rect()->SetSizeWithCurrentAnchors(1, 100);  // a stretched axis still takes a size
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->CanvasRectOf(*n).height, 100, 0.01f);
}

TEST_F(RectLayout, MovingTheNodeKeepsAnchoredPositionInStep) {
    Node* parent = Box("Parent", 0, 0, 400, 300);
    Node* n = RectTransform::CreateNode("Child", parent);
    n->rect()->anchorMin = n->rect()->anchorMax = {0, 0};
    canvas->UpdateLayout();
    // A tween moves the node itself; the next layout must not snap it back. The parent's
    // pivot is its lower-left corner, which is also the child's anchor.
    n->SetLocalPosition({50, 60, 0});
    // Checked before any layout runs: the anchored position must already reflect the move, or the
    // next pass would place the node from the old value.
    EXPECT_NEAR(n->rect()->anchoredPosition().x, 50, 0.01f);
    EXPECT_NEAR(n->rect()->anchoredPosition().y, 60, 0.01f);
    canvas->UpdateLayout();
    EXPECT_NEAR(n->localPosition().x, 50, 0.01f);
    EXPECT_NEAR(n->localPosition().y, 60, 0.01f);
    EXPECT_NEAR(canvas->CanvasRectOf(*n).center().x, 50, 0.01f);
}

TEST_F(RectLayout, CanvasMatchesHeightAndFollowsTheAspect) {
    struct ScreenCase {
        int w, h;
        // Height is fixed at 1920 canvas pixels, so scale is h / 1920 and width is w / scale. For
        // 720x1600 the scale is 0.8333 and the width 720 / 0.8333 = 864.
        float canvasWidth, scale;
    } cases[] = {{1080, 1920, 1080, 1},
                 {540, 960, 1080, 0.5f},
                 {1000, 1000, 1920, 1000.0f / 1920},
                 {720, 1600, 864, 1600.0f / 1920}};
    Node* band = RectTransform::CreateNode("Band", root);
    // A child stretched over the root shows that layout passes the new canvas width down, not just
    // that the canvas reports it.
    band->rect()->Stretch();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.w);
        // The screen size must change before the layout pass, which recomputes the canvas size and
        // scale from it.
        Input::SetScreenSize(c.w, c.h);
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->canvasSize().x, c.canvasWidth, 0.01f);
        EXPECT_FLOAT_EQ(canvas->canvasSize().y, 1920);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->CanvasRectOf(*band).width, c.canvasWidth, 0.01f);
        // The screen's top-left corner is the canvas's top-left corner.
        const glm::vec2 tl = canvas->ScreenToCanvas({0, 0});
        // Screen y grows downwards and canvas y upwards, so screen (0, 0) maps to the canvas's
        // full height.
        EXPECT_NEAR(tl.x, 0, 0.01f);
        EXPECT_NEAR(tl.y, 1920, 0.01f);
        // An off-corner point with unequal coordinates makes the round trip catch a swapped axis
        // or a lost offset.
        const glm::vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({12, 34}));
        EXPECT_NEAR(back.x, 12, 0.01f);
        EXPECT_NEAR(back.y, 34, 0.01f);
    }
}

TEST_F(RectLayout, CanvasIsTenWorldUnitsTallAroundTheOrigin) {
    Node* centre = RectTransform::CreateNode("Centre", root);
    // With zero size the node's position is the corner itself, whatever its pivot.
    Node* corner = Box("TopRightCorner", 1080, 1920, 0, 0);
    canvas->UpdateLayout();
    EXPECT_NEAR(glm::length(centre->position()), 0, 1e-5f);
    // 1920 pixels span 10 units, so half the 1080 pixel width is 2.8125 units.
    EXPECT_NEAR(corner->position().x, 1080 * 10.0f / 1920 / 2, 1e-4f);
    EXPECT_NEAR(corner->position().y, 5, 1e-4f);
    // A world-space move (a flying icon's tween) lands on the expected canvas pixel.
    corner->SetPosition(canvas->CanvasToWorld({540, 480}));
    // The layout pass must keep the world-space move rather than restore the node's earlier place.
    canvas->UpdateLayout();
    const glm::vec2 c = canvas->WorldToCanvas(corner->position());
    EXPECT_NEAR(c.x, 540, 0.01f);
    EXPECT_NEAR(c.y, 480, 0.01f);
    // Pixel 480 is 480 below the middle at 960, and -480 * 10 / 1920 = -2.5.
    EXPECT_NEAR(corner->position().y, -2.5f, 1e-4f);
}

}  // namespace
