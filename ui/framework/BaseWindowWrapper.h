#pragma once
// Base of nearly every window: gives the class T a static Instance() that creates the
// window (inactive, not open) on first use and caches it. Callers store data on the
// instance and then open it:
//   SettingWindow::Instance();                        // created, still closed
//   WindowMgr::Instance().OpenWindow<SettingWindow>();
#include "ui/framework/BaseWindow.h"
#include "ui/framework/WindowMgr.h"

template <typename T>
class BaseWindowWrapper : public BaseWindow {
  public:
    // The window, or nullptr when its layout or its component is missing (logged once).
    static T* Instance() {
        if (!instance_)
            instance_ =
                dynamic_cast<T*>(WindowMgr::Instance().GetWindow(WindowMgr::WindowName<T>()));
        return instance_;
    }

  protected:
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
        BaseWindow::OnDestroy();
    }

  private:
    static inline T* instance_ = nullptr;
};
