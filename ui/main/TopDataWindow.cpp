/*
 * Keeps the currency bar current and lets one close button serve whatever is on top. Currency
 * messages redraw the amounts, and ShowTopClose and ShowFarm decide whether the close or the
 * settings button is visible. The close button acts on shared state: closeWindowName, the window
 * to close, takes precedence over isFarm, which leads back from the farm. Coin flights requested
 * over the bus are aimed at this bar's icons.
 */
#include "ui/main/TopDataWindow.h"

#include <glm/glm.hpp>

#include "base/Log.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/CurrencyType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "ui/scene/GainCoinCtrl.h"
#include "ui/settings/SoundMgr.h"

void TopDataWindow::InitCtrl() {
    txtCurrency = Ctrl<engine::Text>("Root/up/BG/Coin/Text");
    txtDiamond = Ctrl<engine::Text>("Root/up/BG/Diamond/Text");
    imgCoin = Ctrl<engine::UIImage>("Root/up/BG/Coin/imgIcon");
    imgDiamond = Ctrl<engine::UIImage>("Root/up/BG/Diamond/imgIcon");
    btnAddMoney = Ctrl<engine::Button>("Root/up/BG/Coin/BtnAdd");
    btnAddDiamond = Ctrl<engine::Button>("Root/up/BG/Diamond/BtnAdd");
    btnClose = Ctrl<engine::Button>("Root/up/btnClose");
    btnSetting = Ctrl<engine::Button>("Root/up/btnSetting");
    // The settings button holds this place until a window or the farm asks for a way back.
    SetVisible(btnClose, false);
}

void TopDataWindow::SetVisible(engine::Button* b, bool visible) const {
    if (b && b->node()->activeSelf() != visible) b->node()->SetActive(visible);
}

void TopDataWindow::OnPreOpen() {
    RefreshCurrency();
}

// Gold and diamonds share one handler, registered once per message type. ClearMsg mirrors this
// list and has to change with it.
void TopDataWindow::InitMsg() {
    Send::Listen<&TopDataWindow::CurrencyChange>(SendType::GoldChange, this);
    Send::Listen<&TopDataWindow::CurrencyChange>(SendType::DiamondChange, this);
    Send::Listen<&TopDataWindow::ShowTopClose>(SendType::ShowTopClose, this);
    Send::Listen<&TopDataWindow::ShowFlyCoin>(SendType::ShowFlyCoin, this);
    Send::Listen<&TopDataWindow::ShowFarm>(SendType::ShowFarm, this);
    if (btnAddMoney) btnAddMoney->onClick.AddListener(this, &TopDataWindow::OnMoneyClick);
    if (btnAddDiamond) btnAddDiamond->onClick.AddListener(this, &TopDataWindow::OnDiamondClick);
    if (btnClose) btnClose->onClick.AddListener(this, &TopDataWindow::OnCloseClick);
    if (btnSetting) btnSetting->onClick.AddListener(this, &TopDataWindow::OnSettingClick);
}

void TopDataWindow::ClearMsg() {
    Send::Unlisten<&TopDataWindow::CurrencyChange>(SendType::GoldChange, this);
    Send::Unlisten<&TopDataWindow::CurrencyChange>(SendType::DiamondChange, this);
    Send::Unlisten<&TopDataWindow::ShowTopClose>(SendType::ShowTopClose, this);
    Send::Unlisten<&TopDataWindow::ShowFlyCoin>(SendType::ShowFlyCoin, this);
    Send::Unlisten<&TopDataWindow::ShowFarm>(SendType::ShowFarm, this);
    if (btnAddMoney) btnAddMoney->onClick.RemoveListener(this, &TopDataWindow::OnMoneyClick);
    if (btnAddDiamond) btnAddDiamond->onClick.RemoveListener(this, &TopDataWindow::OnDiamondClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &TopDataWindow::OnCloseClick);
    if (btnSetting) btnSetting->onClick.RemoveListener(this, &TopDataWindow::OnSettingClick);
}

void TopDataWindow::RefreshCurrency() {
    const CurrencyMgr& c = CurrencyMgr::Instance();
    if (txtCurrency) txtCurrency->text = AcNumMgr::Instance().ACNum(c.Gold(), false, 3);
    if (txtDiamond) txtDiamond->text = AcNumMgr::Instance().ACNum(c.Diamond(), false, 3);
}

void TopDataWindow::OnMoneyClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void TopDataWindow::OnDiamondClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void TopDataWindow::OnSettingClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("SettingWindow");
}

// Closes one layer per click. With "ShopWindow" stored while the farm is showing, the first click
// closes the shop and leaves the close button up, and the second finds no name and sends ShowFarm
// false, which brings the settings button back.
void TopDataWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    if (closeWindowName.empty()) {
        if (isFarm) Send::SendMsg(SendType::ShowFarm, false);
        return;
    }
    // The name is copied and cleared before closing, so a ShowTopClose sent while the window
    // closes can store a new name without it being wiped afterwards.
    const std::string name = closeWindowName;
    closeWindowName.clear();
    WindowMgr::Instance().CloseWindow(name);
    SetVisible(btnClose, isFarm);
    SetVisible(btnSetting, !isFarm);
}

// Holds a single name; a later message replaces the earlier one.
void TopDataWindow::ShowTopClose(const MsgArgs& objs) {
    closeWindowName = MsgArg<std::string>(objs, 0);
    SetVisible(btnClose, true);
    SetVisible(btnSetting, false);
}

// Handles both directions: true comes from the main window's farm button, false from this window's
// own close button.
void TopDataWindow::ShowFarm(const MsgArgs& objs) {
    isFarm = MsgArg<bool>(objs, 0);
    SetVisible(btnClose, isFarm);
    SetVisible(btnSetting, !isFarm);
}

void TopDataWindow::ShowFlyCoin(const MsgArgs& objs) {
    // Checked up front because arguments 0 to 2 are read below.
    if (objs.size() < 3) {
        base::Log::Error("ShowFlyCoin needs [CurrencyType, glm::vec3 start, int count]");
        return;
    }
    const CurrencyType type = MsgArg<CurrencyType>(objs, 0);
    // The start is a UI world position; a sender with a flat point may pass a glm::vec2.
    glm::vec3 start(0.0f);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the two
    // types can be tried in turn. If neither fits, the flight starts at the origin.
    if (const auto* v3 = std::any_cast<glm::vec3>(&objs[1]))
        start = *v3;
    else if (const auto* v2 = std::any_cast<glm::vec2>(&objs[1]))
        start = glm::vec3(*v2, 0.0f);
    const int count = MsgArg<int>(objs, 2);
    glm::vec3 target(0.0f);
    std::string icon = "coin_02";
    // A currency other than these two, or a missing icon, keeps the defaults: the origin as target
    // and the coin sprite.
    if (type == CurrencyType::Cash && imgCoin) {
        target = imgCoin->node()->position();
    } else if (type == CurrencyType::Diamond && imgDiamond) {
        target = imgDiamond->node()->position();
        icon = "diamond_11";
    }
    GainCoinCtrl::Instance().ShowFlyEffect(0, start, target, count, icon);
}
