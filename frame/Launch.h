#pragma once
// The persistent start-up object: restores the configuration at creation, loads every
// table on its first frame while the loading screen shows, initialises the managers in the
// fixed order, and handles focus changes (offline time, saving).
#include "engine/core/Routine.h"
#include "frame/Singleton.h"

class Launch : public SceneSingleton<Launch> {
public:
    bool init = false;

    // Makes the start-up object (what the engine does when the game starts).
    static Launch& Create();

    engine::Routine InitClient();
    void InitLogic();
    void SaveData();

    void OnApplicationFocus(bool focus) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
