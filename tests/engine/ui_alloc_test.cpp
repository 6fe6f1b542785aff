// A steady screen costs no allocation per frame: rebuilding the draw list of an unchanged
// screen (panels, labels in two scripts with outlines, buttons, a recycled list, a model
// view) and running the event system reuse every buffer and every cached mesh.
#include "ui_fixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModelView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

class SteadyScreen : public uitest::UITest {};

TEST_F(SteadyScreen, RebuildingAnUnchangedScreenAllocatesNothing) {
    SpriteAtlas& ui = SpriteAtlas::GetOrCreate("UI");
    ui.Register(
        "alloc_panel", 64, 64,
        [](Painter& p) {
            p.RoundPanel({4, 4}, {60, 60}, 18, Painter::Hex("#FFF6E5"), 3, Painter::Hex("#7B4B3A"));
        },
        glm::vec4(24));
    ui.Register("alloc_coin", 48, 48, [](Painter& p) {
        p.FillCircle({24, 24}, 22, Painter::Hex("#FFE58F"));
    });

    // Top bar with a counter.
    Node* bar = Box("Top", 0, 1720, 1080, 200);
    auto* barImg = bar->AddComponent<UIImage>();
    barImg->sprite = ui.GetSprite("alloc_panel");
    barImg->type = UIImage::Type::Sliced;
    Box("Coin", 20, 40, 120, 120, bar)->AddComponent<UIImage>()->sprite =
        ui.GetSprite("alloc_coin");
    Text* coins = Box("Text", 160, 40, 500, 120, bar)->AddComponent<Text>();
    coins->text = "1.23aa";
    coins->outline = true;
    Text* warn = Box("Warn", 600, 40, 460, 120, bar)->AddComponent<Text>();
    warn->text = "现金不多";
    warn->shadow = true;

    // A row of buttons with labels, pressed look off.
    Node* buttons = Box("Buttons", 0, 0, 1080, 200);
    buttons->AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int i = 0; i < 5; ++i) {
        Button* b = MakeButton("Btn", 20.0f + i * 210, 20, 190, 160, buttons);
        Text* t = Box("Text", 0, 0, 190, 160, b->node())->AddComponent<Text>();
        t->text = "Shop " + std::to_string(i);
        t->bestFit = true;
    }

    // A recycled list in a masked scroll view.
    Node* view = Box("List", 40, 300, 1000, 1000);
    view->AddComponent<UIImage>()->color = glm::vec4(1, 1, 1, 0.2f);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = RectTransform::CreateNode("Content", view)->rect();
    auto* list = view->AddComponent<RecyclingList>();
    list->Setup(scroll, 150, [](Node* parent) {
        Node* row = RectTransform::CreateNode("Row", parent);
        row->AddComponent<UIImage>();
        Node* label = RectTransform::CreateNode("Text", row);
        label->rect()->Stretch(20, 0, 20, 0);
        label->AddComponent<Text>();
        return row;
    });
    list->OnBind = [](Node* row, int index) {
        row->Find("Text")->GetComponent<Text>()->text = "Mission " + std::to_string(index);
    };
    canvas->UpdateLayout();
    list->SetCount(40);

    // A product model and a radial timer.
    Node* product = Box("Product", 700, 1400, 300, 300);
    product->AddComponent<UIModelView>()->model = Node::Create("Model", product);
    auto* timer = Box("Timer", 100, 1400, 200, 200)->AddComponent<UIImage>();
    timer->type = UIImage::Type::Filled;
    timer->fillMethod = UIImage::FillMethod::Radial360;
    timer->fillAmount = 0.6f;

    UIDrawList drawList;
    for (int i = 0; i < 3; ++i) {  // warm-up: meshes, glyphs and buffers come into being
        canvas->BuildDrawList(drawList);
        Frame();
        (void)EventSystem::Get().IsPointerOverUI();
    }
    const size_t cmds = drawList.cmds.size();
    const size_t indices = drawList.indices.size();
    ASSERT_GT(cmds, 5u);
    ASSERT_GT(indices, 6u * 40);

    AllocationCount::Start();
    for (int i = 0; i < 20; ++i) {
        canvas->BuildDrawList(drawList);
        Frame();
        (void)EventSystem::Get().IsPointerOverUI();
    }
    EXPECT_EQ(AllocationCount::Stop(), 0);
    EXPECT_EQ(drawList.cmds.size(), cmds);
    EXPECT_EQ(drawList.indices.size(), indices);

    // The counter is live: a changed label does allocate (it shapes again).
    AllocationCount::Start();
    coins->text = "4.56ab per second, and more";
    canvas->BuildDrawList(drawList);
    EXPECT_GT(AllocationCount::Stop(), 0);
}

}  // namespace
