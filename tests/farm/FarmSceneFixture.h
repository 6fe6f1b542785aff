#pragma once
// The farm world as the player reaches it: the main screen of a small world (four managers),
// the farm table of the game (three areas), the farm's real scene, sprites and upgrade
// window, the candies, and the controller started as play starts. ShowFarm opens the farm
// from the main screen's button.
#include <string>

#include "engine/render/Camera.h"
#include "farm/FarmCtrl.h"
#include "farm/FarmInfo.h"
#include "farm/FarmItemView.h"
#include "farm/FarmMgr.h"
#include "farm/FarmUpgradeWindow.h"
#include "farm/FarmView.h"
#include "farm/FarmViews.h"
#include "frame/ObjectPool.h"
#include "refdata/RefFarm.h"
#include "ui/MainScreenFixture.h"
#include "ui/art/ProductArt.h"

class FarmSceneTest : public MainScreenTest {
  protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // The managers double as farm buildings: give them their building names.
        for (int i = 1; i <= 4; ++i) {
            RefCEO c = *RefCEO::cacheMap.Find(i);
            c.BuildingName = "Building " + std::to_string(i);
            RefCEO::cacheMap.Set(i, c);
        }
        ProductArt::Register();
        FarmViews::Install();
        AddArea(1, 5.0f, FarmType::Area1, "farm_area1",
                "The Dairy Barn turns fresh milk into creamy caramel.");
        AddArea(2, 10.0f, FarmType::Area2, "farm_area2",
                "The Berry Orchard grows the fruit for every flavour.");
        AddArea(3, 20.0f, FarmType::Area3, "farm_area3", "The Beehive Meadow brings golden honey.");
        Factories().SetCurWorldID(101);
        FarmMgr::Instance().Init();
        ObjectPool::Instance().Init();
        FarmCtrl::Instance().Init();
    }

    static void AddArea(int index, float grindRate, FarmType type, const char* icon,
                        const char* desc) {
        RefFarm r;
        r.Index = index;
        r.FarmID = 1;
        r.GrindRate = grindRate;
        r.FarmType = type;
        r.MaxLv = 50;
        r.IconStr = icon;
        r.Desc = desc;
        RefFarm::cacheMap.Set(index, r);
    }

    // The farm button needs the first income; then the farm opens as the player opens it.
    void OpenFarm() {
        if (!Main().hasIncome) Unlock(1);
        Press("MainWindow/Root/Top/LeftPanel/btnFactory");
        RunFrames(2);
    }
    static FarmView& View() { return *FarmCtrl::Instance().m_farm; }
    static FarmItemInfo& Area(FarmType t) {
        return *FarmMgr::Instance().GetFramInfo(1)->GetAnimalInfo(t);
    }
    static FarmItemView& AreaView(FarmType t) { return *View().GetItemView(t); }
    static engine::Node* Scene(const std::string& path) { return View().node()->Find(path); }
    static std::string SceneText(const std::string& path) {
        engine::Node* n = Scene(path);
        auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no label " + path + ">";
    }
    static bool SceneActive(const std::string& path) {
        engine::Node* n = Scene(path);
        return n && n->activeInHierarchy();
    }
    static std::string AreaUI(int a) {
        return "FactoryBuild/AreaUI/Area" + std::to_string(a) + "/";
    }
    static std::string BuildUI(int i) {
        return "FactoryBuild/BuildUI/BuildUI_" + std::to_string(i) + "/";
    }

    // A tap on an in-scene button, through the input path, as the farm camera sees it.
    static void PressScene(const std::string& path) {
        engine::Node* n = Scene(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path;
        engine::Canvas* canvas = nullptr;
        for (engine::Node* p = n; p && !canvas; p = p->parent())
            canvas = p->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << path;
        canvas->UpdateLayout();
        const glm::vec2 at = canvas->ScreenPointOf(*n);
        ASSERT_EQ(engine::EventSystem::Get().ClickTargetAt(at), n) << path << " is covered";
        Tap(at);
    }
    // A tap on a window's button once the window has popped in, as a player's would land.
    static void PressWin(const std::string& path) {
        BaseWindow* win = Mgr().GetWindow(path.substr(0, path.find('/')));
        ASSERT_NE(win, nullptr) << path;
        for (int i = 0; i < 120 && win->tweener.IsActive(); ++i) RunFrames(1);
        Press(path);
    }
    static void SetDiamonds(double d) { CurrencyMgr::Instance().SetDiamond(d); }
    static int64_t Now() { return static_cast<int64_t>(base::Clock::Now()); }
};
