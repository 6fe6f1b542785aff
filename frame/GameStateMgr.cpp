/*
 * Switches the game state: records the old and new values, closes the window groups through
 * GameWiring, then opens what the new state needs. Entering Main also starts the battle, after its
 * windows have been requested.
 */
#include "frame/GameStateMgr.h"

#include <string>

#include "base/Log.h"
#include "frame/BattleMgr.h"
#include "frame/GameWiring.h"

void GameStateMgr::SwitchState(GameState state) {
    // A repeated state is only logged; the switch still runs, closing and opening windows again
    // and leaving preState equal to curState.
    if (state == curState) base::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    GameWiring& w = GameWiring::Instance();
    for (int g = 0; g < kGameStateCount; ++g)
        if (w.closeGroupWindow) w.closeGroupWindow(g);
    switch (state) {
        case GameState::None: break;
        case GameState::Loading:
            if (w.openWindow) w.openWindow("LoadingWindow");
            break;
        case GameState::Main:
            if (w.openWindow) {
                w.openWindow("MainWindow");
                w.openWindow("TopDataWindow");
            }
            BattleMgr::Instance().StartBattle();
            break;
        case GameState::Battle:
        case GameState::GameOver: break;
        default: base::Log::Error("Undefined:" + std::to_string(static_cast<int>(state))); break;
    }
}
