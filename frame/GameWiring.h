#pragma once
// The steps that the start-up object, the game-state switch and the in-game driver run,
// filled once by the application (app/GameWiring.cpp holds the one list of the fixed
// manager order). The frame layer cannot name the managers above it; the wiring lets it
// run them in the order the game requires.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "frame/Singleton.h"

class GameWiring : public Singleton<GameWiring> {
public:
    struct Step {
        std::string name;
        std::function<void()> run;
    };

    // Launch creation: runs after the start-up object's own set-up (configuration restore).
    std::vector<Step> onLaunchCreated;
    // Loading: the shop table first, then the routine that loads every table.
    std::function<void()> loadBasicTables;
    std::function<engine::Routine()> loadTables;
    // The managers' Init, in the fixed start-up order.
    std::vector<Step> initLogic;
    // BattleCtrl.StartBattle after the play-time counter: camera, factory scene, farm scene,
    // offline gain, sign-in.
    std::vector<Step> startBattle;
    // BattleMgr.StartBattle after BattleCtrl: the purchase service.
    std::vector<Step> afterStartBattle;
    // While playing: once per frame, once per fixed step.
    std::vector<Step> perFrame;
    std::vector<Step> perFixedStep;
    // Launch once per frame (cloud-save cooldown).
    std::vector<Step> launchPerFrame;
    // Focus: OfflineMgr.OnPause(pause), then on focus loss the save steps in order.
    std::function<void(bool pause)> onPause;
    std::vector<Step> saveData;
    // Window steps of the game-state switch.
    std::function<void(int group)> closeGroupWindow;
    std::function<void(const std::string& window)> openWindow;
    std::function<bool(const std::string& window)> isWindowOpen;

    static void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps)
            if (s.run) s.run();
    }
};
