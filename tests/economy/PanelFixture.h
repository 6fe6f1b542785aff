#pragma once
// The economy's panels and windows on a small world: the window framework on a 1080x1920
// screen, the real layouts from assets/ui, the panels' sprites, and helpers that press a
// panel's button and play a rewarded ad to its end.
#include <string>

#include "economy/EconomyFixture.h"
#include "economy/EconomyViews.h"
#include "engine/input/Input.h"
#include "engine/services/AdBundle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "frame/ObjectPool.h"
#include "engine/ui/Text.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"

class PanelTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine::Input::SetScreenSize(1080, 1920);
        engine::EventSystem::Get().Reset();
        engine::EventSystem::InstallInLoop();
        engine::TweenManager::Init();
        engine::LayoutLoader::Install();
        WindowMgr::RegisterFrameworkWindows();
        EconomyViews::Install();
        UIRootTwoD::Ensure();
        engine::AdBundle::Get().SetFill(true);
        engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    }

    static std::string TextAt(engine::Node* root, const char* path) {
        engine::Node* n = root ? root->Find(path) : nullptr;
        auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<missing ") + path + ">";
    }
    static bool ActiveAt(engine::Node* root, const char* path) {
        engine::Node* n = root ? root->Find(path) : nullptr;
        return n && n->activeInHierarchy();
    }
    // Presses the button as a click would (the driver taps through the input path).
    static void Press(engine::Node* root, const char* path) {
        engine::Node* n = root->Find(path);
        ASSERT_NE(n, nullptr) << path;
        auto* b = n->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    // Plays the ad in progress to its end and lets the next one load.
    static void FinishAds() {
        engine::AdBundle& ads = engine::AdBundle::Get();
        for (int i = 0; i < 600 && (ads.isPlaying() || !ads.IsRewardedReady()); ++i) ads.Tick(0.1f);
    }
    static bool IsOpen(const std::string& name) { return WindowMgr::Instance().IsOpen(name); }
    static std::string ToastText() {
        MsgTipWindow* t = MsgTipWindow::Instance();
        return t && t->txtTitle && IsOpen("MsgTipWindow") ? t->txtTitle->text : std::string();
    }
};
