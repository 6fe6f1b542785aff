#pragma once
// Real-money purchases: the eight products, the connection to the purchase store, granting
// what was bought (diamonds, ad removal), restoring owned products, and the bus messages the
// wait window reports: PurchaseSuccess [id], PurchaseFail [id or "Not initialized"],
// PurchaseRestoreResult [bool], RefreshPurchView, RemoveAd.
//
//     IAPManager::Instance().Purchase("iap1");    // later: PurchaseSuccess ["iap1"]
#include <string>
#include <vector>

#include "engage/iap/IAPData.h"
#include "engine/services/PurchaseStore.h"
#include "frame/Singleton.h"

class IAPManager : public Singleton<IAPManager>, public engine::PurchaseStore::Listener {
  public:
    using Store = engine::PurchaseStore;

    // The products in shop order; rebuilt by every Init.
    std::vector<IAPData> IAPList;
    // A second initialisation was already attempted.
    bool checkIAPInit = false;
    // An initialisation is running.
    bool inIniting = false;

    // Once per launch when play starts: connects to the store with every product.
    void Init();
    // Each time the shop opens: one more attempt per launch if the store is not ready.
    void CheckInit();
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    void Purchase(const std::string& productId);
    void RestorePurchase();
    const IAPData* GetData(const std::string& productId) const;

    // The store's answers.
    void OnInitialized(Store* controller, Store::Extensions* extensions) override;
    void OnInitializeFailed(Store::InitializationFailureReason reason) override;
    Store::ProcessingResult ProcessPurchase(const Store::Product& product) override;
    void OnPurchaseFailed(const Store::Product& product,
                          Store::PurchaseFailureReason reason) override;
    void OnTransactionsRestored(bool ok);
    void OnDeferred(const Store::Product& product);

  private:
    Store* m_StoreController = nullptr;
    Store::Extensions* m_StoreExtensionProvider = nullptr;
};
