#include "frame/Launch.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "frame/GameWiring.h"

Launch& Launch::Create() {
    engine::Node* n = engine::Node::Create("Launch");
    n->KeepAcrossLoads();
    return *n->AddComponent<Launch>();
}

void Launch::Awake() {
    ClaimInstance();
    base::Log::Info("Brightmill " + base::Paths::Version() + " starting");
    base::Log::Info("Data directory: " + base::Paths::DataDir());
    // Start runs its routine on CoDelegator, so the component has to exist by then.
    if (!node()->GetComponent<CoDelegator>()) node()->AddComponent<CoDelegator>();
    // The screen never sleeps, only the first touch counts, and numbers use en-US: the
    // platform layer and base/ guarantee these for the whole process.
    GameWiring::Run(GameWiring::Instance().onLaunchCreated);
}

void Launch::Start() { CoDelegator::Instance().Coroutine(InitClient(), "InitClient"); }

engine::Routine Launch::InitClient() {
    GameWiring& w = GameWiring::Instance();
    if (w.loadBasicTables) w.loadBasicTables();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // Waiting here keeps the managers' Init steps from running before the tables are loaded.
    if (w.loadTables) co_await CoDelegator::Instance().Coroutine(w.loadTables());
    InitLogic();
}

void Launch::InitLogic() {
    GameWiring::Run(GameWiring::Instance().initLogic);
    // Set last, so init reads true only after the Init steps have returned.
    init = true;
}

void Launch::Update() {
    GameWiring& w = GameWiring::Instance();
    GameWiring::Run(w.launchPerFrame);
    // The loading screen ends the loading state; without it (its layout could not be
    // used) play starts as soon as the managers are ready rather than never.
    if (init && GameStateMgr::Instance().curState == GameState::Loading && w.isWindowOpen &&
        !w.isWindowOpen("LoadingWindow")) {
        base::Log::Warning("The loading screen is missing: play starts without it");
        GameStateMgr::Instance().SwitchState(GameState::Main);
    }
}

void Launch::OnApplicationFocus(bool focus) {
    GameWiring& w = GameWiring::Instance();
    // Runs before the save steps, so what it changes can still be saved.
    if (w.onPause) w.onPause(!focus);
    if (!focus) SaveData();
}

void Launch::SaveData() { GameWiring::Run(GameWiring::Instance().saveData); }
