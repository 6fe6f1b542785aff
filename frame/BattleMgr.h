#pragma once
// The play state and the in-game driver: once play has started, BattleCtrl runs the
// per-frame managers and the per-step economy tick.
#include "frame/Singleton.h"

enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

class PlayerMgr : public Singleton<PlayerMgr> {
public:
    void StartBattle() {}
};

class BattleMgr : public Singleton<BattleMgr> {
public:
    BattleState state = BattleState::Wait;
    void Init();
    void StartBattle();
};

class BattleCtrl : public SceneSingleton<BattleCtrl> {
public:
    void StartBattle();

protected:
    void Update() override;
    void FixedUpdate() override;
};
