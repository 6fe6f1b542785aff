/*
 * Starts play and gates the in-game steps: BattleCtrl's two update methods run their wired steps
 * only while the shared state is Game.
 */
#include "frame/BattleMgr.h"

#include "frame/GameWiring.h"
#include "frame/TimeCountCtrl.h"

void BattleMgr::Init() { BattleCtrl::Instance(); }

void BattleMgr::StartBattle() {
    PlayerMgr::Instance().StartBattle();
    // Set before BattleCtrl starts, so a start step that reads state already sees Game.
    state = BattleState::Game;
    BattleCtrl::Instance().StartBattle();
    GameWiring::Run(GameWiring::Instance().afterStartBattle);
}

void BattleCtrl::StartBattle() {
    TimeCountCtrl::Instance().Init();
    GameWiring::Run(GameWiring::Instance().startBattle);
}

void BattleCtrl::Update() {
    if (BattleMgr::Instance().state == BattleState::Game) GameWiring::Run(GameWiring::Instance().perFrame);
}

void BattleCtrl::FixedUpdate() {
    if (BattleMgr::Instance().state == BattleState::Game) GameWiring::Run(GameWiring::Instance().perFixedStep);
}
