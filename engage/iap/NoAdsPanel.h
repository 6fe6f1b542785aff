#pragma once
// The shop's ad-removal group: "noads" (pop-up ads) and "noadsplus" (pop-up ads and most
// reward ads). The whole group goes once the larger removal is owned; an owned product
// shows a tick instead of its buy button.
#include "engine/scene/Component.h"

class NoAdsView;

class NoAdsPanel : public engine::Behaviour {
  public:
    NoAdsView* noAdsView = nullptr;
    NoAdsView* noAdsPlusView = nullptr;

    // Finds the two cards (once, when the window is made).
    void Init();
    void Refresh();
};
