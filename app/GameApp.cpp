/*
 * Brings one run of the game up, steps it and takes it down again. Boot sets the clock, random
 * seed and paths, opens the log and the stores, then registers the UI and wiring before it creates
 * the start-up object. Frame moves a manual clock and runs the engine loop. Shutdown quits the
 * loop and resets the engine, after which Boot may run again on the same object; booted_ makes a
 * repeated Boot or Shutdown do nothing.
 */
#include "app/GameApp.h"

#include <filesystem>
#include <system_error>

#include "app/GameUI.h"
#include "app/GameWiring.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/MadeCache.h"
#include "base/Paths.h"
#include "base/Random.h"
#include "base/Translations.h"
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
#include "frame/DevShortcuts.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/settings/SettingsMgr.h"

std::string GameApp::DataDir(const GameOptions& options) {
    return options.dataDir.empty() ? base::Paths::DataDir() : options.dataDir;
}

void GameApp::Boot() {
    if (booted_) return;
    // Clock and seed come first, so that everything started below already sees the chosen time and
    // random sequence.
    if (options_.clock) base::Clock::SetManual(*options_.clock);
    if (options_.seeded) base::Random::Seed(options_.seed);
    DevShortcuts::SetEnabled(options_.devShortcuts);
    const std::string dir = DataDir(options_);
    base::Paths::SetDataDir(dir);
    // The folder has to exist before the log and the store are opened in it. A failure is logged
    // and start-up goes on.
    if (!base::Paths::EnsureDir(dir)) base::Log::Error("Cannot create the data directory " + dir);
    base::Log::OpenFile(base::Paths::Join(dir, "brightmill.log"));
    // The music and the sprites come from the cache folder once a run has made them.
    if (!base::MadeCache::IsOpen()) base::MadeCache::Open(base::Paths::CacheDir());
    engine::Prefs::Get().Open(base::Paths::Join(dir, "prefs.db"));
    // The player's language, before the loading screen shows its first text.
    base::Translations::LoadFolder(base::Paths::Join(base::Paths::AssetsDir(), "i18n"));
    SettingsMgr::ShowLanguageAtStart();
    engine::Analytics::Get().Open(dir);
    engine::PurchaseStore::Get().Open(dir);
    engine::SavedGames::Get().Configure(dir, options_.cloudDir);
    engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame,
                                 [] { engine::Analytics::Get().Tick(engine::Time::deltaTime()); });
    // While the disk refuses writes the store tries again; otherwise it keeps its backup fresh.
    engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame, [] { engine::Prefs::Get().Tick(); });
    engine::TweenManager::Init();
    engine::Physics::Init();
    engine::AudioLibrary::RegisterGameSounds();
    engine::EventSystem::InstallInLoop();
    RegisterGameUI();
    // WireGame fills the lists of start-up steps, including those for a newly created start-up
    // object, so it must come before Launch::Create.
    WireGame(options_);
    UIRootTwoD::Ensure();
    Launch::Create();
    ReportAssets();
    booted_ = true;
}

void GameApp::ReportAssets() {
    const std::string assets = base::Paths::AssetsDir();
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(assets) / "refdata", ec))
        base::Log::Info("Assets: " + assets);
    else
        base::Log::Error("No game assets in " + assets +
                         ": reinstall the game, or set BRIGHTMILL_ASSETS to its assets folder");
}

void GameApp::Frame(float dt) {
    // The wall clock moves before the loop runs, so code in this frame reads the time at the
    // frame's end.
    if (base::Clock::IsManual()) base::Clock::Advance(dt);
    engine::Loop::Get().RunFrame(dt);
}

void GameApp::Shutdown() {
    if (!booted_) return;
    // Quit comes before the reset, while the managers and the store are still there to save.
    engine::Loop::Get().Quit();
    // Keep a manual clock running across a restart: time does not jump back.
    const bool manual = base::Clock::IsManual();
    // Read before ResetEngine and then stored in options_.clock, which the next Boot applies. A
    // run started at 1000 and advanced by 50 seconds starts again at 1050.
    const double now = base::Clock::Now();
    engine::ResetEngine();
    base::Log::CloseFile();
    if (manual) {
        base::Clock::SetManual(now);
        options_.clock = now;
    }
    booted_ = false;
}

void GameApp::SetDevShortcuts(bool enabled) {
    options_.devShortcuts = enabled;
    DevShortcuts::SetEnabled(enabled);
}

bool GameApp::InMainState() const {
    // The order of the tests matters: HasInstance is asked before Instance() is used, and nothing
    // after booted_ is evaluated when the game is not running.
    return booted_ && Launch::HasInstance() && Launch::Instance().init &&
           GameStateMgr::Instance().curState == GameState::Main && BattleMgr::Instance().state == BattleState::Game;
}
