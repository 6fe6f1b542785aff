#pragma once
// One dimming mask of the window manager's pool: a full-screen panel lent to a masked
// window while it is open and placed directly behind it in the same layer.
#include "engine/scene/Component.h"

enum class UIMaskState { None = 0, Use = 1 };

class MaskItemView {
  public:
    explicit MaskItemView(engine::Node* itemGO) : ItemGO(itemGO) {}

    engine::Node* ItemGO = nullptr;
    UIMaskState State = UIMaskState::None;

    // Puts the mask behind the window root winTR (same parent, sibling just before it).
    void SetData(engine::Node* winTR);
    // Frees the mask; it stays where it is, hidden, until lent again.
    void ClearData();
};
