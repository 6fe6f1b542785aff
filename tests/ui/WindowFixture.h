#pragma once
// A fresh game with the window framework ready: the 2D root on a 1080x1920 screen (one
// screen pixel per reference pixel), tweens and the event system in the loop, the
// framework's windows registered, and helpers to add small test windows from JSON.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "support/GameTest.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"

class WindowFixture : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::SetScreenSize(1080, 1920);
        engine::EventSystem::Get().Reset();
        engine::EventSystem::InstallInLoop();
        engine::TweenManager::Init();
        WindowMgr::RegisterFrameworkWindows();
        UIRootTwoD::Ensure();
    }
    void TearDown() override {
        engine::EventSystem::Get().Reset();
        GameTest::TearDown();
    }

    // Registers window class T and a layout "ui/Win_<name>" whose root names `component`
    // (T's name unless given) and carries `windowInfo`; `children` is the JSON of its
    // children list.
    template <typename T>
    static void AddWindow(const std::string& windowInfo,
                          const std::string& children = DefaultChildren(),
                          std::string component = {}) {
        WindowMgr::Register<T>();
        const std::string& name = WindowMgr::WindowName<T>();
        if (component.empty()) component = name;
        AddLayout(name, "{\"name\": \"" + name +
                            "\", \"kind\": \"empty\", \"rect\": {\"anchor\": \"stretch\"}, " +
                            "\"component\": \"" + component + "\", \"windowInfo\": " + windowInfo +
                            ", \"children\": " + children + "}");
    }
    static void AddLayout(const std::string& name, const std::string& json) {
        engine::Assets::RegisterTemplate("ui/Win_" + name,
                                         engine::LayoutLoader::Compile(json, "test:" + name));
    }
    // A centred 600x400 panel "Root/BG" with a button "Root/BG/btnOK".
    static std::string DefaultChildren() {
        return R"([{ "name": "Root", "kind": "empty", "rect": { "anchor": "stretch" }, "children": [
                   { "name": "BG", "kind": "panel", "rect": { "anchor": "center", "size": [600, 400] }, "children": [
                     { "name": "btnOK", "kind": "button", "rect": { "anchor": "center", "size": [300, 150] } } ] } ] }])";
    }

    // One frame with a pointer event at a screen point (top-left origin), as the platform
    // would deliver it.
    static void PointerFrame(bool down, glm::vec2 p) {
        engine::Input::BeginFrame();
        if (down)
            engine::Input::PointerDown(p);
        else
            engine::Input::PointerUp(p);
        RunFrames(1);
        engine::Input::BeginFrame();
    }
    static void Tap(glm::vec2 p) {
        PointerFrame(true, p);
        PointerFrame(false, p);
    }

    static WindowMgr& Mgr() { return WindowMgr::Instance(); }
};
