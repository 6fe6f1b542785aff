#pragma once
// One ad-removal card ("plane/noads" or "plane/noadsplus"): its price on the buy button
// ("BG/btnBuy/txtCount"); once owned the button gives way to a tick ("BG/imgOwned").
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class IAPData;

class NoAdsView : public engine::Behaviour {
  public:
    // The product shown, by id (the purchase manager's list may be rebuilt).
    std::string productId;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Node* imgOwned = nullptr;

    // Finds the controls and hooks the button (once; they live with the card).
    void InitCtrl();
    void SetData(const IAPData* data, bool owned);
    void OnBuyClick();
};
