/*
 * Offers one flying reward in exchange for a rewarded ad and grants it when the ad reports
 * success. OpenWindow stores the kind and the amount on the window, OnPreOpen turns them into
 * texts, an icon and the matching button, and a tap goes through OnADClick to SuccessAD, which
 * grants the reward and closes the window. curType steers the look, the ad type and the grant
 * alike, so it has to be set before the window opens.
 */
#include "progression/boosts/FlyRewardWindow.h"

#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/settings/SoundMgr.h"

// The looks are built on the first call and live until the program ends, so the returned reference
// stays valid. They hold message ids, which OnPreOpen translates on each run. Coin leaves the
// switch by break, so a value outside the enum would also get the cash look.
const FlyRewardWindow::Look& FlyRewardWindow::LookOf(FlyRewardType type) {
    static const Look coin{base::MsgId("Free Cash"), "", "coin_34", ADType::FlyCoin};
    static const Look autoCollect{base::MsgId("Auto Collect"),
                                  base::MsgId("Every factory collects by itself for 10 minutes!"),
                                  "Bonus_5B", ADType::FlyAutoCollect};
    static const Look boost{base::MsgId("Boost"),
                            base::MsgId("Your production runs faster for 5 minutes!"), "energy",
                            ADType::FlyBoost};
    switch (type) {
        case FlyRewardType::AutoCollect:
            return autoCollect;
        case FlyRewardType::Boost:
            return boost;
        case FlyRewardType::Coin:
            break;
    }
    return coin;
}

// The values go in before WindowMgr opens the window because OnPreOpen reads them. The amount
// matters for Coin only.
void FlyRewardWindow::OpenWindow(FlyRewardType type, double reward) {
    if (FlyRewardWindow* win = Instance()) {
        win->curType = type;
        win->reward = reward;
    }
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
    txtTitle = Ctrl<engine::Text>("Root/BG/Title/Text");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
    imgIcon = Ctrl<engine::UIImage>("Root/BG/imgIcon");
    txtCount = Ctrl<engine::Text>("Root/BG/txtCount");
    btnCollect = Ctrl<engine::Button>("Root/BG/btnCollect");
    btnBoost = Ctrl<engine::Button>("Root/BG/btnBoost");
    btnAutoCollect = Ctrl<engine::Button>("Root/BG/btnAutoCollect");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    const std::pair<const char*, ADType> icons[] = {
        {"Root/BG/btnCollect/layout/icon", ADType::FlyCoin},
        {"Root/BG/btnBoost/layout/icon", ADType::FlyBoost},
        {"Root/BG/btnAutoCollect/layout/icon", ADType::FlyAutoCollect}};
    // A path without a node is skipped, so a layout lacking one of the buttons still works.
    for (const auto& [path, type] : icons)
        if (engine::Node* n = CtrlNode(path)) ADIconProxy::Attach(*n, type);
}

// RefreshTexts runs this too, so it only redraws from curType and reward. The display event is
// sent from OnOpen instead, which keeps a text refresh from reporting it again.
void FlyRewardWindow::OnPreOpen() {
    const Look& look = LookOf(curType);
    if (txtTitle) txtTitle->text = base::Tr(look.title);
    if (txtDesc) {
        txtDesc->text = *look.desc ? base::Tr(look.desc) : std::string();

        txtDesc->node()->SetActive(*look.desc != '\0');
    }
    if (imgIcon)
        if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", look.icon))
            imgIcon->SetSprite(s);
    if (txtCount) {
        const bool coin = curType == FlyRewardType::Coin;
        txtCount->node()->SetActive(coin);
        if (coin) txtCount->text = AcNumMgr::Instance().ACNum(reward, false, 3);
    }
    // The three buttons share OnADClick, which goes by curType and not by the button pressed;
    // showing just the matching one keeps the two in step.
    if (btnCollect) btnCollect->node()->SetActive(curType == FlyRewardType::Coin);
    if (btnBoost) btnBoost->node()->SetActive(curType == FlyRewardType::Boost);
    if (btnAutoCollect) btnAutoCollect->node()->SetActive(curType == FlyRewardType::AutoCollect);
}

void FlyRewardWindow::OnOpen() {
    engine::Analytics::Get().DesignEvent(
        "ad_" + std::string(base::EnumName(LookOf(curType).adType)) + "_BtnDisplay");
}

void FlyRewardWindow::InitMsg() {
    for (engine::Button* b : {btnCollect, btnBoost, btnAutoCollect})
        if (b) b->onClick.AddListener(this, &FlyRewardWindow::OnADClick);
    if (btnClose) btnClose->onClick.AddListener(this, &FlyRewardWindow::OnCloseClick);
}

void FlyRewardWindow::ClearMsg() {
    // Has to mirror InitMsg: a listener left out here would stay attached to its button.
    for (engine::Button* b : {btnCollect, btnBoost, btnAutoCollect})
        if (b) b->onClick.RemoveListener(this, &FlyRewardWindow::OnADClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &FlyRewardWindow::OnCloseClick);
}

void FlyRewardWindow::OnADClick() {
    Kel::KelAdManager::Instance().ShowReward(
        LookOf(curType).adType,
        [] {
            // The callback captures nothing and asks for the window again, so if there is none
            // when the ad ends, nothing is called through a stale pointer.
            if (FlyRewardWindow* w = Instance()) w->SuccessAD();
        },
        nullptr);
}

void FlyRewardWindow::SuccessAD() {
    SoundMgr::Instance().PlaySound("up");
    // Only cash is paid out here. The other two kinds just send a message that carries no
    // duration, and whoever listens starts the effect.
    switch (curType) {
        case FlyRewardType::Coin:
            CurrencyMgr::Instance().AddCoin(reward);
            break;
        case FlyRewardType::AutoCollect:
            Send::SendMsg(SendType::OpenAutoCollect);
            break;
        case FlyRewardType::Boost:
            Send::SendMsg(SendType::OpenBoost);
            break;
    }
    CloseWindow();
}

void FlyRewardWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
