/*
 * Gives shop cards their control lookup, showing and hiding, and setters for text and icon. A
 * control that InitCtrl does not find stays null, and the setters then skip it.
 */
#include "engage/shop/GroupItemView.h"

#include "base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "refdata/LocalAssetMgr.h"

namespace {
template <typename C>
C* Find(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<C>() : nullptr;
}
}  // namespace

void GroupItemView::InitCtrl() {
    txtTitle = Find<engine::Text>(node(), "BG/txtCount");
    imgIcon = Find<engine::UIImage>(node(), "BG/bg/icon (1)");
    txtMul = Find<engine::Text>(node(), "BG/bg/txtMul");
    btnBuy = Find<engine::Button>(node(), "BG/btnBuy");
    txtPrice = Find<engine::Text>(node(), "BG/btnBuy/txtCount");
    // txtMul is left out of the check, so a card template without that label logs nothing.
    if (!txtTitle || !imgIcon || !btnBuy || !txtPrice)
        base::Log::Error("GroupItemView: a control is missing under " + node()->Path());
    // OnBuyClick is virtual, so the press reaches the derived card's override.
    if (btnBuy) btnBuy->onClick.AddListener(this, &GroupItemView::OnBuyClick);
}

void GroupItemView::Show() const {
    if (!node()->activeSelf()) node()->SetActive(true);
}

void GroupItemView::Hide() const {
    if (node()->activeSelf()) node()->SetActive(false);
}

void GroupItemView::SetIcon(const std::string& sprite) const {
    if (!imgIcon) return;
    // A sprite that fails to load leaves the current picture in place.
    if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", sprite))
        imgIcon->SetSprite(s);
}

void GroupItemView::SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
