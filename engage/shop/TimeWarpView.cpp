/*
 * Shows what a time warp would pay at the current income and passes a purchase to its
 * ShopItemInfo. The amount is worked out again when bought, so it follows the income of that
 * moment, not the drawn text.
 */
#include "engage/shop/TimeWarpView.h"

#include <algorithm>
#include <string>

#include "base/Translations.h"
#include "economy/currency/CurrencyType.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/shop/ShopItemInfo.h"
#include "engine/scene/Node.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "refdata/RefShop.h"
#include "ui/framework/MsgTipWindow.h"

void TimeWarpView::SetData(ShopItemInfo* info, int icon) {
    itemInfo = info;
    // Places past the third reuse the last picture: a fifth card gets 3.
    iconIndex = std::clamp(icon, 1, 3);
    Show();
    Refresh();
}

void TimeWarpView::Refresh() {
    if (!itemInfo) return;
    const RefShop& row = *itemInfo->refShop;
    const double cash = FactoryMgr::Instance().secondIncome * row.Value;
    SetText(txtTitle, AcNumMgr::Instance().ACNum(cash, false, 3));
    SetText(txtMul, base::Tr("shop", row.Desc));
    SetText(txtPrice, std::to_string(row.Param));
    SetIcon("timewarp_" + std::to_string(iconIndex));
}

void TimeWarpView::OnBuyClick() {
    if (!itemInfo) return;
    if (itemInfo->CanUnLock()) {
        // UnLock pays the cash itself; the message that follows only carries the currency, start
        // position and count for the flying coins.
        itemInfo->UnLock();
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, node()->position(), 20);
    } else if (itemInfo->refShop->UnLockType == UnLockType::Diamond) {
        MsgTipWindow::ShowTip("Not enough diamonds");
    }
}
