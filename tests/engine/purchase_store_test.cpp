// The simulated purchase store: late answers, the catalogue, purchase outcomes, ownership
// kept on disk and restored.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/services/PurchaseStore.h"
#include "support/GameTest.h"

namespace {

using engine::PurchaseStore;
using Reason = PurchaseStore::PurchaseFailureReason;

// Records every answer the store gives.
struct Recorder : PurchaseStore::Listener {
    int initialized = 0;
    std::vector<PurchaseStore::InitializationFailureReason> initFailures;
    std::vector<std::string> processed;
    // Filled together with processed, so the same index in both belongs to one purchase.
    std::vector<std::string> receipts;
    std::vector<std::pair<std::string, Reason>> failures;
    // Handed back to the store from every ProcessPurchase call; the default tells it that the
    // purchase is finished.
    PurchaseStore::ProcessingResult result = PurchaseStore::ProcessingResult::Complete;

    void OnInitialized(PurchaseStore*, PurchaseStore::Extensions*) override { ++initialized; }
    void OnInitializeFailed(PurchaseStore::InitializationFailureReason r) override {
        initFailures.push_back(r);
    }
    PurchaseStore::ProcessingResult ProcessPurchase(const PurchaseStore::Product& p) override {
        processed.push_back(p.definition.id);
        receipts.push_back(p.receipt);
        return result;
    }
    void OnPurchaseFailed(const PurchaseStore::Product& p, Reason r) override {
        failures.emplace_back(p.definition.id, r);
    }
};

// Six consumables followed by two non-consumables. The order matters to the test that expects
// noads at index 6, and the kinds decide what the store records as owned.
std::vector<PurchaseStore::ProductDefinition> GameProducts() {
    using T = PurchaseStore::ProductType;
    return {{"iap1", T::Consumable},     {"iap2", T::Consumable},        {"iap3", T::Consumable},
            {"iap4", T::Consumable},     {"iap5", T::Consumable},        {"iap6", T::Consumable},
            {"noads", T::NonConsumable}, {"noadsplus", T::NonConsumable}};
}

// Gives each test an empty data directory named after the test, and a recorder to pass as the
// store's listener. Nothing is read from or written to that directory unless a test opens the
// store on it.
class PurchaseStoreTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        PurchaseStore::ClearPresets();
        dir_ = std::filesystem::temp_directory_path() /
               ("brightmill-store-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    PurchaseStore& store() { return PurchaseStore::Get(); }
    // Brings the store to the ready state and waits for the late answer. The recorder must not
    // have seen an initialisation yet, because the count is compared with exactly 1; tests that
    // initialise again after a reset therefore replace rec first.
    void InitStore() {
        store().Initialize(&rec, GameProducts());
        RunFrames(3);
        ASSERT_EQ(rec.initialized, 1);
    }
    Recorder rec;
    std::filesystem::path dir_;
};

TEST_F(PurchaseStoreTest, InitialisationAnswersOnALaterFrameWithTheStorePrices) {
    store().Initialize(&rec, GameProducts());
    EXPECT_EQ(rec.initialized, 0) << "answered inside the call";
    EXPECT_FALSE(store().initialized());
    // One frame is still too early and the answer is expected by the third, which is why the other
    // tests run 3 frames after each request.
    RunFrames(1);
    EXPECT_EQ(rec.initialized, 0) << "answered on the very next frame start";
    RunFrames(2);
    ASSERT_EQ(rec.initialized, 1);
    ASSERT_EQ(store().all().size(), 8u);
    const PurchaseStore::Product* p = store().WithID("iap3");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->localizedPriceString, "$9.99") << "the store's own text has no trailing space";
    EXPECT_EQ(p->isoCurrencyCode, "USD");
    EXPECT_DOUBLE_EQ(p->localizedPrice, 9.99);
    // Index 6 is the first non-consumable in the requested list, right after the six iap entries.
    EXPECT_EQ(store().all()[6].definition.id, "noads")
        << "products keep the order they were asked for";
}

TEST_F(PurchaseStoreTest, InitialisationFailures) {
    struct Case {
        const char* name;
        bool available;
        std::vector<PurchaseStore::ProductDefinition> products;
        PurchaseStore::InitializationFailureReason reason;
    };
    const Case cases[] = {
        {"store unavailable", false, GameProducts(),
         PurchaseStore::InitializationFailureReason::PurchasingUnavailable},
        {"no product the store knows",
         true,
         {{"gold_bar", PurchaseStore::ProductType::Consumable}},
         PurchaseStore::InitializationFailureReason::NoProductsAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a store that has not been initialised, and the reset also drops the
        // availability set by the case before.
        PurchaseStore::Reset();
        Recorder r;
        PurchaseStore::Get().SetAvailable(c.available);
        PurchaseStore::Get().Initialize(&r, c.products);
        RunFrames(3);
        EXPECT_EQ(r.initialized, 0);
        ASSERT_EQ(r.initFailures.size(), 1u);
        EXPECT_EQ(r.initFailures[0], c.reason);
        EXPECT_FALSE(PurchaseStore::Get().initialized());
    }
}

// Runs one purchase per simulated outcome and checks that it is reported through exactly one of
// three channels: ProcessPurchase, OnPurchaseFailed or the deferred listener.
TEST_F(PurchaseStoreTest, PurchaseOutcomes) {
    struct Case {
        const char* name;
        PurchaseStore::Outcome outcome;
        bool processed, failed, deferred;
        Reason reason;
    };
    const Case cases[] = {
        {"complete", PurchaseStore::Outcome::Complete, true, false, false, Reason::Unknown},
        {"fail", PurchaseStore::Outcome::Fail, false, true, false, Reason::PaymentDeclined},
        {"defer", PurchaseStore::Outcome::Defer, false, false, true, Reason::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the recorder are renewed together, so InitStore counts from zero and no
        // answer from the previous case is left over.
        PurchaseStore::Reset();
        rec = Recorder();
        InitStore();
        std::vector<std::string> deferred;
        // Registered again in each case, after the reset, and bound to this case's own vector.
        store().extensions().SetDeferredPurchaseListener(
            [&](const PurchaseStore::Product& p) { deferred.push_back(p.definition.id); });
        store().SetOutcome(c.outcome);
        store().InitiatePurchase("iap2");
        // Checked before any frame has run, so an answer given inside InitiatePurchase would show
        // up here.
        EXPECT_TRUE(rec.processed.empty() && rec.failures.empty() && deferred.empty())
            << "answered at once";
        RunFrames(3);
        EXPECT_EQ(rec.processed.size(), c.processed ? 1u : 0u);
        EXPECT_EQ(rec.failures.size(), c.failed ? 1u : 0u);
        EXPECT_EQ(deferred.size(), c.deferred ? 1u : 0u);
        if (c.processed) {
            EXPECT_NE(rec.receipts[0].find("TransactionID"), std::string::npos);
        }
        if (c.failed) {
            EXPECT_EQ(rec.failures[0].second, c.reason);
            EXPECT_EQ(store().extensions().LastStoreSpecificPurchaseErrorCode(),
                      "PAYMENT_DECLINED");
        }
    }
}

// Walks one store through the reasons for turning a purchase down, then compares the whole list of
// failures, so both the reasons and their order count.
TEST_F(PurchaseStoreTest, RefusedPurchases) {
    // After a failed initialisation.
    store().SetAvailable(false);
    store().Initialize(&rec, GameProducts());
    RunFrames(3);
    store().SetAvailable(true);
    // The store is available again, but its initialisation failed, and that alone is enough for a
    // refusal.
    store().InitiatePurchase("iap1");
    RunFrames(3);
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].second, Reason::PurchasingUnavailable);

    // The failed first attempt does not block a second one: the same store initialises normally
    // without a reset.
    InitStore();
    rec.failures.clear();
    store().InitiatePurchase("gold_bar");
    RunFrames(3);
    store().InitiatePurchase("noads");
    // No frame runs between the two calls, so the first purchase is still waiting for its answer;
    // the second is refused while the first goes on to complete.
    store().InitiatePurchase("iap1");  // while noads is still being bought
    RunFrames(3);
    store().InitiatePurchase("noads");  // already owned
    RunFrames(3);
    // Availability can also go away after a successful initialisation, and the purchase is then
    // refused with the same reason as on a store that never became ready.
    store().SetAvailable(false);
    store().InitiatePurchase("iap1");
    RunFrames(3);
    const std::vector<std::pair<std::string, Reason>> expected = {
        {"gold_bar", Reason::ProductUnavailable},
        {"iap1", Reason::ExistingPurchasePending},
        {"noads", Reason::DuplicateTransaction},
        {"iap1", Reason::PurchasingUnavailable},
    };
    EXPECT_EQ(rec.failures, expected);
    // Of all the attempts after the successful initialisation, just the first noads purchase went
    // through.
    EXPECT_EQ(rec.processed, std::vector<std::string>{"noads"});
}

// Buys one product of each kind, starts over on the same directory, and checks that only the
// non-consumable comes back, first through Owns and then through a restore.
TEST_F(PurchaseStoreTest, OwnedProductsAreKeptOnDiskAndRestored) {
    // Opened before the purchases, so that ownership has a directory to be saved in.
    store().Open(dir_.string());
    InitStore();
    store().InitiatePurchase("noadsplus");
    RunFrames(3);
    store().InitiatePurchase("iap1");
    RunFrames(3);
    ASSERT_EQ(rec.processed, (std::vector<std::string>{"noadsplus", "iap1"}));

    // The next launch: a fresh store on the same data directory.
    PurchaseStore::Reset();
    rec = Recorder();
    store().Open(dir_.string());
    // Ownership is known as soon as the directory is opened, before the store has been
    // initialised.
    EXPECT_TRUE(store().Owns("noadsplus"));
    EXPECT_FALSE(store().Owns("iap1")) << "consumables are not owned";
    InitStore();
    std::vector<bool> done;
    store().extensions().RestoreTransactions([&](bool ok) {
        done.push_back(ok);
        EXPECT_EQ(rec.processed.size(), 1u)
            << "restored products are handed over before the result";
    });
    // Like the other requests, a restore answers on a later frame and not inside the call.
    EXPECT_TRUE(done.empty());
    RunFrames(3);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(rec.processed, std::vector<std::string>{"noadsplus"});
    // No temporary file may be left beside the saved list once the purchases are done.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "store_purchases.json.tmp"));
}

// The callback still runs exactly once, with false, so a caller waiting for the result is not left
// hanging.
TEST_F(PurchaseStoreTest, RestoreOnAStoreThatIsNotReadyFails) {
    std::vector<bool> done;
    store().extensions().RestoreTransactions([&](bool ok) { done.push_back(ok); });
    RunFrames(3);
    EXPECT_EQ(done, std::vector<bool>{false});
}

TEST_F(PurchaseStoreTest, AnUnreadableOrUnwritableListIsLoggedAndPlayGoesOn) {
    // The text ends before its closing brace, so it cannot be parsed. The temporary stream closes
    // at the end of this statement, which puts the bytes in the file before Open reads it.
    std::ofstream(dir_ / "store_purchases.json") << "{\"owned\": 7";
    store().Open(dir_.string());
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "is not a purchase list"));
    EXPECT_FALSE(store().Owns("noads"));

    // A data "directory" that is a plain file cannot hold the list, whoever runs the test.
    std::ofstream(dir_ / "not-a-folder") << "x";
    store().Open((dir_ / "not-a-folder").string());
    InitStore();
    store().InitiatePurchase("noads");
    RunFrames(3);
    // Failing to save must not cost the player the purchase: the listener is still called and
    // ownership holds in memory, while the problem goes to the log.
    EXPECT_EQ(rec.processed, std::vector<std::string>{"noads"}) << "the purchase still completes";
    EXPECT_TRUE(store().Owns("noads"));
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "PurchaseStore: cannot write"));
}

}  // namespace
