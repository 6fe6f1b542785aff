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
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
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
#include "ui/WindowFixture.h"
#include "ui/art/MainSprites.h"
#include "ui/art/PanelSprites.h"
#include "ui/art/ProgressionSprites.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

class ProgressionWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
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

    static engine::Node* Node(const std::string& path) {
        const size_t slash = path.find('/');
        BaseWindow* w = Mgr().GetWindow(path.substr(0, slash));
        if (!w) return nullptr;
        return slash == std::string::npos ? w->node() : w->node()->Find(path.substr(slash + 1));
    }
    static bool Active(const std::string& path) {
        engine::Node* n = Node(path);
        return n && n->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::Node* n = Node(path);
        auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no label " + path + ">";
    }
    static std::string SpriteAt(const std::string& path) {
        engine::Node* n = Node(path);
        auto* img = n ? n->GetComponent<engine::UIImage>() : nullptr;
        return img && img->sprite ? img->sprite->name : "<no sprite " + path + ">";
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
    // Taps the button where it is on the screen; fails when something else would take it.
    static void Press(const std::string& path) {
        engine::Node* n = Node(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path;
        engine::Canvas* canvas = nullptr;
        for (engine::Node* p = n; p && !canvas; p = p->parent())
            canvas = p->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->UpdateLayout();
        const glm::vec2 at = canvas->ScreenPointOf(*n);
        ASSERT_EQ(engine::EventSystem::Get().ClickTargetAt(at), n) << path << " is covered";
        Tap(at);
    }
    // Plays the ad in progress to its end and lets the next one load.
    static void FinishAds() {
        engine::AdBundle& ads = engine::AdBundle::Get();
        for (int i = 0; i < 600 && (ads.isPlaying() || !ads.IsRewardedReady()); ++i) ads.Tick(0.1f);
    }
    static bool IsOpen(const std::string& name) { return Mgr().IsOpen(name); }
    static std::string ToastText() {
        MsgTipWindow* t = MsgTipWindow::Instance();
        return t && t->txtTitle && IsOpen("MsgTipWindow") ? t->txtTitle->text : std::string();
    }
    static int Played(const std::string& sound) { return SoundMgr::Instance().PlayedCount(sound); }
    static std::string Money(double v) { return AcNumMgr::Instance().ACNum(v, false, 3); }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
};
