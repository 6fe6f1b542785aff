#pragma once
// The research, manager and achievement windows on a small game: two worlds (101 current,
// 102 next), the currencies, the real layouts from assets/ui with the game's sprites and
// sounds, ads that load at once and complete, and presses through the real input path.
// Each test adds its table rows, then calls StartManagers().
#include <string>

#include "config/JsonMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/services/AdBundle.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/achievements/AchievementWindow.h"
#include "progression/managers/CEOMgr.h"
#include "progression/managers/CEOUpgradeWindow.h"
#include "progression/managers/CEOWindow.h"
#include "progression/research/UpgradeMgr.h"
#include "progression/research/UpgradeWindow.h"
#include "refdata/RefWorld.h"
#include "support/GameWindowTest.h"
#include "ui/art/MainSprites.h"
#include "ui/art/PanelSprites.h"
#include "ui/art/ProgressionSprites.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

class ProgressionWindowTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        engine::AudioLibrary::RegisterGameSounds();
        SoundMgr::Instance().playCD = 0.0f;  // every press counts, however quick
        MainSprites::Register();
        PanelSprites::Register();
        ProgressionSprites::Register();
        WindowMgr::Register<UpgradeWindow>();
        WindowMgr::Register<CEOWindow>();
        CEOUpgradeWindow::Install();
        WindowMgr::Register<AchievementWindow>();
        ADIconProxy::Register();

        JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
        flags.farm_build_enable = false;
        AddWorld(101, 1);
        AddWorld(102, 4);
        AddWorld(103, 7);
        LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, 101);

        Kel::KelAdManager::Instance().Init();
        Kel::KelAdManager::Instance().showTip = [](const std::string& t) {
            MsgTipWindow::ShowTip(t);
        };
        CloudSaveMgr::Instance().upload = [](std::function<void()>) {};
        engine::AdBundle::ClearPresets();
        engine::AdBundle::Get().SetFill(true);
        engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
        engine::Haptics::Reset();
    }

    static void AddWorld(int index, int startFactory) {
        RefWorld w;
        w.Index = index;
        w.StartFactory = startFactory;
        w.EndFactory = startFactory + 2;
        RefWorld::cacheMap.Set(index, w);
    }
    // The managers in the game's start-up order (the factories themselves are not needed:
    // the windows only ask for the current world).
    static void StartManagers() {
        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        AchievementMgr::Instance().Init();
        FactoryMgr::Instance().SetCurWorldID(LocalSave::GetInt(FactoryMgr::CUR_WORLD_ID_KEY, 101));
    }

    static float FillAt(const std::string& path) {
        engine::Node* n = Node(path);
        auto* img = n ? n->GetComponent<engine::UIImage>() : nullptr;
        return img ? img->fillAmount : -1.0f;
    }
    // Opens a window and lets its opening animation finish.
    static void Open(const std::string& name) {
        Mgr().OpenWindow(name);
        RunSeconds(0.5f);
    }
    // Plays the ad in progress to its end and lets the next one load.
    static void FinishAds() {
        engine::AdBundle& ads = engine::AdBundle::Get();
        for (int i = 0; i < 600 && (ads.isPlaying() || !ads.IsRewardedReady()); ++i) ads.Tick(0.1f);
    }
};
