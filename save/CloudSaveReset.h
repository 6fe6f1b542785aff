#pragma once
// Rebuilds the game from the store after a cloud save has been loaded into it: the loading
// screen, the managers that reload their state, and two seconds later the factory scene and
// a fresh WorldChange. The cloud window runs it when the player closes the wait window.
//
//     coDelay = CloudSaveReset::ResetGame();
#include <functional>

#include "engine/core/Routine.h"

class CloudSaveReset {
  public:
    // Switches to the loading state, reloads currency, managers, research, factories and
    // missions, and starts the Delay routine (its handle is returned).
    static engine::RoutineHandle ResetGame();
    // The factory scene's reset (FactoryCtrl.ResetAll); plugged in by the scene.
    static std::function<void()>& ResetFactoryScene();

  private:
    static engine::Routine Delay();
};
