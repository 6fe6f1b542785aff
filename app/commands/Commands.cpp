/*
 * Adds the features' commands to one driver by calling their register functions in turn.
 */
#include "app/commands/Commands.h"

#include "app/ScriptDriver.h"
#include "app/commands/EconomyCommands.h"
#include "app/commands/TextCommands.h"
#include "app/commands/UICommands.h"

// Declared by hand, so a changed signature in the defining .cpp must be repeated here or linking
// fails.
void RegisterAdCommands(ScriptDriver& driver);
void RegisterConfigCommands(ScriptDriver& driver);
void RegisterServiceCommands(ScriptDriver& driver);

void RegisterGameCommands(ScriptDriver& driver) {
    // Each feature adds one call here, e.g. RegisterConfigCommands(driver);
    RegisterEconomyCommands(driver);
    RegisterAdCommands(driver);
    RegisterConfigCommands(driver);
    RegisterServiceCommands(driver);
    RegisterUICommands(driver);
    RegisterTextCommands(driver);
}
