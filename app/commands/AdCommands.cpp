// Driver commands for the simulated ad bundle:
//   ads ready | ads none                   a rewarded ad is loaded / nothing is loaded
//   ads complete | ads fail | ads abandon  how the next ads end
#include "app/ScriptDriver.h"
#include "engine/services/AdBundle.h"

void RegisterAdCommands(ScriptDriver& driver) {
    driver.Register("ads", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        using engine::AdBundle;
        const std::string& what = a[0];
        if (what == "ready" || what == "none") {
            const bool fill = what == "ready";
            AdBundle::PresetFill(fill);
            AdBundle::Get().SetFill(fill);
            return {};
        }
        AdBundle::Outcome outcome;
        if (what == "complete")
            outcome = AdBundle::Outcome::Complete;
        else if (what == "fail")
            outcome = AdBundle::Outcome::Fail;
        else if (what == "abandon")
            outcome = AdBundle::Outcome::Abandon;
        else
            return "expected ready, none, complete, fail or abandon, found " + what;
        AdBundle::PresetOutcome(outcome);
        AdBundle::Get().SetOutcome(outcome);
        return {};
    });
}
