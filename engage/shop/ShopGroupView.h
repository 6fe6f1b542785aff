#pragma once
// One group of the shop window: a title ("title/Text") over a grid of cards ("plane"). The
// cards are made from the group's card template as the source list needs them and reused
// after that; cards beyond the list are hidden. Each group class names its source and card.
//
//     group->Init();            // once, when the window is made
//     group->RefreshList();     // whenever what it shows may have changed
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
struct Template;
}  // namespace engine
class GroupItemView;

class ShopGroupView : public engine::Behaviour {
  public:
    engine::Text* txtTitle = nullptr;
    // Where the cards go.
    engine::Node* plane = nullptr;
    std::vector<GroupItemView*> viewList;

    // Finds the title and the grid and loads the card template.
    virtual void Init();
    virtual void RefreshList() = 0;

  protected:
    // The card template ("Prefab/ui/…"); a group with another card overrides it.
    virtual std::string ItemTemplate() const { return "Prefab/ui/GroupItemView"; }
    // A fresh card under the grid, named "item<i>", with its view of type V.
    virtual GroupItemView* CreateView() = 0;
    template <typename V>
    V* MakeView();
    // The i-th card, made when missing.
    template <typename V>
    V* ViewAt(size_t i) {
        while (viewList.size() <= i) {
            GroupItemView* made = CreateView();
            if (!made) return nullptr;
            viewList.push_back(made);
        }
        return static_cast<V*>(viewList[i]);
    }
    // Hides the cards from `count` on.
    void HideFrom(size_t count) const;

  private:
    engine::Node* InstantiateItem() const;
    const engine::Template* itemTemplate_ = nullptr;
};

template <typename V>
V* ShopGroupView::MakeView() {
    engine::Node* n = InstantiateItem();
    if (!n) return nullptr;
    V* view = n->template AddComponent<V>();
    view->InitCtrl();
    return view;
}
