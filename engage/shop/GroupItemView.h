#pragma once
// One card of a shop group: its title ("BG/txtCount"), icon ("BG/bg/icon (1)"), multiplier
// label ("BG/bg/txtMul"), buy button ("BG/btnBuy") and price ("BG/btnBuy/txtCount"). The
// groups' own cards fill them in and decide what a press buys.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine

class GroupItemView : public engine::Behaviour {
  public:
    engine::Text* txtTitle = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtMul = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Text* txtPrice = nullptr;

    // Finds the controls and hooks the buy button (once, when the card is made; the button
    // lives and dies with the card).
    virtual void InitCtrl();
    // Writes the card from its data.
    virtual void Refresh() {}
    // Setting data shows the card.
    void Show() const;
    void Hide() const;

    virtual void OnBuyClick() {}

  protected:
    void SetIcon(const std::string& sprite) const;
    static void SetText(engine::Text* text, const std::string& value);
};
