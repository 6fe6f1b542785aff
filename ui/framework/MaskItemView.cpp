#include "ui/framework/MaskItemView.h"

void MaskItemView::SetData(engine::Node* winTR) {
    if (!ItemGO || !winTR) return;
    ItemGO->SetLayerRecursive(winTR->layer());
    ItemGO->SetName("Mask");
    ItemGO->SetParent(winTR->parent(), false);
    // Directly behind the window: whatever sat between them stays in front of the mask.
    const int i = winTR->GetSiblingIndex();
    const int m = ItemGO->GetSiblingIndex();
    ItemGO->SetSiblingIndex(m < i ? i - 1 : i);
    State = UIMaskState::Use;
    ItemGO->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (ItemGO) ItemGO->SetActive(false);
}
