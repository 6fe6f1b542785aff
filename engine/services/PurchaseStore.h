#pragma once
// The in-app purchase service, as a local substitute: a store catalogue of the game's eight
// products with localised price strings and currency codes, an initialisation that succeeds
// or fails, purchases that complete, fail or are deferred, and a restore of the owned
// non-consumables (kept in store_purchases.json in the data directory). Like a real store
// it answers later: every answer is queued and delivered at the start of a later frame, on
// the main thread.
//
//     store.Initialize(listener, {{"iap1", ProductType::Consumable}, ...});
//     ... frames later: listener->OnInitialized(&store, &store.extensions())
//     store.InitiatePurchase("iap1");
//     ... frames later: listener->ProcessPurchase(product) or OnPurchaseFailed(product, reason)
//
// Tests and the script driver choose with SetOutcome ("store complete" / "fail" / "defer")
// and SetAvailable(false) ("store unavailable": initialisation and purchases fail).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumText.h"
#include "engine/services/AnswerQueue.h"

namespace engine {

class PurchaseStore {
  public:
    enum class ProductType { Consumable = 0, NonConsumable = 1 };
    enum class InitializationFailureReason {
        PurchasingUnavailable = 0,
        NoProductsAvailable = 1,
        AppNotKnown = 2
    };
    enum class PurchaseFailureReason {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7,
    };
    enum class ProcessingResult { Complete = 0, Pending = 1 };
    enum class Outcome { Complete = 0, Fail = 1, Defer = 2 };

    struct ProductDefinition {
        std::string id;
        ProductType type = ProductType::Consumable;
    };
    struct Product {
        ProductDefinition definition;
        std::string localizedTitle;
        std::string localizedPriceString;  // "$1.99"
        std::string isoCurrencyCode;       // "USD"
        double localizedPrice = 0.0;       // 1.99
        bool availableToPurchase = false;
        // Set while the product is handed to ProcessPurchase.
        std::string receipt;
        std::string transactionID;
    };

    // The store-specific side: restore, deferred purchases, the last failure's details.
    class Extensions {
      public:
        // Hands every owned non-consumable to ProcessPurchase, then calls done(success).
        void RestoreTransactions(std::function<void(bool)> done);
        void SetDeferredPurchaseListener(std::function<void(const Product&)> listener);
        // Details of the last failed purchase ("" when none).
        const std::string& LastStoreSpecificPurchaseErrorCode() const { return errorCode_; }
        const std::string& LastPurchaseFailureDescription() const { return failureMessage_; }

      private:
        friend class PurchaseStore;
        explicit Extensions(PurchaseStore& store) : store_(store) {}
        PurchaseStore& store_;
        std::function<void(const Product&)> deferred_;
        std::string errorCode_;
        std::string failureMessage_;
    };

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnInitialized(PurchaseStore* controller, Extensions* extensions) = 0;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    };

    static PurchaseStore& Get();
    // Gone at the next Get (tests; the engine teardown drops it as well).
    static void Reset();

    // Reads the owned products from <dataDir>/store_purchases.json; without a data
    // directory ownership lives in memory only.
    void Open(const std::string& dataDir);

    // --- the game's side ---------------------------------------------------------------
    // Starts the initialisation; the answer goes to `listener`. The listener must outlive
    // the answers (the game's purchase manager lives for the whole run).
    void Initialize(Listener* listener, std::vector<ProductDefinition> products);
    bool initialized() const { return initialized_; }
    // Products of the last successful initialisation, in the order asked for.
    const std::vector<Product>& all() const { return products_; }
    const Product* WithID(std::string_view id) const;
    void InitiatePurchase(const std::string& productId);
    // Completes a purchase that ProcessPurchase left pending.
    void ConfirmPendingPurchase(const std::string& productId);
    Extensions& extensions() { return extensions_; }

    // --- control (tests, the script driver) ----------------------------------------------
    void SetOutcome(Outcome outcome);
    Outcome outcome() const { return outcome_; }
    // false: initialisation fails with PurchasingUnavailable and so do purchases.
    void SetAvailable(bool available) { available_ = available; }
    bool available() const { return available_; }
    // What a script chose outlives a restart inside the process.
    static void PresetOutcome(Outcome outcome);
    static void PresetAvailable(bool available);
    static void ClearPresets();
    bool Owns(std::string_view productId) const;
    // Frames between a request and its answer (at least 1).
    int answerDelayFrames = 2;
    size_t pendingAnswers() const { return answers_.size(); }
    // Delivers the answers that are due; the frame loop calls it at the start of a frame.
    void Tick();

    // The store's own catalogue (what its console lists): id, title, price, currency.
    struct CatalogueEntry {
        std::string_view id;
        std::string_view title;
        std::string_view priceString;
        double price;
        std::string_view currency;
    };
    static const std::vector<CatalogueEntry>& Catalogue();

  private:
    PurchaseStore();
    void Answer(std::function<void()> fn);
    void Fail(const Product& product, PurchaseFailureReason reason, std::string code,
              std::string message);
    void Grant(const std::string& productId);
    Product* Find(std::string_view id);
    void SaveOwned();
    std::string NewTransaction();

    AnswerQueue answers_;
    Listener* listener_ = nullptr;
    std::vector<Product> products_;
    std::vector<std::string> owned_;
    std::vector<std::string> pending_;  // left pending by ProcessPurchase
    std::string ownedPath_;
    Extensions extensions_;
    Outcome outcome_ = Outcome::Complete;
    bool available_ = true;
    bool initialized_ = false;
    bool purchasing_ = false;
    int transactions_ = 0;
};

BM_ENUM_NAMES(PurchaseStore::InitializationFailureReason, PurchasingUnavailable,
              NoProductsAvailable, AppNotKnown)
BM_ENUM_NAMES(PurchaseStore::PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending,
              ProductUnavailable, SignatureInvalid, UserCancelled, PaymentDeclined,
              DuplicateTransaction, Unknown)

}  // namespace engine
