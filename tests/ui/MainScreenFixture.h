#pragma once
// The main screen as play starts: a small world (five factories of ten floors, one product
// a second), the economy's managers, the game's sounds and sprites, the real layouts of
// the main screen, the top bar and their dialogs, and MainWindow then TopDataWindow
// opened as the game-state switch opens them. Nothing earns until a test unlocks a floor.
#include <string>

#include "config/JsonMgr.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/CurrencyType.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "economy/offline/OfflineWindow.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engage/RateWindow.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/services/AdBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "frame/CloudSaveMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/boosts/FlyRewardWindow.h"
#include "progression/managers/CEOMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefWorld.h"
#include "support/GameWindowTest.h"
#include "ui/art/MainSprites.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/main/AdOverlayWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TopDataWindow.h"
#include "ui/settings/SoundMgr.h"

class MainScreenTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        engine::AudioLibrary::RegisterGameSounds();
        SoundMgr::Instance();
        MainSprites::Register();
        WindowMgr::Register<MainWindow>();
        WindowMgr::Register<TopDataWindow>();
        WindowMgr::Register<OfflineWindow>();
        WindowMgr::Register<FlyRewardWindow>();
        WindowMgr::Register<RateWindow>();
        WindowMgr::Register<AdOverlayWindow>();
        ADIconProxy::Register();

        JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
        flags.new_balance = false;
        flags.floor_card_enable = false;
        AddWorld(101, 1, 5);
        AddWorld(102, 6, 10);
        for (int floor = 1; floor <= 100; ++floor) AddFloor(floor);
        for (int lv = 1; lv <= 25; ++lv) {
            RefProduceSpeed s;
            s.Lv = lv;
            s.Speed = 1.0f;
            RefProduceSpeed::cacheMap.Set(lv, s);
        }
        for (int i = 1; i <= 4; ++i) {
            RefCEO c;
            c.Index = i;
            c.Name = "Manager " + std::to_string(i);
            c.Probability = 1;
            c.Cost = 10;
            c.Icon = "ceo_0" + std::to_string(i);
            c.BuildingID = i - 1;
            RefCEO::cacheMap.Set(i, c);
        }
        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        FloorCardMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        BoostMgr::Instance().Init();
        OfflineMgr::Instance().Init();
        Kel::KelAdManager::Instance().Init();
        Kel::KelAdManager::Instance().showTip = [](const std::string& t) {
            MsgTipWindow::ShowTip(t);
        };
        CloudSaveMgr::Instance().upload = [](std::function<void()>) {};

        // Ads load only when a test says so; the next ads complete.
        engine::AdBundle::ClearPresets();
        engine::AdBundle::Get().SetFill(false);
        engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
        AdOverlayWindow::Install();

        // The economy ticks on the fixed step, as in play.
        engine::Loop::Get().AddPhase(engine::Loop::Phase::FixedStep, [] {
            if (FactoryMgr::HasInstance()) FactoryMgr::Instance().m_Update();
        });
        Mgr().OpenWindow("MainWindow");
        Mgr().OpenWindow("TopDataWindow");
        RunFrames(2);
    }

    static void AddWorld(int index, int start, int end) {
        RefWorld w;
        w.Index = index;
        w.MapName = "World" + std::to_string(index);
        w.StartFactory = start;
        w.EndFactory = end;
        RefWorld::cacheMap.Set(index, w);
    }
    static void AddFloor(int floorID) {
        RefFloor r;
        r.FloorID = floorID;
        r.Factory = (floorID - 1) / 10 + 1;
        r.GrindRate = 1;
        r.ProductTypeID = 1 + (floorID - 1) % 6;
        r.ProductID = 1 + (floorID - 1) % 10;
        RefFloor::cacheMap.Set(floorID, r);
    }

    static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
    static FloorInfo& Floor(int floorID) {
        return *Factories().GetInfo((floorID - 1) / 10 + 1)->GetFloorInfo(floorID);
    }
    // A paid-for unlock: the floor's level goes to 1 and the factory earns.
    static void Unlock(int floorID) { Floor(floorID).Upgrade(true, true, false); }

    static MainWindow& Main() { return *MainWindow::Instance(); }
    static TopDataWindow& Top() { return *TopDataWindow::Instance(); }
    static void AdsReady(bool ready) { engine::AdBundle::Get().SetFill(ready); }
    // Lets the playing ad run out (the bundle then pays and the overlay closes).
    static void WatchToEnd() { RunSeconds(engine::AdBundle::Get().rewardedLength + 0.5f); }
};
