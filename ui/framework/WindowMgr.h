#pragma once
// Creates every window once from its layout ("ui/Win_" + class name), keeps it for the
// whole run, opens and closes windows by class name, enforces exclusivity groups and lends
// the pooled dimming masks. Windows are known by the plain name of their class.
//
//   WindowMgr::Register<SettingWindow>();          // once at start-up, before any open
//   WindowMgr::Instance().OpenWindow<SettingWindow>();
//   WindowMgr::Instance().CloseWindow("SettingWindow");
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Translations.h"
#include "engine/ui/ComponentRegistry.h"
#include "frame/Send.h"
#include "frame/Singleton.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/MaskItemView.h"

class WindowMgr : public Singleton<WindowMgr> {
  public:
    // Every window ever looked up; a failed creation is kept as nullptr and not retried.
    std::map<std::string, BaseWindow*, std::less<>> allList;
    // Class names of the open windows, in opening order.
    std::vector<std::string> openList;
    // The masks; the pool grows and never shrinks.
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

    // Plays a named sound for the framework's own buttons (the sound manager fills it in).
    std::function<void(const std::string&)> playSound;

    WindowMgr();
    ~WindowMgr() override;

    void Init() {}
    void Clear() {}

    template <typename T>
    void OpenWindow() {
        OpenWindow(WindowName<T>());
    }
    void OpenWindow(const std::string& name);
    template <typename T>
    void CloseWindow() {
        CloseWindow(WindowName<T>());
    }
    void CloseWindow(const std::string& winName);
    // Closes every open window whose group is `group` (group 0 included).
    void CloseGroupWindow(int group);
    // The window, created (inactive) on the first request; nullptr when it cannot be made.
    BaseWindow* GetWindow(const std::string& name);

    // Open (or opening) and listed in openList; a window playing its close animation is not.
    bool IsOpen(std::string_view name) const;
    // Escape: presses the close control (WindowInfo::escape) of the topmost open window
    // that has one, as a tap would, when it can be tapped. Windows without one are passed
    // over, unless they hold the player (a mask or the whole screen): then nothing happens.
    // True when a control was pressed.
    bool PressEscape();

    // The toast shown when a window asked for cannot be made (its layout is damaged).
    static constexpr const char* kCannotOpenText =
        base::MsgId("This window cannot open: the game data is damaged");

    // Steps of creation and opening.
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* window);
    MaskItemView* GetMaskView(engine::Node* winTR);

    void PlaySound(const std::string& name) const {
        if (playSound) playSound(name);
    }

    // The plain class name a window is known by ("SettingWindow" for ::SettingWindow and
    // for ui::SettingWindow alike).
    template <typename T>
    static const std::string& WindowName() {
        static const std::string name = PlainName(frame_detail::TypeName<T>());
        return name;
    }
    // Lets layouts name T in their "component": the factory adds the WindowInfo read from
    // the layout's "windowInfo" object, then T itself.
    template <typename T>
    static void Register() {
        engine::ComponentRegistry::Register(
            WindowName<T>(),
            engine::ComponentRegistry::Factory(
                [](engine::Node& n, const nlohmann::json& info) -> engine::Component* {
                    AttachWindowInfo(n, info);
                    T* w = n.AddComponent<T>();
                    static_cast<BaseWindow*>(w)->windowName_ = WindowName<T>();
                    return w;
                }));
    }
    // Installs the layout loaders (once per process) and registers the framework's own
    // windows (LoadingWindow, MsgTipWindow) and shared sprites.
    static void RegisterFrameworkWindows();

  private:
    friend class BaseWindow;
    // The player changed the language: every layout label shows its message in the new
    // one, then every open window writes the texts it composes again.
    void OnLangChange(const MsgArgs& args);
    static std::string PlainName(const std::string& qualified);
    static void AttachWindowInfo(engine::Node& n, const nlohmann::json& info);
    void Forget(const BaseWindow* window);
};
