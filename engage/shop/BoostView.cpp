/*
 * Draws a card from its shop row, whose Value picks the boost that supplies multiplier and icon,
 * and whose Param is the price. A press goes to the ShopItemInfo, which takes the payment and
 * starts the boost.
 */
#include "engage/shop/BoostView.h"

#include <string>

#include "base/NetFormat.h"
#include "base/Translations.h"
#include "engage/shop/ShopItemInfo.h"
#include "progression/boosts/BoostInfo.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefShop.h"
#include "ui/framework/MsgTipWindow.h"

void BoostView::SetData(ShopItemInfo* info) {
    itemInfo = info;
    Show();
    Refresh();
}

std::string BoostView::MulText(int boostIndex) {
    const BoostInfo* boost = BoostMgr::Instance().GetInfo(boostIndex);
    if (!boost) return "";
    return "x" + base::ToText(boost->refBoost->Multiple);
}

void BoostView::Refresh() {
    if (!itemInfo) return;
    const RefShop& row = *itemInfo->refShop;
    SetText(txtTitle, base::Tr("shop", row.Desc));
    SetText(txtMul, MulText(row.Value));
    SetText(txtPrice, std::to_string(row.Param));
    // Without a boost row the icon stays as it was, while the multiplier label becomes empty.
    if (const BoostInfo* boost = BoostMgr::Instance().GetInfo(row.Value))
        SetIcon(boost->refBoost->IconStr);
}

void BoostView::OnBuyClick() {
    if (!itemInfo) return;
    // UnLock does not check the balance itself, so this test must come first.
    if (itemInfo->CanUnLock())
        itemInfo->UnLock();
    else if (itemInfo->refShop->UnLockType == UnLockType::Diamond)
        MsgTipWindow::ShowTip("Not enough diamonds");
}
