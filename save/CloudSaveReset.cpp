/*
 * Puts the game into the loading state, has five managers reset their data, then leaves the scene
 * reset and the world message to a timed coroutine.
 */
#include "save/CloudSaveReset.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "frame/Send.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"

std::function<void()>& CloudSaveReset::ResetFactoryScene() {
    // A function-local static is built on first use, so the scene can plug in at any time.
    static std::function<void()> reset;
    return reset;
}

engine::RoutineHandle CloudSaveReset::ResetGame() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    CurrencyMgr::Instance().InitData();
    CEOMgr::Instance().ResetAll();
    UpgradeMgr::Instance().ResetAll();
    FactoryMgr::Instance().ResetAll();
    MissionMgr::Instance().ResetAll();
    return CoDelegator::Instance().Coroutine(Delay(), "Delay");
}

engine::Routine CloudSaveReset::Delay() {
    co_await engine::WaitForSeconds{1.0f};
    // An empty slot is skipped, and WorldChange is still sent.
    if (const auto& reset = ResetFactoryScene()) reset();
    co_await engine::WaitForSeconds{1.0f};
    Send::SendMsg(SendType::WorldChange, FactoryMgr::Instance().CurWorldID());
}
