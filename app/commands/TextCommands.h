#pragma once
// Driver commands about the texts on screen in the player's language (docs/driver.md).
class ScriptDriver;

void RegisterTextCommands(ScriptDriver& driver);
