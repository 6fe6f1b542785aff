#include "app/commands/Commands.h"

#include "app/ScriptDriver.h"

void RegisterAdCommands(ScriptDriver& driver);
void RegisterConfigCommands(ScriptDriver& driver);

void RegisterGameCommands(ScriptDriver& driver) {
    // Each feature adds one call here, e.g. RegisterConfigCommands(driver);
    RegisterAdCommands(driver);
    RegisterConfigCommands(driver);
}
