// Driver commands for the purchase store and the saved-games service:
//   store complete | store fail | store defer   how the next purchases end
//   store unavailable                           the store cannot be reached (initialisation fails)
//   signin yes | signin no                      the player is signed in / signed out
#include "app/ScriptDriver.h"
#include "engine/services/PurchaseStore.h"
#include "engine/services/SavedGames.h"

void RegisterServiceCommands(ScriptDriver& driver) {
    driver.Register("store", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        using engine::PurchaseStore;
        const std::string& what = a[0];
        if (what == "unavailable") {
            PurchaseStore::PresetAvailable(false);
            PurchaseStore::Get().SetAvailable(false);
            return {};
        }
        PurchaseStore::Outcome outcome;
        if (what == "complete")
            outcome = PurchaseStore::Outcome::Complete;
        else if (what == "fail")
            outcome = PurchaseStore::Outcome::Fail;
        else if (what == "defer")
            outcome = PurchaseStore::Outcome::Defer;
        else
            return "expected complete, fail, defer or unavailable, found " + what;
        PurchaseStore::PresetOutcome(outcome);
        PurchaseStore::PresetAvailable(true);
        PurchaseStore::Get().SetOutcome(outcome);
        return {};
    });
    driver.Register("signin", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        using engine::SavedGames;
        if (a[0] != "yes" && a[0] != "no") return "expected yes or no, found " + a[0];
        const bool yes = a[0] == "yes";
        SavedGames::PresetSignIn(yes);
        SavedGames::Get().SetSignIn(yes);
        return {};
    });
}
