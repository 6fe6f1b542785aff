#pragma once
// A small world for economy tests: rows written straight into the table caches, flags set
// on the configuration record, then the economy's managers started in the game's order.
#include <cmath>

#include "config/JsonMgr.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "engine/core/Time.h"
#include "frame/LocalSave.h"
#include "progression/managers/CEOMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefWorld.h"
#include "support/GameTest.h"

class EconomyTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The price flags off unless a test turns them on; cards off (positions 6-10 would
        // otherwise carry a slot).
        JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
        flags.new_balance = false;
        flags.floor_card_enable = false;
        flags.new_prestige_enable = false;
        flags.prestige_limit = true;
    }

    static JsonInfo& Flags() { return JsonMgr::Instance().GetJsonInfo(); }

    static void AddWorld(int index, int start, int end) {
        RefWorld w;
        w.Index = index;
        w.MapName = "World" + std::to_string(index);
        w.StartFactory = start;
        w.EndFactory = end;
        RefWorld::cacheMap.Set(index, w);
    }
    // Ten floors per factory, products of family 1.
    static void AddFactories(int from, int to, int grindRate = 1, float unlockTime = 0.0f) {
        for (int f = from; f <= to; ++f)
            for (int p = 1; p <= 10; ++p) AddFloor(10 * (f - 1) + p, f, grindRate, unlockTime);
    }
    static void AddFloor(int floorID, int factory, int grindRate = 1, float unlockTime = 0.0f) {
        RefFloor r;
        r.FloorID = floorID;
        r.Factory = factory;
        r.GrindRate = grindRate;
        r.UnlockTime = unlockTime;
        r.ProductTypeID = 1 + (floorID - 1) % 6;
        r.ProductID = 1 + (floorID - 1) % 10;
        RefFloor::cacheMap.Set(floorID, r);
    }
    static void AddSpeeds(float speed) {
        for (int lv = 1; lv <= 25; ++lv) {
            RefProduceSpeed s;
            s.Lv = lv;
            s.Speed = speed;
            RefProduceSpeed::cacheMap.Set(lv, s);
        }
    }
    // The economy part of the start-up order.
    static void StartEconomy() {
        CurrencyMgr::Instance().Init();
        FloorCardMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        OfflineMgr::Instance().Init();
    }
    // One world of `factories` factories, speed 1 product per second.
    static void StandardWorld(int factories = 5) {
        AddWorld(101, 1, factories);
        AddFactories(1, factories);
        AddSpeeds(1.0f);
    }

    static FloorInfo& Floor(int floorID) {
        const int factory = (floorID - 1) / 10 + 1;
        return *FactoryMgr::Instance().GetInfo(factory)->GetFloorInfo(floorID);
    }
    static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetInfo(id); }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            base::Clock::Advance(engine::Time::kFixedStep);
            FactoryMgr::Instance().m_Update();
        }
    }
    static void StepSeconds(float seconds) {
        Steps(static_cast<int>(std::lround(seconds / engine::Time::kFixedStep)));
    }
    static void Unlock(int floorID) { Floor(floorID).Upgrade(true, true, false); }
    static void SetCeo(CEOSkillType type, float value) {
        CEOMgr::Instance().additionDic[type] = value;
    }
};
