/*
 * Draws one wheel segment on an existing child node. The constructor finds the icon and text,
 * SetData turns the segment and fills it, and Clear hides it until the next SetData. Neither the
 * node nor the row passed in may be null.
 */
#include "engage/spin/SpinView.h"

#include "base/NetFormat.h"
#include "engage/spin/SpinInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefSpin.h"

SpinView::SpinView(engine::Node* segment) : go(segment) {
    if (engine::Node* n = go->Find("Image")) imgIcon = n->GetComponent<engine::UIImage>();
    if (engine::Node* n = go->Find("Text")) txtCount = n->GetComponent<engine::Text>();
}

void SpinView::SetData(const SpinInfo* info, float _angle) {
    spinInfo = info;
    angle = _angle;
    go->SetLocalEulerAngles({0.0f, 0.0f, angle});
    const char* icon = nullptr;
    switch (info->refSpin->RewardType) {
        case RewardType::Coin:
            icon = "coin_02";
            if (txtCount)
                txtCount->text = AcNumMgr::Instance().ACNum(info->GetRewardValue(), false, 3);
            break;
        case RewardType::Diamond:
            icon = "diamond_11";
            if (txtCount) txtCount->text = base::ToText(info->GetRewardValue());
            break;
        // An Item row changes neither picture nor amount.
        case RewardType::Item:
            break;
    }
    if (icon && imgIcon)
        if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", icon))
            imgIcon->SetSprite(s);
    go->SetActive(true);
}

// spinInfo keeps its row here, so SpinWindow also checks that the node is active before it matches
// an index.
void SpinView::Clear() {
    go->SetActive(false);
}
