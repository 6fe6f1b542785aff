#pragma once
// The one list of the game's windows and sprite sets: every window class registers with its
// layout here (so that "ui/Win_<Name>" can name it in "component"), and every sprite file
// adds its painters to the "UI" atlas. Safe to call again (a restart inside the process).
void RegisterGameUI();
