/*
 * Prepares a shop group and makes its cards. Init must run before the first RefreshList, since
 * InstantiateItem needs both the grid and the template and returns null without them.
 */
#include "engage/shop/ShopGroupView.h"

#include "base/Log.h"
#include "engage/shop/GroupItemView.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

void ShopGroupView::Init() {
    engine::Node* title = node()->Find("title/Text");
    txtTitle = title ? title->GetComponent<engine::Text>() : nullptr;
    plane = node()->Find("plane");
    if (!plane) base::Log::Error("ShopGroupView: no plane under " + node()->Path());
    itemTemplate_ = engine::Assets::LoadTemplate(ItemTemplate());
    if (!itemTemplate_) base::Log::Error("ShopGroupView: no card template " + ItemTemplate());
}

engine::Node* ShopGroupView::InstantiateItem() const {
    if (!plane || !itemTemplate_) return nullptr;
    engine::Node* n = engine::Instantiate(*itemTemplate_, plane);
    // The card joins viewList only after this, so the size is its own index: item0, then item1.
    n->SetName("item" + std::to_string(viewList.size()));
    return n;
}

// With five cards made and a list of three, cards 3 and 4 are hidden and kept for a longer list.
void ShopGroupView::HideFrom(size_t count) const {
    for (size_t i = count; i < viewList.size(); ++i) viewList[i]->Hide();
}
