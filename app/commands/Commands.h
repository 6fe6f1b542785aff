#pragma once
// Driver commands contributed by the game's features; each feature has one Register
// function in its own file here, and RegisterGameCommands calls them all.
class ScriptDriver;

void RegisterGameCommands(ScriptDriver& driver);
