#pragma once
// Keyboard shortcuts for the game's developers (F offers the flying reward at once). They
// hand out rewards, so a player never has them: they are off unless the game is started
// with --dev-shortcuts or a driver script turns them on (`dev-shortcuts on`). A teardown
// (a test's, or the driver's restart) turns them off again; the start-up options decide.
class DevShortcuts {
  public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
};
