#include "app/GameApp.h"

#include "app/GameUI.h"
#include "app/GameWiring.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/MadeCache.h"
#include "base/Paths.h"
#include "base/Random.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/PurchaseStore.h"
#include "engine/services/SavedGames.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "frame/BattleMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "ui/framework/UIRootTwoD.h"

void GameApp::Boot() {
    if (booted_) return;
    if (options_.clock) base::Clock::SetManual(*options_.clock);
    if (options_.seeded) base::Random::Seed(options_.seed);
    const std::string dir = options_.dataDir.empty() ? base::Paths::DataDir() : options_.dataDir;
    base::Paths::SetDataDir(dir);
    if (!base::Paths::EnsureDir(dir)) base::Log::Error("Cannot create the data directory " + dir);
    base::Log::OpenFile(base::Paths::Join(dir, "brightmill.log"));
    // The music and the sprites come from the cache folder once a run has made them.
    if (!base::MadeCache::IsOpen()) base::MadeCache::Open(base::Paths::CacheDir());
    engine::Prefs::Get().Open(base::Paths::Join(dir, "prefs.db"));
    engine::Analytics::Get().Open(dir);
    engine::PurchaseStore::Get().Open(dir);
    engine::SavedGames::Get().Configure(dir, options_.cloudDir);
    engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame,
                                 [] { engine::Analytics::Get().Tick(engine::Time::deltaTime()); });
    engine::TweenManager::Init();
    engine::Physics::Init();
    engine::AudioLibrary::RegisterGameSounds();
    engine::EventSystem::InstallInLoop();
    RegisterGameUI();
    WireGame(options_);
    UIRootTwoD::Ensure();
    Launch::Create();
    booted_ = true;
}

void GameApp::Frame(float dt) {
    if (base::Clock::IsManual()) base::Clock::Advance(dt);
    engine::Loop::Get().RunFrame(dt);
}

void GameApp::Shutdown() {
    if (!booted_) return;
    engine::Loop::Get().Quit();
    // Keep a manual clock running across a restart: time does not jump back.
    const bool manual = base::Clock::IsManual();
    const double now = base::Clock::Now();
    engine::ResetEngine();
    base::Log::CloseFile();
    if (manual) {
        base::Clock::SetManual(now);
        options_.clock = now;
    }
    booted_ = false;
}

bool GameApp::InMainState() const {
    return booted_ && Launch::HasInstance() && Launch::Instance().init &&
           GameStateMgr::Instance().curState == GameState::Main && BattleMgr::Instance().state == BattleState::Game;
}
