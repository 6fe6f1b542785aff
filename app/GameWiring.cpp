#include "app/GameWiring.h"

#include "app/GameApp.h"
#include "config/JsonMgr.h"
#include "config/KelManager.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "economy/offline/OfflineWindow.h"
#include "engage/KelAdManager.h"
#include "engage/RateMgr.h"
#include "engage/iap/IAPManager.h"
#include "engage/shop/ShopMgr.h"
#include "engage/spin/SpinMgr.h"
#include "engage/tips/TipMgr.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/prefs/Prefs.h"
#include "farm/FarmCtrl.h"
#include "farm/FarmMgr.h"
#include "frame/BattleMgr.h"
#include "frame/CloudSaveMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/GameWiring.h"
#include "frame/Launch.h"
#include "frame/ObjectPool.h"
#include "frame/TimeCountCtrl.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefDataMgr.h"
#include "save/CloudSaveReset.h"
#include "save/GPG_CloudSaveSystem.h"
#include "save/GoogleSignMgr.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/WindowMgr.h"
#include "ui/main/AdOverlayWindow.h"
#include "ui/main/SaveNoticeWindow.h"
#include "ui/main/SaveRepairWindow.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

std::vector<GameWiring::Step> FocusLossSaveSteps() {
    return {
        {"FactoryMgr", [] { FactoryMgr::Instance().SaveData(); }},
        {"BoostMgr", [] { BoostMgr::Instance().QuitGame(); }},
        {"AchievementMgr", [] { AchievementMgr::Instance().SaveData(); }},
        {"CloudSaveMgr", [] { CloudSaveMgr::Instance().SaveToCloud(false, nullptr); }},
        // Last: what waited for the disk is tried again, and the backup is brought up to date.
        {"Store", [] { engine::Prefs::Get().Flush(); }},
    };
}

void WireGame(const GameOptions&) {
    GameWiring& w = GameWiring::Instance();

    // The managers, in the fixed start-up order.
    w.initLogic = {
        {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
        {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
        {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
        {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
        {"SettingsMgr", [] {
             SettingsMgr::Instance().Init();
             // The switches are applied: the music can start without a burst at the wrong volume.
             SoundMgr::Instance().PlayMusic(engine::AudioLibrary::kMusic);
         }},
        {"CEOMgr", [] { CEOMgr::Instance().Init(); }},
        {"UpgradeMgr", [] { UpgradeMgr::Instance().Init(); }},
        {"AchievementMgr", [] { AchievementMgr::Instance().Init(); }},
        {"FloorCardMgr", [] { FloorCardMgr::Instance().Init(); }},
        {"FactoryMgr", [] {
             FactoryMgr::Instance().Init();
             TimeCountCtrl::Instance().secondIncome = [] { return FactoryMgr::Instance().secondIncome; };
         }},
        {"FarmMgr", [] { FarmMgr::Instance().Init(); }},
        {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
        {"MissionMgr", [] { MissionMgr::Instance().Init(); }},
        {"BoostMgr", [] { BoostMgr::Instance().Init(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
        {"TipMgr", [] { TipMgr::Instance().Init(); }},
    };
    // Per frame while playing: the tips first (TipMgr's step goes in front), then the boost timers.
    w.perFrame.insert(w.perFrame.begin(), {"TipMgr", [] { TipMgr::Instance().m_Update(); }});
    w.perFrame.push_back({"BoostMgr", [] { BoostMgr::Instance().m_Update(); }});
    w.perFixedStep.push_back({"FactoryMgr", [] { FactoryMgr::Instance().m_Update(); }});
    // The factory scene when play starts: the camera rig (made once), then the buildings.
    w.startBattle.push_back({"CameraCtrl", [] { CameraCtrl::Ensure().Init(); }});
    w.startBattle.push_back({"FactoryCtrl", [] { FactoryCtrl::Instance().Init(); }});
    w.startBattle.push_back({"FarmCtrl", [] { FarmCtrl::Instance().Init(); }});
    // After a cloud restore the buildings give everything back to the pool.
    CloudSaveReset::ResetFactoryScene() = [] { FactoryCtrl::Instance().ResetAll(); };
    // The offline gain since the last pause, after the camera and the factory and farm scenes.
    w.startBattle.push_back({"OfflineMgr", [] { OfflineMgr::Instance().OnPause(false); }});
    w.onPause = [](bool pause) { OfflineMgr::Instance().OnPause(pause); };
    // The start-up object carries the routine runner and the sound manager.
    w.onLaunchCreated.insert(w.onLaunchCreated.begin(), {"SoundMgr", [] {
        engine::Node* launch = Launch::Instance().node();
        if (!launch->GetComponent<SoundMgr>()) launch->AddComponent<SoundMgr>();
    }});
    // Then the configuration restores its stored values, and the publisher manager starts
    // (its first frame subscribes to the analytics service's values-updated event).
    w.onLaunchCreated.push_back({"JsonMgr", [] { JsonMgr::Instance().Init(); }});
    w.onLaunchCreated.push_back({"KelManager", [] { KelManager::Instance(); }});
    // The ad gate's Init runs when KelManager starts.
    KelManager::KelAdManagerInit() = [] { Kel::KelAdManager::Instance().Init(); };
    // No cloud upload while an ad plays.
    CloudSaveMgr::Instance().watchingAd = [] { return Kel::KelAdManager::Instance().inWatchAD(); };
    // Uploads, saved-game checks and the sign-in state go through the saved-games wrapper.
    GPG_CloudSaveSystem::Install();
    // The purchase service connects when play starts.
    w.afterStartBattle.push_back({"IAPManager", [] { IAPManager::Instance().Init(); }});

    // Tables: the shop at once, then all of them from a routine while the loading screen shows.
    w.loadBasicTables = [] { RefDataMgr::Instance().InitBasic(); };
    w.loadTables = [] { return RefDataMgr::Instance().Init(); };

    w.launchPerFrame = {{"CloudSaveMgr", [] { CloudSaveMgr::Instance().Update(); }},
                        // What the player is told about the store: nothing saved for now, a repair.
                        {"SaveNotices", [] {
                             SaveNoticeWindow::Sync();
                             SaveRepairWindow::Sync();
                         }}};
    w.saveData = FocusLossSaveSteps();

    // The game-state switch closes and opens windows through the window manager.
    w.closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
    w.openWindow = [](const std::string& name) { WindowMgr::Instance().OpenWindow(name); };
    w.isWindowOpen = [](const std::string& name) { return WindowMgr::Instance().IsOpen(name); };
    WindowMgr::Instance().playSound = [](const std::string& name) { SoundMgr::Instance().PlaySound(name); };
    // The windows the models ask for: the offline reward, the rating prompt, the ad gate's
    // "AD not ready" toast; and the on-screen ad, which follows the ad bundle.
    OfflineMgr::Instance().showWindow = [](int64_t offTime) { OfflineWindow::OpenWindow(offTime); };
    RateMgr::Instance().openWindow = [] { WindowMgr::Instance().OpenWindow("RateWindow"); };
    Kel::KelAdManager::Instance().showTip = [](const std::string& text) { MsgTipWindow::ShowTip(text); };
    AdOverlayWindow::Install();

    // The sign-in state comes last when play starts.
    w.startBattle.push_back({"GoogleSignMgr", [] { GoogleSignMgr::Instance().Init(); }});
}
