// Draw-list building: back-to-front order, batching by texture and clip, masks, group
// alpha, the pressed button's shrink, image geometry (filled, sliced), what opaque bars
// cover of the scene, 3D model commands.
#include "ui_fixture.h"

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModelView.h"

using namespace engine;

namespace {

class DrawListTest : public uitest::UITest {
  protected:
    void SetUp() override {
        // The base set-up has to run first: it creates the canvas and the root that Img hangs its
        // nodes under.
        UITest::SetUp();
        SpriteAtlas& ui = SpriteAtlas::GetOrCreate("UI");
        // The 20 px border on each side of the 60 px sprite leaves a 20 px middle, which the
        // sliced test relies on.
        ui.Register(
            "test_panel", 60, 60,
            [](Painter& p) {
                p.FillRoundRect({0, 0}, {60, 60}, 16, Painter::Hex("#FFB3C7"));
            },
            glm::vec4(20, 20, 20, 20));
        ui.Register("test_icon", 32, 32, [](Painter& p) {
            p.FillCircle({16, 16}, 15, Painter::Hex("#FFE58F"));
        });
        panel = ui.GetSprite("test_panel");
        icon = ui.GetSprite("test_icon");
    }
    // A null sprite gives a plain coloured quad without a texture, and a null parent puts the
    // image straight on the canvas. Position and size follow Box, so (x, y) is the lower-left
    // corner.
    UIImage* Img(const char* name, float x, float y, float w, float h, const Sprite* s,
                 Node* parent = nullptr) {
        auto* img = Box(name, x, y, w, h, parent)->AddComponent<UIImage>();
        img->sprite = s;
        return img;
    }
    // Canvas-space bounds of the vertices a command draws.
    Rect CmdBounds(const UIDrawCmd& c) const {
        // The bounds start inverted so that the first vertex sets both corners. A command without
        // indices, such as a model command, would leave them inverted and give a negative size, so
        // only triangle commands belong here.
        glm::vec2 mn(1e30f), mx(-1e30f);
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const glm::vec2 p = list.vertices[list.indices[i]].pos;
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    const Sprite* panel = nullptr;
    const Sprite* icon = nullptr;
    UIDrawList list;
};

TEST_F(DrawListTest, DrawsBackToFrontAndBatchesByTextureAndClip) {
    Img("Panel", 0, 0, 500, 500, panel);
    for (int i = 0; i < 4; ++i)
        Img("Icon", 10.0f + i * 40, 10, 32, 32, icon);  // same page as the panel
    Node* label = Box("Label", 0, 400, 500, 100);
    label->AddComponent<Text>()->text = "1.23K";
    Img("Over", 0, 0, 50, 50, nullptr);  // plain colour on top of the text
    canvas->BuildDrawList(list);
    // The panel and the four icons share a page and merge, the label switches to the glyph page,
    // and the untextured image switches again: three commands for six nodes.
    ASSERT_EQ(list.cmds.size(), 3u);
    EXPECT_EQ(list.cmds[0].texture, panel->texture);
    EXPECT_EQ(list.cmds[0].indexCount, 5u * 6);       // one quad each: not sliced
    EXPECT_NE(list.cmds[1].texture, panel->texture);  // the glyph page
    EXPECT_NE(list.cmds[1].texture, nullptr);
    EXPECT_EQ(list.cmds[2].texture, nullptr);
    EXPECT_EQ(list.canvasSize, glm::vec2(1080, 1920));
    const Rect over = CmdBounds(list.cmds[2]);
    EXPECT_NEAR(over.width, 50, 0.01f);
    // Indices stay inside the vertex array and commands follow each other.
    uint32_t next = 0;
    // Each command must start where the one before it ended, with no gap or overlap, or triangles
    // would be skipped or drawn twice.
    for (const UIDrawCmd& c : list.cmds) {
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
    }
    for (uint32_t i : list.indices) EXPECT_LT(i, list.vertices.size());
}

TEST_F(DrawListTest, MasksClipAndCullAndGroupsFade) {
    Node* view = Box("View", 100, 100, 300, 300);
    view->AddComponent<RectMask2D>();
    Img("Inside", 10, 10, 50, 50, icon, view);
    Img("Outside", 0, 900, 50, 50, icon, view);  // far above the mask: culled
    Node* faded = Box("Faded", 600, 600, 100, 100);
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Img("Half", 0, 0, 100, 100, nullptr, faded)->color = glm::vec4(1, 0, 0, 1);
    Node* gone = Box("Gone", 800, 800, 100, 100);
    gone->AddComponent<CanvasGroup>()->alpha = 0;
    Img("Invisible", 0, 0, 100, 100, nullptr, gone);
    canvas->BuildDrawList(list);
    // Two of the four images are left: the icon inside the mask and the half-faded square. The
    // group with alpha 0 emits nothing at all, not transparent quads.
    ASSERT_EQ(list.cmds.size(), 2u);
    const UIDrawCmd& clipped = list.cmds[0];
    EXPECT_TRUE(clipped.clip.enabled());
    EXPECT_NEAR(clipped.clip.x, 100, 0.01f);
    EXPECT_NEAR(clipped.clip.width, 300, 0.01f);
    EXPECT_EQ(clipped.indexCount, 6u);  // only the icon inside
    const UIDrawCmd& half = list.cmds[1];
    EXPECT_FALSE(half.clip.enabled());
    // The packed colour holds red in the low byte and alpha in the high one. Red stays 255, while
    // alpha 0.5 * 255 = 127.5 may round either way, hence the tolerance of 1.
    const uint32_t c = list.vertices[list.indices[half.firstIndex]].color;
    EXPECT_EQ(c & 0xFF, 255u);
    EXPECT_NEAR(static_cast<float>(c >> 24), 128, 1);
}

TEST_F(DrawListTest, PressedButtonShrinksAboutItsCentreWithItsChildren) {
    Button* b = MakeButton("Btn", 200, 200, 200, 100);
    // The icon covers the whole button, so both must show the same bounds after the shrink. A
    // child scaled about some other point would miss the shared centre (300, 250).
    Img("Icon", 0, 0, 200, 100, icon, b->node());
    canvas->BuildDrawList(list);
    const Rect before = CmdBounds(list.cmds[0]);
    Down(Screen(300, 250));
    canvas->BuildDrawList(list);
    ASSERT_FALSE(list.cmds.empty());
    // The untextured button image and the icon land in separate commands, so each is measured by
    // itself: 200 * 0.95 = 190 wide.
    for (const UIDrawCmd& cmd : list.cmds) {
        const Rect r = CmdBounds(cmd);
        EXPECT_NEAR(r.width, 200 * 0.95f, 0.01f);
        EXPECT_NEAR(r.center().x, 300, 0.01f);
        EXPECT_NEAR(r.center().y, 250, 0.01f);
    }
    // The button's own image is darker while held; the icon keeps its colour.
    const uint32_t pressed = list.vertices[list.indices[list.cmds[0].firstIndex]].color;
    EXPECT_LT(pressed & 0xFF, 255u);
    Up(Screen(300, 250));
    canvas->BuildDrawList(list);
    EXPECT_NEAR(CmdBounds(list.cmds[0]).width, before.width, 0.01f);
}

TEST_F(DrawListTest, FilledAndSlicedImagesMakeTheRightGeometry) {
    UIImage* bar = Img("Bar", 0, 0, 400, 40, icon);
    bar->type = UIImage::Type::Filled;
    bar->fillAmount = 0.25f;
    canvas->BuildDrawList(list);
    // A quarter of 400 is 100, measured from the left edge; from the right the same strip starts
    // at 400 - 100 = 300.
    EXPECT_NEAR(CmdBounds(list.cmds[0]).width, 100, 0.01f);
    bar->fillOrigin = 1;  // from the right
    canvas->BuildDrawList(list);
    EXPECT_NEAR(CmdBounds(list.cmds[0]).x, 300, 0.01f);

    // Radial: on a square, every eighth of a turn adds an eighth of the area.
    bar->fillMethod = UIImage::FillMethod::Radial360;
    // A 200 by 200 square has an area of 40000. Equal angles cut equal areas from a square only at
    // multiples of an eighth of a turn, so the amounts below keep to eighths.
    bar->node()->rect()->SetSizeDelta({200, 200});
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
        SCOPED_TRACE(amount);
        bar->fillAmount = amount;
        canvas->BuildDrawList(list);
        float area = 0;
        const UIDrawCmd& c = list.cmds[0];
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const glm::vec2 p0 = list.vertices[list.indices[i]].pos,
                            p1 = list.vertices[list.indices[i + 1]].pos,
                            p2 = list.vertices[list.indices[i + 2]].pos;
            // Half the cross product of two edges is the triangle's area, and abs makes the
            // winding irrelevant. Summing exposes gaps and overlaps alike: 0.625 must give 25000.
            area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        EXPECT_NEAR(area, 40000 * amount, 1.0f);
    }

    UIImage* box = Img("Box", 500, 500, 300, 200, panel);
    box->type = UIImage::Type::Sliced;
    // The bar is switched off so that the sliced box is the only thing drawn and command 0 is
    // certain to be its own.
    bar->node()->SetActive(false);
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.cmds.size(), 1u);
    // Slicing cuts the image into three columns and three rows, so nine quads with six indices
    // each, 54 in all.
    EXPECT_EQ(list.cmds[0].indexCount, 9u * 6);
    // The lower-left corner cell keeps the sprite's 20 px border, whatever the box's size.
    const UIVertex& v0 = list.vertices[list.indices[list.cmds[0].firstIndex]];
    // Indices 0 and 2 of the first quad are opposite corners, so their difference is the size of
    // the corner cell. Another vertex order within a quad would break this check even if the
    // picture were the same.
    const UIVertex& v2 = list.vertices[list.indices[list.cmds[0].firstIndex + 2]];
    EXPECT_NEAR(v2.pos.x - v0.pos.x, 20, 0.01f);
    EXPECT_NEAR(v2.pos.y - v0.pos.y, 20, 0.01f);
}

TEST_F(DrawListTest, OpaqueBarsTellTheRendererWhatOfTheSceneTheyCover) {
    // A sliced bar covers its middle cell less one stretched texel: 300 x 200 less the
    // 20 px borders is 260 x 160 from 20 middle texels, 13 x 8 canvas pixels each.
    UIImage* bar = Img("Bar", 500, 500, 300, 200, panel);
    bar->type = UIImage::Type::Sliced;
    bar->occludesScene = true;
    UIImage* plain = Img("Plain", 0, 0, 100, 100, panel);  // not marked: covers nothing
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.occluders.size(), 1u);
    const UIClip& c = list.occluders[0];
    EXPECT_NEAR(c.x, 520 + 13, 0.01f);
    EXPECT_NEAR(c.y, 520 + 8, 0.01f);
    EXPECT_NEAR(c.width, 260 - 26, 0.01f);
    EXPECT_NEAR(c.height, 160 - 16, 0.01f);
    // Clipped by a mask it sits in; none when it is see-through, faded or only a frame.
    Node* view = Box("View", 0, 0, 600, 600);
    view->AddComponent<RectMask2D>();
    bar->node()->SetParent(view, true);
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.occluders.size(), 1u);
    EXPECT_NEAR(list.occluders[0].x + list.occluders[0].width, 600, 0.01f);
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"see-through", [&] { bar->color.a = 0.9f; }, [&] { bar->color.a = 1; }},
        {"faded", [&] { view->AddComponent<CanvasGroup>()->alpha = 0.5f; },
         [&] { view->GetComponent<CanvasGroup>()->alpha = 1; }},
        {"frame only", [&] { bar->fillCenter = false; }, [&] { bar->fillCenter = true; }},
    };
    for (const Case& k : cases) {
        k.change();
        canvas->BuildDrawList(list);
        EXPECT_TRUE(list.occluders.empty()) << k.what;
        k.undo();
    }
    plain->occludesScene = true;  // a simple image: all of it less a texel
    canvas->BuildDrawList(list);
    EXPECT_EQ(list.occluders.size(), 2u);
}

TEST_F(DrawListTest, ModelViewsBecomeModelCommandsInDrawingOrder) {
    Img("Back", 0, 0, 1080, 1920, nullptr);
    Node* view = Box("Product", 100, 200, 300, 400);
    auto* mv = view->AddComponent<UIModelView>();
    Node* model = Node::Create("Model", view);  // no RectTransform: not walked as UI
    mv->model = model;
    // Back and Front both lack a texture and would share one command if they were neighbours. The
    // model between them has to split the batch, or Front would be drawn beneath the model.
    Img("Front", 0, 0, 50, 50, nullptr);
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.cmds.size(), 3u);
    EXPECT_EQ(list.cmds[0].kind, UIDrawCmd::Kind::Triangles);
    EXPECT_EQ(list.cmds[1].kind, UIDrawCmd::Kind::Model);
    EXPECT_EQ(list.cmds[1].model, model);
    EXPECT_NEAR(list.cmds[1].viewport.x, 100, 0.01f);
    EXPECT_NEAR(list.cmds[1].viewport.y, 200, 0.01f);
    EXPECT_NEAR(list.cmds[1].viewport.width, 300, 0.01f);
    EXPECT_NEAR(list.cmds[1].viewport.height, 400, 0.01f);
    EXPECT_EQ(list.cmds[1].indexCount, 0u);
    EXPECT_EQ(list.cmds[2].kind, UIDrawCmd::Kind::Triangles);
}

TEST_F(DrawListTest, LabelMeshFollowsItsTextAndOutline) {
    Node* n = Box("Label", 0, 0, 800, 200);
    Text* t = n->AddComponent<Text>();
    t->text = "Gold";
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.cmds.size(), 1u);
    // One quad per letter: four letters give 24 indices.
    EXPECT_EQ(list.cmds[0].indexCount, 4u * 6);
    t->outline = true;
    t->shadow = true;
    canvas->BuildDrawList(list);
    EXPECT_EQ(list.cmds[0].indexCount, 3u * 4 * 6);  // shadow, outline and fill
    t->text = "钻石不多!";
    canvas->BuildDrawList(list);
    // Indices are summed over the commands because glyphs may sit on different pages and split the
    // label. Five characters in three layers give 90 indices however they are divided.
    uint32_t total = 0;
    for (const UIDrawCmd& c : list.cmds) total += c.indexCount;
    EXPECT_EQ(total, 3u * 5 * 6);
    // An empty text must leave no command behind, not one with zero indices.
    t->text.clear();
    canvas->BuildDrawList(list);
    EXPECT_TRUE(list.cmds.empty());
}

}  // namespace
