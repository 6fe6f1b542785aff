/*
 * Shows one manager's icon and passes a press on to the detail window. Show stores the manager
 * that OnClick later hands to the OpenDetail hook, so the CEOInfo has to stay alive as long as the
 * entry can be pressed.
 */
#include "progression/managers/CEOPanelBtnView.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "progression/managers/CEOInfo.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SoundMgr.h"

// Returned by reference so that CEOUpgradeWindow::Install can assign it; the function-local static
// is built on the first call, whatever the start-up order.
std::function<void(CEOInfo&)>& CEOPanelBtnView::OpenDetail() {
    static std::function<void(CEOInfo&)> hook;
    return hook;
}

void CEOPanelBtnView::InitCtrl() {
    btn = node()->GetComponent<engine::Button>();
    if (engine::Node* n = node()->Find("Icon")) imgIcon = n->GetComponent<engine::UIImage>();
    if (btn) btn->onClick.AddListener(this, &CEOPanelBtnView::OnClick);
}

void CEOPanelBtnView::Show(CEOInfo& info) {
    ceoInfo = &info;
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", info.GetCEOIcon());
            s && s != imgIcon->sprite)
            imgIcon->SetSprite(s);
    node()->SetActive(true);
}

void CEOPanelBtnView::OnClick() {
    if (!ceoInfo) return;
    SoundMgr::Instance().PlaySound("click");
    if (OpenDetail())
        OpenDetail()(*ceoInfo);
    else
        WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
}
