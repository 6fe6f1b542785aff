/*
 * Sells the products of a fixed table through the platform store and grants what was bought. Init
 * hands the table's ids to the store, and OnInitialized keeps the controller and extensions that
 * Purchase and RestorePurchase rely on; before that, both only report failure. The store answers a
 * purchase through ProcessPurchase, OnPurchaseFailed or OnDeferred, and the outcome goes out as
 * Send messages, so the interface never talks to the store directly.
 */
#include "engage/iap/IAPManager.h"

#include "base/EnumText.h"
#include "base/Log.h"
#include "base/NetFormat.h"
#include "economy/currency/CurrencyMgr.h"
#include "engage/KelAdManager.h"
#include "engine/services/Analytics.h"
#include "frame/Send.h"

namespace {
using Store = engine::PurchaseStore;
using Kind = Store::ProductType;

// The ids must match those known to the store, and GetData finds the reward by the same id. The
// prices are only texts to show until the store supplies its own; the amount charged does not come
// from here.
std::vector<IAPData> ProductTable() {
    return {
        {"iap1", Kind::Consumable, "$1.99", IAPRewardType::Diamond, 200, "diamond_13"},
        {"iap2", Kind::Consumable, "$4.99", IAPRewardType::Diamond, 550, "diamond_14"},
        {"iap3", Kind::Consumable, "$9.99 ", IAPRewardType::Diamond, 1150, "diamond_15"},
        {"iap4", Kind::Consumable, "$19.99", IAPRewardType::Diamond, 2400, "diamond_16"},
        {"iap5", Kind::Consumable, "$49.99 ", IAPRewardType::Diamond, 6000, "diamond_17"},
        {"iap6", Kind::Consumable, "$99.99 ", IAPRewardType::Diamond, 13000, "diamond_18"},
        {"noads", Kind::NonConsumable, "$4.99", IAPRewardType::NoAds, 1, "ads06"},
        {"noadsplus", Kind::NonConsumable, "$9.99", IAPRewardType::NoAdsPlus, 1, "ads06"},
    };
}
}  // namespace

void IAPManager::Init() {
    IAPList = ProductTable();
    std::vector<Store::ProductDefinition> products;
    for (const IAPData& data : IAPList) products.push_back({data.id, data.productType});
    // Set before the store is called, because its answer may arrive during the call and clears the
    // flag; set afterwards, it could stay true and block CheckInit.
    inIniting = true;
    Store::Get().Initialize(this, std::move(products));
}

void IAPManager::CheckInit() {
    // Allows one more attempt after a failed start. A running or finished initialization needs
    // none, and checkIAPInit, set below, turns later calls away.
    if (checkIAPInit || IsInitialized() || inIniting) return;
    checkIAPInit = true;
    Init();
}

// The pointer leads into IAPList, so it must not be kept across another Init, which replaces the
// list. An unknown id gives null.
const IAPData* IAPManager::GetData(const std::string& productId) const {
    for (const IAPData& data : IAPList)
        if (data.id == productId) return &data;
    return nullptr;
}

void IAPManager::Purchase(const std::string& productId) {
    base::Log::Info("Purchase:" + productId);
    if (!IsInitialized()) {
        base::Log::Info("Purchase FAIL. Not initialized.");
        // Sent even though the store was never asked, so that a screen waiting for an answer gets
        // one.
        Send::SendMsg(SendType::PurchaseFail, std::string("Not initialized"));
        return;
    }
    m_StoreController->InitiatePurchase(productId);
}

void IAPManager::RestorePurchase() {
    if (!IsInitialized()) {
        base::Log::Info("RestorePurchases FAIL. Not initialized.");
        Send::SendMsg(SendType::PurchaseRestoreResult, false);
        return;
    }
    base::Log::Info("RestorePurchases started ...");
    // The desktop store restores the way the Apple store does; Android would go through
    // the Google Play extension with the same callback.
    m_StoreExtensionProvider->RestoreTransactions([this](bool ok) { OnTransactionsRestored(ok); });
}

void IAPManager::OnInitialized(Store* controller, Store::Extensions* extensions) {
    base::Log::Info("OnInitialized");
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    // A product the store does not know keeps its built-in price text.
    for (IAPData& data : IAPList)
        if (const Store::Product* product = controller->WithID(data.id))
            data.desc = product->localizedPriceString;
    // Sent after the loop, so listeners that redraw find the store's prices in place.
    Send::SendMsg(SendType::RefreshPurchView);
    extensions->SetDeferredPurchaseListener(
        [this](const Store::Product& product) { OnDeferred(product); });
    if (checkIAPInit) base::Log::Warning("【IAPInit】second init success!");
    inIniting = false;
}

void IAPManager::OnInitializeFailed(Store::InitializationFailureReason reason) {
    switch (reason) {
        case Store::InitializationFailureReason::PurchasingUnavailable:
            base::Log::Info("Billing disabled!");
            break;
        case Store::InitializationFailureReason::NoProductsAvailable:
            base::Log::Info("No products available for purchase!");
            break;
        case Store::InitializationFailureReason::AppNotKnown:
            base::Log::Info("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
    // Cleared for every reason, which lets CheckInit try again.
    inIniting = false;
}

// Grants first and reports success last, so listeners to PurchaseSuccess find the diamonds or the
// ad removal already in place. Complete tells the store that the purchase has been handled and
// need not be delivered again.
Store::ProcessingResult IAPManager::ProcessPurchase(const Store::Product& product) {
    const std::string& id = product.definition.id;
    base::Log::Info("Purchase OK: " + id);
    base::Log::Info("Receipt: " + product.receipt);
    const IAPData* data = GetData(id);
    if (!data) {
        // Nothing of ours to grant: the player is told it failed (never "Purchase successful"
        // for a purchase that gave nothing), and the store still gets its transaction closed.
        base::Log::Error("Purchase of an unknown product: " + id);
        Send::SendMsg(SendType::PurchaseFail, id);
        return Store::ProcessingResult::Complete;
    }
    switch (data->rewardType) {
        case IAPRewardType::Diamond:
            base::Log::Info("Try Add Diamond " + base::ToText(data->rewardNum));
            // The amount comes from our table, not from the store: iap1 adds 200.
            CurrencyMgr::Instance().AddDiamond(data->rewardNum);
            break;
        case IAPRewardType::NoAds:
        case IAPRewardType::NoAdsPlus:
            base::Log::Info("Try Remove AD");
            // Either removal stops interstitials; only Plus also skips the rewarded ads that
            // KelAdManager covers.
            Kel::KelAdManager::Instance().RemoveAds(data->rewardType == IAPRewardType::NoAds
                                                        ? RemoveADType::Inter
                                                        : RemoveADType::Plus);
            // Must follow RemoveAds: listeners such as ADIconProxy check the removal again when
            // this arrives.
            Send::SendMsg(SendType::RemoveAd);
            break;
    }
    // The price in cents (the store's price is a decimal: 1.99 must give 199, not 198).
    const int cents = static_cast<int>(base::RoundHalfAway(product.localizedPrice * 100.0));
    engine::Analytics::Get().BusinessEvent(product.isoCurrencyCode, cents,
                                           base::EnumName(data->rewardType), id, "shopwindow");
    Send::SendMsg(SendType::PurchaseSuccess, id);
    return Store::ProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Store::Product& product,
                                  Store::PurchaseFailureReason reason) {
    base::Log::Info("Purchase failed: " + product.definition.id);
    base::Log::Warning("【PurchaseFailed】:" + base::EnumName(reason));
    // The provider is null until OnInitialized has run, so the store's details are logged only
    // when there is one.
    if (m_StoreExtensionProvider) {
        const std::string& code = m_StoreExtensionProvider->LastStoreSpecificPurchaseErrorCode();
        const std::string& message = m_StoreExtensionProvider->LastPurchaseFailureDescription();
        if (!code.empty()) base::Log::Info("Store specific error code: " + code);
        if (!message.empty()) base::Log::Info("Purchase failure description message: " + message);
    }
    Send::SendMsg(SendType::PurchaseFail, product.definition.id);
}

void IAPManager::OnTransactionsRestored(bool ok) {
    base::Log::Info("Transactions restored." + base::ToText(ok));
    Send::SendMsg(SendType::PurchaseRestoreResult, ok);
}

// A deferred purchase still waits for approval, so nothing is granted here; the shop is only asked
// to refresh.
void IAPManager::OnDeferred(const Store::Product& product) {
    base::Log::Info("Purchase deferred: " + product.definition.id);
    Send::SendMsg(SendType::RefreshPurchView);
}
