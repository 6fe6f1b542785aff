#pragma once
// The window framework fixture with what the tests of the game's real windows look at and
// do: nodes by "Window/child/path", their labels and sprites, presses through the real
// input path, the toast on screen, the sounds played, money as the game writes it.
#include <string>

#include "economy/currency/CurrencyMgr.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "ui/WindowFixture.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

class GameWindowTest : public WindowFixture {
  protected:
    // "MainWindow/Root/btnShop" under an open window, or the window's own node for its bare
    // name; nullptr when the window or the child is missing.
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
    static bool IsOpen(const std::string& name) { return Mgr().IsOpen(name); }
    // The toast on screen, "" when none is.
    static std::string ToastText() {
        MsgTipWindow* t = MsgTipWindow::Instance();
        return t && t->txtTitle && IsOpen("MsgTipWindow") ? t->txtTitle->text : std::string();
    }
    static int Played(const std::string& sound) { return SoundMgr::Instance().PlayedCount(sound); }
    static std::string Money(double v) { return AcNumMgr::Instance().ACNum(v, false, 3); }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
};
