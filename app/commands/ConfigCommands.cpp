// Driver commands of the remote configuration.
//   remote NAME VALUE   the analytics service delivers VALUE as its remote value NAME, in
//                       this run and in later runs on the same data directory
#include "app/ScriptDriver.h"
#include "engine/services/Analytics.h"

void RegisterConfigCommands(ScriptDriver& driver) {
    driver.Register("remote", 2, 2, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
        if (!engine::Analytics::Get().StoreRemoteValue(a[0], a[1]))
            return "the remote value is set for this run only: remote_config.json could not be "
                   "written";
        return {};
    });
}
