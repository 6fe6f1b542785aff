/*
 * Simulates a shop with a fixed catalogue: requests are judged when they are made, and their
 * results wait in an answer queue until Tick delivers them. Initialize must have been answered
 * with success before a purchase can go through, since that answer fills products_ and sets
 * initialized_. A purchase then ends in Grant, in Fail or at the deferred listener. Owned
 * non-consumables are saved to disk when bought, and RestoreTransactions sends them through Grant
 * again.
 */
#include "engine/services/PurchaseStore.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {
// Read by the constructor alone; a store that already exists keeps its settings when a preset
// changes.
struct Presets {
    std::optional<PurchaseStore::Outcome> outcome;
    std::optional<bool> available;
};
Presets& ThePresets() {
    static Presets p;
    return p;
}

}  // namespace

const std::vector<PurchaseStore::CatalogueEntry>& PurchaseStore::Catalogue() {
    // One static vector, so iterators from separate Catalogue() calls belong together and the
    // lookup in Initialize can mix them.
    static const std::vector<CatalogueEntry> catalogue = {
        {"iap1", "Handful of Diamonds", "$1.99", 1.99, "USD"},
        {"iap2", "Pouch of Diamonds", "$4.99", 4.99, "USD"},
        {"iap3", "Bag of Diamonds", "$9.99", 9.99, "USD"},
        {"iap4", "Box of Diamonds", "$19.99", 19.99, "USD"},
        {"iap5", "Chest of Diamonds", "$49.99", 49.99, "USD"},
        {"iap6", "Vault of Diamonds", "$99.99", 99.99, "USD"},
        {"noads", "No Ads", "$4.99", 4.99, "USD"},
        {"noadsplus", "No Ads Plus", "$9.99", 9.99, "USD"},
    };
    return catalogue;
}

PurchaseStore& PurchaseStore::Get() {
    return ServiceSlot<PurchaseStore>::Get([] { return new PurchaseStore(); },
                                           [](PurchaseStore& s) { s.Tick(); });
}

void PurchaseStore::Reset() {
    ServiceSlot<PurchaseStore>::Reset();
}

PurchaseStore::PurchaseStore() : extensions_(*this) {
    const Presets& p = ThePresets();
    if (p.outcome) outcome_ = *p.outcome;
    if (p.available) available_ = *p.available;
}

void PurchaseStore::PresetOutcome(Outcome outcome) {
    ThePresets().outcome = outcome;
}
void PurchaseStore::PresetAvailable(bool available) {
    ThePresets().available = available;
}
void PurchaseStore::ClearPresets() {
    ThePresets() = Presets();
}

void PurchaseStore::SetOutcome(Outcome outcome) {
    outcome_ = outcome;
    // Choosing an outcome also reopens a store set unavailable; otherwise InitiatePurchase would
    // fail before it looked at outcome_.
    available_ = true;
}

void PurchaseStore::Open(const std::string& dataDir) {
    // Cleared before the early returns, so a missing or malformed file leaves nothing owned from
    // an earlier Open.
    owned_.clear();
    ownedPath_ = dataDir.empty()
                     ? std::string()
                     : (std::filesystem::path(dataDir) / "store_purchases.json").string();
    std::string text;
    if (ownedPath_.empty() || !base::WholeFile::Read(ownedPath_, text)) return;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("owned") ||
        !doc["owned"].is_array()) {
        base::Log::Error("PurchaseStore: " + ownedPath_ +
                         " is not a purchase list; no owned products");
        return;
    }
    for (const auto& id : doc["owned"])
        if (id.is_string()) owned_.push_back(id.get<std::string>());
}

void PurchaseStore::SaveOwned() {
    if (ownedPath_.empty()) return;
    nlohmann::json doc = {{"owned", owned_}};
    std::string error;
    if (!base::AtomicFile::Write(ownedPath_, doc.dump() + "\n", error))
        base::Log::Error("PurchaseStore: cannot write " + ownedPath_ + ": " + error);
}

bool PurchaseStore::Owns(std::string_view productId) const {
    return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

// With the default delay of 2, a request made in frame 10 is answered by the Tick of frame 12; the
// queue raises a delay of 0 to 1.
void PurchaseStore::Answer(std::function<void()> fn) {
    answers_.Push(answerDelayFrames, std::move(fn));
}

void PurchaseStore::Tick() {
    answers_.DeliverDue();
}

void PurchaseStore::Initialize(Listener* listener, std::vector<ProductDefinition> definitions) {
    listener_ = listener;
    // Availability is taken at the time of the call; a change before the answer arrives does not
    // alter it.
    if (!available_) {
        base::Log::Info("PurchaseStore: initialisation failed, purchasing is unavailable");
        Answer([this] {
            if (listener_)
                listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    std::vector<Product> products;
    for (const ProductDefinition& def : definitions) {
        auto entry = std::find_if(Catalogue().begin(), Catalogue().end(),
                                  [&](const CatalogueEntry& e) { return e.id == def.id; });
        // An unknown id is dropped with a warning and the rest go on; initialisation fails for
        // lack of products just when none is left.
        if (entry == Catalogue().end()) {
            base::Log::Warning("PurchaseStore: the store has no product " + def.id);
            continue;
        }
        Product p;
        p.definition = def;
        p.localizedTitle = entry->title;
        p.localizedPriceString = entry->priceString;
        p.isoCurrencyCode = entry->currency;
        p.localizedPrice = entry->price;
        p.availableToPurchase = true;
        products.push_back(std::move(p));
    }
    Answer([this, products = std::move(products)]() mutable {
        if (products.empty()) {
            if (listener_)
                listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Taken over at delivery, not at the call, so purchases made before a first initialisation
        // is answered are refused as unavailable. A failed attempt leaves an earlier product list
        // in place.
        products_ = std::move(products);
        initialized_ = true;
        if (listener_) listener_->OnInitialized(this, &extensions_);
    });
}

// The pointer goes into products_ and is valid until a later initialisation replaces the list, so
// queued answers keep the id or a copy of the product instead.
PurchaseStore::Product* PurchaseStore::Find(std::string_view id) {
    for (Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

const PurchaseStore::Product* PurchaseStore::WithID(std::string_view id) const {
    for (const Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

std::string PurchaseStore::NewTransaction() {
    // At an unscaledTime of 12.5 the third transaction is "local.12500.3"; the counter keeps two
    // ids from the same millisecond apart.
    return "local." + std::to_string(static_cast<int64_t>(Time::unscaledTime() * 1000.0)) + "." +
           std::to_string(++transactions_);
}

void PurchaseStore::Fail(const Product& product, PurchaseFailureReason reason, std::string code,
                         std::string message) {
    Answer([this, product, reason, code = std::move(code), message = std::move(message)] {
        purchasing_ = false;
        // Stored before the listener is called, so that OnPurchaseFailed can read the details of
        // this very failure.
        extensions_.errorCode_ = code;
        extensions_.failureMessage_ = message;
        if (listener_) listener_->OnPurchaseFailed(product, reason);
    });
}

void PurchaseStore::InitiatePurchase(const std::string& productId) {
    Product* product = Find(productId);
    // Used when the id isn't listed, so the listener still learns which product failed.
    Product unknown;
    unknown.definition.id = productId;
    if (!initialized_ || !available_) {
        Fail(product ? *product : unknown, PurchaseFailureReason::PurchasingUnavailable,
             "BILLING_UNAVAILABLE", "The store is not available.");
        return;
    }
    if (!product) {
        Fail(unknown, PurchaseFailureReason::ProductUnavailable, "ITEM_UNAVAILABLE",
             "The product " + productId + " is not sold here.");
        return;
    }
    if (purchasing_) {
        Fail(*product, PurchaseFailureReason::ExistingPurchasePending, "",
             "Another purchase is in progress.");
        return;
    }
    // Consumables skip this check and can be bought again and again, as a purchase does not add
    // them to owned_.
    if (product->definition.type == ProductType::NonConsumable && Owns(productId)) {
        Fail(*product, PurchaseFailureReason::DuplicateTransaction, "ITEM_ALREADY_OWNED",
             "The product " + productId + " is already owned.");
        return;
    }
    purchasing_ = true;
    switch (outcome_) {
        case Outcome::Complete:
            // The store books the purchase before it tells the game.
            if (product->definition.type == ProductType::NonConsumable) {
                // Owned and saved while the answer still waits: if the program stops before
                // delivery, a later run can hand the product over through RestoreTransactions.
                owned_.push_back(productId);
                SaveOwned();
            }
            Answer([this, productId] {
                // Cleared first, so that ProcessPurchase can start the next purchase.
                purchasing_ = false;
                Grant(productId);
            });
            break;
        case Outcome::Fail:
            Fail(*product, PurchaseFailureReason::PaymentDeclined, "PAYMENT_DECLINED",
                 "The payment was declined.");
            break;
        case Outcome::Defer:
            // Waiting for someone else's approval; this store never gives it.
            Answer([this, productId] {
                purchasing_ = false;
                const Product* p = WithID(productId);
                // The deferred listener is looked up at delivery, so one set after the purchase
                // began is still called; nothing is booked as owned.
                if (p && extensions_.deferred_) extensions_.deferred_(*p);
            });
            break;
    }
}

void PurchaseStore::Grant(const std::string& productId) {
    Product* product = Find(productId);
    if (!product || !listener_) return;
    product->transactionID = NewTransaction();
    nlohmann::json receipt = {{"Store", "BrightmillLocalStore"},
                              {"TransactionID", product->transactionID},
                              {"Payload", productId}};
    product->receipt = receipt.dump();
    const Product handed = *product;
    const ProcessingResult result = listener_->ProcessPurchase(handed);
    // An id is listed once, however often a restore grants it again.
    if (result == ProcessingResult::Pending &&
        std::find(pending_.begin(), pending_.end(), productId) == pending_.end())
        pending_.push_back(productId);
}

void PurchaseStore::ConfirmPendingPurchase(const std::string& productId) {
    std::erase(pending_, productId);
}

void PurchaseStore::Extensions::RestoreTransactions(std::function<void(bool)> done) {
    PurchaseStore& s = store_;
    if (!s.initialized_ || !s.available_) {
        s.Answer([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    s.Answer([&s, done = std::move(done)] {
        // Iterates over a copy: ProcessPurchase may buy another non-consumable, which appends to
        // owned_ and would invalidate the loop.
        const std::vector<std::string> owned = s.owned_;
        for (const std::string& id : owned) {
            const Product* p = s.WithID(id);
            // The type comes from the definitions given to Initialize, so owned ids not asked for
            // there are skipped. done(true) follows even when nothing was owned.
            if (p && p->definition.type == ProductType::NonConsumable) s.Grant(id);
        }
        if (done) done(true);
    });
}

void PurchaseStore::Extensions::SetDeferredPurchaseListener(
    std::function<void(const Product&)> listener) {
    deferred_ = std::move(listener);
}

}  // namespace engine
