#pragma once
// The main screen of MainScreenTest with the shop, spin, mission and purchase-wait windows
// and their sprites, money texts with K, M and B, a small shop table (two time warps, two
// boosts), the shop manager and the purchase manager on a ready local store. Spin and mission rows
// are each test's own; SpinMgr / MissionMgr are initialised by the tests once they have added them.
#include <string>

#include "engage/iap/IAPManager.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engage/shop/ShopMgr.h"
#include "engage/shop/ShopWindow.h"
#include "engage/spin/SpinWindow.h"
#include "engine/services/Haptics.h"
#include "engine/services/PurchaseStore.h"
#include "progression/missions/MissionWindow.h"
#include "refdata/RefBoost.h"
#include "refdata/RefShop.h"
#include "refdata/RefUnits.h"
#include "support/MsgRecorder.h"
#include "ui/MainScreenFixture.h"
#include "ui/art/ShopSprites.h"

class EngageWindowTest : public MainScreenTest {
  protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        ShopSprites::Register();
        // Money texts as the game shows them.
        const char* units[] = {"K", "M", "B"};
        for (int i = 0; i < 3; ++i) {
            RefUnits u;
            u.UnitsID = i;
            u.Part = units[i];
            RefUnits::cacheMap.Set(i, u);
        }
        WindowMgr::Register<MissionWindow>();
        WindowMgr::Register<SpinWindow>();
        WindowMgr::Register<ShopWindow>();
        WindowMgr::Register<IAPWaitWindow>();

        AddBoost(1, BoostType::Boost_x2, 2.0f, 3600, "boost_x2");
        AddBoost(2, BoostType::Boost_x5, 2.5f, 900, "boost_x5");
        AddShop(1, ItemType::TimeWarp, 30, 3600, "1 Hour");
        AddShop(2, ItemType::TimeWarp, 100, 14400, "4 Hours");
        AddShop(3, ItemType::Boost, 20, 1, "Sugar Rush");
        AddShop(4, ItemType::Boost, 60, 2, "Sweet Frenzy");
        BoostMgr::Instance().Init();
        ShopMgr::Instance().Init();

        engine::PurchaseStore::ClearPresets();
        engine::PurchaseStore::Get().SetOutcome(engine::PurchaseStore::Outcome::Complete);
        engine::PurchaseStore::Get().SetAvailable(storeAvailable);
        IAPManager::Instance().Init();
        RunFrames(3);  // the store answers a couple of frames later
        engine::Haptics::Reset();
    }

    // false: this launch cannot reach the store (set before SetUp runs).
    bool storeAvailable = true;

    static void AddBoost(int index, BoostType type, float multiple, int time, const char* icon) {
        RefBoost b;
        b.Index = index;
        b.BoostType = type;
        b.Multiple = multiple;
        b.Time = time;
        b.IconStr = icon;
        RefBoost::cacheMap.Set(index, b);
    }
    static void AddShop(int id, ItemType type, int price, int value, const char* desc) {
        RefShop r;
        r.ItemId = id;
        r.UnLockType = UnLockType::Diamond;
        r.ItemType = type;
        r.Param = price;
        r.Value = value;
        r.Desc = desc;
        RefShop::cacheMap.Set(id, r);
    }

    // Opens a window and lets its open animation finish.
    static void Open(const std::string& name) {
        Mgr().OpenWindow(name);
        RunSeconds(0.4f);
    }
    // Clicks a button as a tap would, without the pointer: for cards a test would first have
    // to scroll into view.
    static void Click(const std::string& path) {
        engine::Node* n = Node(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path;
        auto* b = n->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
};
