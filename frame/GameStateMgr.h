#pragma once
// The game state: None -> Loading at start-up -> Main when loading completes (and back to
// Loading after a game reset). Switching closes every window of groups 0 to 4 and opens
// the windows of the new state.
#include "frame/Singleton.h"

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
constexpr int kGameStateCount = 5;

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);
};
