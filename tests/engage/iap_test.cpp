// Purchases through the store substitute: prices before and after the store is ready, each
// purchase outcome, a store that cannot be reached, the one retry, and restoring.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "economy/currency/CurrencyMgr.h"
#include "engage/KelAdManager.h"
#include "engage/iap/IAPManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/PurchaseStore.h"
#include "frame/LocalSave.h"
#include "support/GameTest.h"
#include "support/MsgRecorder.h"

namespace {

using engine::PurchaseStore;
namespace fs = std::filesystem;

// Takes purchases from the IAP manager through a substitute store and checks what is granted,
// which messages go out on the bus and which business events reach the analytics file. A ready
// store answers some frames after the call, so the tests ask, run three frames and then read the
// recorder; a store that is not ready makes the manager answer within the call. Store and
// analytics work in one temporary directory per test, and ownership of products survives there
// when the store object is reset.
class IAPTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        PurchaseStore::ClearPresets();
        // The test's name is part of the path, so different tests never share purchases or events.
        dir_ = fs::temp_directory_path() /
               ("brightmill-iap-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run would otherwise show up as owned products or extra
        // events.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Analytics::Get().Open(dir_.string());
        PurchaseStore::Get().Open(dir_.string());
        CurrencyMgr::Instance().Init();
        Kel::KelAdManager::Instance().Init();
        // Only these five types are recorded. A message of another type never shows up in Types(),
        // so the exact comparisons below say nothing about it.
        rec.emplace({SendType::PurchaseSuccess, SendType::PurchaseFail,
                     SendType::PurchaseRestoreResult, SendType::RefreshPurchView,
                     SendType::RemoveAd});
    }
    void TearDown() override {
        GameTest::TearDown();
        fs::remove_all(dir_);
    }
    static IAPManager& iap() { return IAPManager::Instance(); }
    static void StartStore() {
        iap().Init();
        RunFrames(3);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(iap().IsInitialized());
    }
    // The business events written so far.
    std::vector<nlohmann::json> Business() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Each line must be one complete JSON object, as parse throws on an empty or broken
            // line.
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["kind"] == "business") out.push_back(j);
        }
        return out;
    }
    fs::path dir_;
    // Made after the fresh game of SetUp, so that it listens on that game's bus.
    std::optional<MsgRecorder> rec;
};

TEST_F(IAPTest, PricesAreTheBuiltInTextsUntilTheStoreIsReady) {
    iap().Init();
    ASSERT_EQ(iap().IAPList.size(), 8u);
    // The trailing space is what tells a built-in text from the store's own price: "$9.99 " before
    // the store is ready, "$9.99" after.
    EXPECT_EQ(iap().GetData("iap3")->desc, "$9.99 ");
    EXPECT_EQ(iap().GetData("iap5")->desc, "$49.99 ");
    EXPECT_EQ(iap().GetData("iap6")->desc, "$99.99 ");
    EXPECT_TRUE(iap().inIniting);
    RunFrames(3);
    ASSERT_TRUE(iap().IsInitialized());
    EXPECT_FALSE(iap().inIniting);
    EXPECT_EQ(iap().GetData("iap3")->desc, "$9.99");
    EXPECT_EQ(iap().GetData("iap6")->desc, "$99.99");
    // One refresh covers all products; there is no message per price.
    EXPECT_EQ(rec->Count(SendType::RefreshPurchView), 1u);
    EXPECT_TRUE(base::Log::Contains("OnInitialized"));
}

TEST_F(IAPTest, EachStoreOutcome) {
    struct Case {
        const char* name;
        PurchaseStore::Outcome outcome;
        const char* product;
        SendType message;
        double diamonds;
        int removeAd;
        const char* log;
    };
    using O = PurchaseStore::Outcome;
    // The diamonds are the whole balance after the purchase, since each case starts from 0. The
    // removeAd column is the stored level: 1 for noads, 2 for noadsplus, 0 for the rest.
    const Case cases[] = {
        {"diamonds", O::Complete, "iap1", SendType::PurchaseSuccess, 200, 0, "Try Add Diamond 200"},
        {"big pack", O::Complete, "iap6", SendType::PurchaseSuccess, 13000, 0,
         "Try Add Diamond 13000"},
        {"no ads", O::Complete, "noads", SendType::PurchaseSuccess, 0, 1, "Try Remove AD"},
        {"no ads plus", O::Complete, "noadsplus", SendType::PurchaseSuccess, 0, 2, "Try Remove AD"},
        {"declined", O::Fail, "iap2", SendType::PurchaseFail, 0, 0,
         "Store specific error code: PAYMENT_DECLINED"},
        {"deferred", O::Defer, "iap2", SendType::RefreshPurchView, 0, 0, "Purchase deferred: iap2"},
    };
    // The store is started once for all cases, so the business events add up over them and are
    // checked together at the end.
    StartStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrencyMgr::Instance().SetDiamond(0);
        Kel::KelAdManager::Instance().SetIsRemoveAD(0);
        PurchaseStore::Get().SetOutcome(c.outcome);
        // Cleared after the balance and the removal level are put back, so that nothing those
        // calls send is taken for an answer to the purchase.
        rec->Clear();
        iap().Purchase(c.product);
        EXPECT_TRUE(rec->log.empty()) << "the store answers later";
        RunFrames(3);
        // An ad removal announces RemoveAd first and the purchase result second; the other cases
        // send a single message.
        EXPECT_EQ(rec->Types(), (c.removeAd ? std::vector<SendType>{SendType::RemoveAd, c.message}
                                            : std::vector<SendType>{c.message}));
        if (c.message != SendType::RefreshPurchView) {
            EXPECT_EQ(MsgArg<std::string>(rec->log.back().args, 0), c.product);
        }
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.diamonds);
        EXPECT_EQ(LocalSave::GetInt("REMOVE_AD_KEY"), c.removeAd);
        EXPECT_TRUE(base::Log::Contains(c.log));
    }
    // One business event per granted purchase, the price in cents.
    const std::vector<nlohmann::json> events = Business();
    // Declined and deferred purchases write no event, so indices 0 to 3 are iap1, iap6, noads and
    // noadsplus.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "iap1");
    EXPECT_EQ(events[0]["fields"]["currency"], "USD");
    EXPECT_EQ(events[0]["fields"]["amount"], 199);
    EXPECT_EQ(events[0]["fields"]["itemType"], "Diamond");
    EXPECT_EQ(events[0]["fields"]["cartType"], "shopwindow");
    // iap6 is priced at $99.99, hence 9999 cents.
    EXPECT_EQ(events[1]["fields"]["amount"], 9999);
    EXPECT_EQ(events[3]["fields"]["itemType"], "NoAdsPlus");
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "【PurchaseFailed】:PaymentDeclined"));
}

TEST_F(IAPTest, AStoreThatIsNotReadyFailsAtOnceAndIsRetriedOnce) {
    PurchaseStore::Get().SetAvailable(false);
    iap().Init();
    RunFrames(3);
    EXPECT_FALSE(iap().IsInitialized());
    // The flag also drops after a failed attempt, so a false inIniting does not mean that the
    // store is ready.
    EXPECT_FALSE(iap().inIniting);
    EXPECT_TRUE(base::Log::Contains("Billing disabled!"));
    EXPECT_EQ(iap().GetData("iap5")->desc, "$49.99 ") << "the built-in prices stay";

    iap().Purchase("iap1");
    iap().RestorePurchase();
    ASSERT_EQ(rec->log.size(), 2u) << "both answered at once";
    EXPECT_EQ(rec->log[0].type, SendType::PurchaseFail);
    // Here the first argument is a reason, while after a declined payment it is the product id. A
    // listener cannot treat it as an id in both cases.
    EXPECT_EQ(MsgArg<std::string>(rec->log[0].args, 0), "Not initialized");
    EXPECT_EQ(rec->log[1].type, SendType::PurchaseRestoreResult);
    EXPECT_FALSE(MsgArg<bool>(rec->log[1].args, 0));
    EXPECT_TRUE(base::Log::Contains("Purchase FAIL. Not initialized."));

    // The shop opens: one more attempt, which now succeeds.
    PurchaseStore::Get().SetAvailable(true);
    iap().CheckInit();
    // Already set before the store has answered, so it marks the attempt and not its success.
    EXPECT_TRUE(iap().checkIAPInit);
    RunFrames(3);
    EXPECT_TRUE(iap().IsInitialized());
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "【IAPInit】second init success!"));
}

TEST_F(IAPTest, TheRetryHappensOnlyOncePerLaunch) {
    PurchaseStore::Get().SetAvailable(false);
    iap().Init();
    RunFrames(3);
    iap().CheckInit();
    RunFrames(3);
    // Each failed attempt logs this line once, so counting it counts the attempts: one from Init
    // and one from CheckInit.
    const size_t attempts = base::Log::Count("Billing disabled!");
    EXPECT_EQ(attempts, 2u);
    iap().CheckInit();
    RunFrames(3);
    EXPECT_EQ(base::Log::Count("Billing disabled!"), attempts);
}

TEST_F(IAPTest, RestoreGrantsOwnedProductsAgain) {
    StartStore();
    rec->Clear();
    iap().RestorePurchase();
    RunFrames(3);
    ASSERT_EQ(rec->Types(), std::vector<SendType>{SendType::PurchaseRestoreResult});
    EXPECT_TRUE(MsgArg<bool>(rec->log[0].args, 0)) << "nothing owned, still a success";

    iap().Purchase("noadsplus");
    RunFrames(3);
    ASSERT_EQ(LocalSave::GetInt("REMOVE_AD_KEY"), 2);

    // A fresh install on the same store account: the local store is empty.
    engine::Prefs::Get().DeleteAll();
    // Opening the reset store on the same directory brings back the ownership of noadsplus; a
    // different directory would leave nothing to restore.
    PurchaseStore::Reset();
    PurchaseStore::Get().Open(dir_.string());
    // Reads the removal level again from the emptied prefs, as the manager would otherwise still
    // hold Plus in memory.
    Kel::KelAdManager::Instance().Init();
    ASSERT_EQ(Kel::KelAdManager::Instance().removeADType, RemoveADType::None);
    StartStore();
    rec->Clear();
    iap().RestorePurchase();
    RunFrames(3);
    // What an owned product grants is announced before the restore result, which closes the
    // sequence.
    EXPECT_EQ(rec->Types(), (std::vector<SendType>{SendType::RemoveAd, SendType::PurchaseSuccess,
                                                   SendType::PurchaseRestoreResult}));
    EXPECT_EQ(LocalSave::GetInt("REMOVE_AD_KEY"), 2);
    EXPECT_TRUE(base::Log::Contains("Transactions restored.True"));
}

TEST_F(IAPTest, AnUnknownProductGrantsNothingAndIsReportedAsAFailure) {
    StartStore();
    rec->Clear();
    PurchaseStore::Product p;
    p.definition.id = "gold_bar";
    // Hands the product straight to the manager, with only its id filled in, because no purchase
    // through the product list would carry this id.
    iap().ProcessPurchase(p);
    // A failure is sent instead of silence, so a window waiting for an answer gets one.
    EXPECT_EQ(rec->Types(), (std::vector<SendType>{SendType::PurchaseFail}));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_EQ(LocalSave::GetInt("REMOVE_AD_KEY"), 0);
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "Purchase of an unknown product: gold_bar"));
    EXPECT_TRUE(Business().empty());
}

}  // namespace
