/*
 * Ties a shop row to its saved unlock flag, its price check and its delivery. Callers either test
 * CanUnLock and then call UnLock, or use TryUnLockItem, which sends a request that ShopMgr checks
 * again before calling UnLock. itemState is a cached value that changes only in Refresh.
 */
#include "engage/shop/ShopItemInfo.h"

#include <string>

#include "base/Log.h"
#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/shop/ShopMgr.h"
#include "frame/AcNumMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefShop.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

namespace {
std::string UnlockKey(const RefShop* row) {
    return "UnLockItemId" + std::to_string(row->ItemId);
}
}  // namespace

ShopItemInfo::ShopItemInfo(const RefShop* row) : refShop(row) {
    Refresh();
}

void ShopItemInfo::Refresh() {
    itemState =
        LocalSave::GetBool(UnlockKey(refShop), false) ? ShopItemState::CanUse : ShopItemState::Lock;
    // Being in use overrides the saved flag. UseItemId reads only the local save, so this works
    // even while ShopMgr is still building its items.
    if (ShopMgr::Instance().UseItemId() == refShop->ItemId) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
    const CurrencyMgr& currency = CurrencyMgr::Instance();
    switch (refShop->UnLockType) {
        case UnLockType::None:
            return true;
        case UnLockType::Gold:
            // Only a threshold: UnLock deducts diamonds and leaves gold untouched.
            return currency.Gold() >= static_cast<double>(refShop->Param);
        // The game keeps no task records, so no task is ever complete.
        case UnLockType::Task:
            return false;
        case UnLockType::Diamond:
            return currency.Diamond() >= static_cast<double>(refShop->Param);
    }
    // Reached only by a value outside the four cases, which is logged and refused.
    base::Log::Error("not define type:" + base::EnumName(refShop->UnLockType));
    return false;
}

void ShopItemInfo::UnLock() {
    if (refShop->UnLockType == UnLockType::Diamond)
        CurrencyMgr::Instance().AddDiamond(-refShop->Param);
    switch (refShop->ItemType) {
        case ItemType::TimeWarp: {
            SoundMgr::Instance().PlaySound("cost");
            // Uses the income at the moment of purchase: 200 per second with a Value of 3600 pays
            // 720000.
            const double cash = FactoryMgr::Instance().secondIncome * refShop->Value;
            CurrencyMgr::Instance().AddCoin(cash);
            MsgTipWindow::ShowTip("Get {0} Cash!", {AcNumMgr::Instance().ACNum(cash, false, 3)});
            break;
        }
        case ItemType::Boost:
            SoundMgr::Instance().PlaySound("up");
            BoostMgr::Instance().AddBoost(refShop->Value, true, true);
            MsgTipWindow::ShowTip("Get {0} Boost!", {base::Tr("shop", refShop->Desc)});

            break;
        default:
            // Types other than the two consumables are unlocked for good: the flag is saved first
            // because Refresh reads it back.
            LocalSave::SetBool(UnlockKey(refShop), true);
            Refresh();
            break;
    }
    // Consumables leave itemState unchanged, and the message does not say which item was unlocked.
    Send::SendMsg(SendType::UnLockItemSuccess, itemState);
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
    if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
    if (!CanUnLock()) return UnLockItemResult::Fail;
    // Success means that the request was sent, not that the item has been delivered.
    Send::SendMsg(SendType::TryUnLockItem, refShop->ItemId);
    return UnLockItemResult::Success;
}
