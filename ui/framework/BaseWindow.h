#pragma once
// Base of every window: the fixed open / close life cycle with optional tweened
// animations on unscaled time, the dimming mask lent while open and the tap-outside area.
// Subclasses override the hooks; WindowMgr drives DoOpen / DoClose, no window calls them.
//
//   class RateWindow : public BaseWindowWrapper<RateWindow> {
//   protected:
//       void InitCtrl() override { btnOK = Ctrl<engine::Button>("Root/BG/btnOK"); }
//       void InitMsg() override { btnOK->onClick.AddListener(this, &RateWindow::OnOK); }
//       void ClearMsg() override { btnOK->onClick.RemoveListener(this, &RateWindow::OnOK); }
//   };
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/framework/WindowInfo.h"

namespace engine {
class CanvasGroup;
}
class MaskItemView;

class BaseWindow : public engine::Behaviour {
  public:
    engine::Node* emptyClose = nullptr;
    MaskItemView* mask = nullptr;
    bool hasOpen = false;
    engine::Tween tweener;
    engine::CanvasGroup* canvasGroup = nullptr;

    // The window's WindowInfo, looked up (or added with defaults) on first use.
    WindowInfo& windowInfo();
    // The plain class name the window is known by ("SettingWindow").
    const std::string& windowName() const { return windowName_; }

    // Closes this window through WindowMgr by its class name. Buttons, the tap-outside area
    // and the game's own closes (groups, the state switch) call it, so a subclass that
    // overrides it sees every such close. Only a window's controls grant or spend: an
    // override may refuse a close, never pay for one.
    virtual void CloseWindow();

    // Steps of the life cycle, run by WindowMgr.
    void DoOpen();
    void DoClose(bool needPlay);
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();

  protected:
    // Looks up the window's controls by child path (once, at creation).
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    // Every open: fill the controls from the managers.
    virtual void OnPreOpen() {}
    // The open animation has finished (at once without one).
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // The close animation has finished: the base returns the mask and hides the window.
    // Overrides call the base.
    virtual void OnClose();
    // Subscribe to bus messages and button events while open; ClearMsg undoes exactly that.
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // The language changed while the window is open: write again the texts it composes
    // (layout labels follow by themselves). Windows whose texts all come from their layout
    // need nothing.
    virtual void RefreshTexts() {}

    // The component of type C at a child path of the window root; logs and gives nullptr
    // when the path or the component is missing (a layout out of step with the code).
    template <typename C>
    C* Ctrl(std::string_view path) const {
        engine::Node* n = node()->Find(path);
        C* c = n ? n->template GetComponent<C>() : nullptr;
        if (!c) MissingCtrl(path, n != nullptr);
        return c;
    }
    engine::Node* CtrlNode(std::string_view path) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class WindowMgr;
    void MissingCtrl(std::string_view path, bool nodeFound) const;
    void KillTweens();
    void PlayAnim(OpenAnimType type, bool opening);
    float Alpha() const;
    void SetAlpha(float a);

    WindowInfo* m_windowInfo = nullptr;
    engine::Tween fader_;  // the alpha tween that runs beside a scale tween
    std::string windowName_;
};
