#pragma once
// Driver commands of the economy: floor-upgrade, floor-unlock, floor-tap.
class ScriptDriver;

void RegisterEconomyCommands(ScriptDriver& driver);
