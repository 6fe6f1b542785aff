// UI kit costs per frame: rebuilding the draw list of a busy, unchanged screen, hit testing
// it, shaping and laying out a label, and painting one code-drawn icon.
#include <benchmark/benchmark.h>

#include <string>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

// Anchors and pivot all sit at the parent's (0, 0) corner, so x and y are plain offsets from that
// corner and w and h are the plain size. The top bar at y 1720 with height 200 therefore ends at
// 1920.
Node* Box(const char* name, Node* parent, float x, float y, float w, float h) {
    Node* n = RectTransform::CreateNode(name, parent);
    RectTransform* r = n->rect();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->SetSizeDelta({w, h});
    r->SetAnchoredPosition({x, y});
    return n;
}

// A main-screen-like tree: top bar, ten buttons with labels, a recycled list of rows with
// an icon and two labels each.
Canvas* BuildScreen() {
    // The tree is built in a freshly reset scene. Callers must finish with the returned canvas
    // before they reset the scene again.
    Scene::Reset();
    base::Log::SetEcho(false);
    // This has the same 9:16 shape as the 1080 by 1920 area that the boxes below are laid out for.
    Input::SetScreenSize(540, 960);
    SpriteAtlas& ui = SpriteAtlas::GetOrCreate("UI");
    ui.Register(
        "bench_panel", 64, 64,
        [](Painter& p) {
            p.RoundPanel({4, 4}, {60, 60}, 18, Painter::Hex("#FFF6E5"), 3, Painter::Hex("#7B4B3A"),
                         3, {0, 2});
        },
        glm::vec4(24));
    const Sprite* panel = ui.GetSprite("bench_panel");
    Node* root = RectTransform::CreateNode("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    Node* bar = Box("Top", root, 0, 1720, 1080, 200);
    bar->AddComponent<UIImage>()->sprite = panel;
    for (int i = 0; i < 2; ++i) {
        Text* t = Box("Text", bar, 100.0f + i * 500, 40, 380, 120)->AddComponent<Text>();
        t->text = i ? "12.5K" : "1.23aa";
        t->outline = true;
    }
    for (int i = 0; i < 10; ++i) {
        // The remainder picks the column and the quotient the row: button 7 is in column 2, row 1,
        // at x 20 + 420 = 440 and y 20 + 180 = 200.
        Node* b = Box("Btn", root, 20.0f + (i % 5) * 210, 20.0f + (i / 5) * 180, 190, 160);
        auto* img = b->AddComponent<UIImage>();
        img->sprite = panel;
        img->type = UIImage::Type::Sliced;
        b->AddComponent<Button>()->targetGraphic = img;
        Box("Text", b, 0, 0, 190, 160)->AddComponent<Text>()->text = "Shop";
    }
    // The list covers y 400 to 1600, between the upper button row, which ends at 360, and the bar
    // at 1720. With rows 160 high, about seven and a half of the 50 fit in view.
    Node* view = Box("List", root, 40, 400, 1000, 1200);
    view->AddComponent<UIImage>()->color = glm::vec4(1, 1, 1, 0.1f);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = RectTransform::CreateNode("Content", view)->rect();
    auto* list = view->AddComponent<RecyclingList>();
    // The callback captures the sprite pointer by value because the list keeps it for use after
    // this function's locals are gone. Title gets no text here; it depends on the row's index and
    // is filled in by OnBind.
    list->Setup(scroll, 160, [panel](Node* content) {
        Node* row = RectTransform::CreateNode("Row", content);
        row->AddComponent<UIImage>()->sprite = panel;
        Box("Icon", row, 10, 10, 140, 140)->AddComponent<UIImage>()->sprite = panel;
        Box("Title", row, 170, 80, 600, 70)->AddComponent<Text>();
        Box("Reward", row, 170, 10, 600, 70)->AddComponent<Text>()->text = "x2";
        return row;
    });
    // A reused row still carries its former title, so binding overwrites it. Index 0 reads "Reach
    // floor 1".
    list->OnBind = [](Node* row, int index) {
        row->Find("Title")->GetComponent<Text>()->text = "Reach floor " + std::to_string(index + 1);
    };
    // Layout runs before the count is set, so the list gets its 50 items when the view's rectangle
    // has been worked out.
    canvas->UpdateLayout();
    list->SetCount(50);
    return canvas;
}

void BM_BuildDrawListSteadyScreen(benchmark::State& state) {
    Canvas* canvas = BuildScreen();
    UIDrawList list;
    // One untimed build takes the first-use costs and lets the list grow, so the loop measures
    // repeats over an unchanged tree.
    canvas->BuildDrawList(list);
    for (auto _ : state) {
        canvas->BuildDrawList(list);
        benchmark::DoNotOptimize(list.indices.data());
    }
    state.counters["cmds"] = static_cast<double>(list.cmds.size());
    // Three indices make one triangle.
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
    Scene::Reset();
}
BENCHMARK(BM_BuildDrawListSteadyScreen);

void BM_RaycastSteadyScreen(benchmark::State& state) {
    BuildScreen();
    RaycastResult hit;
    // The point is at half the 540 pixel width and just past half the 960 pixel height, in the
    // middle of the screen.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Get().Raycast({270, 500}, hit));
    Scene::Reset();
}
BENCHMARK(BM_RaycastSteadyScreen);

void BM_ShapeAndLayoutLabel(benchmark::State& state) {
    Font& font = *FontLibrary::Get().Default();
    // Both results live outside the loop and are passed in again on every pass, so their storage
    // can be reused.
    ShapedText shaped;
    TextLayoutResult layout;
    TextLayoutSettings s;
    s.fontSize = 40;
    s.extents = {600, 200};
    for (auto _ : state) {
        // The text mixes Latin letters, digits and Chinese characters, so shaping has to deal with
        // more than one script.
        TextShaper::Shape(font, "Upgrade all floors to earn 1.23aa per second 现金不多", shaped);
        TextLayout::Layout(shaped, s, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_ShapeAndLayoutLabel);

void BM_PaintIcon128(benchmark::State& state) {
    // The image is sized once, outside the timing; the loop pays for painting alone.
    Image img;
    img.Resize(128, 128);
    for (auto _ : state) {
        Painter p(img, 0, 0, 128, 128);
        // The same pixels are painted on every pass, so they are cleared first; otherwise the
        // translucent edges would build up over earlier passes.
        p.Clear();
        p.RoundPanel(
            {8, 8}, {120, 120}, 28,
            Paint::Linear({0, 8}, Painter::Hex("#FFE58F"), {0, 120}, Painter::Hex("#FFB3C7")), 4,
            Painter::Hex("#7B4B3A"), 6, {0, 3});
        p.FillStar({64, 60}, 40, 18, 5, 0, Painter::Hex("#FFFFFF"));
        // The label's box starts at y 80 while the star, centred at 60 with radius 40, reaches
        // 100. The text has to be drawn after the star to lie on top of it.
        p.DrawText("x2", {0, 80}, {128, 124}, 32, Painter::Hex("#7B4B3A"));
        // This works on the finished picture, so it comes after the last shape.
        p.BleedEdges();
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_PaintIcon128);

}  // namespace
