#pragma once
// Base of the tip dialogs (gift, guide, news): an icon, a title, an OK button and a close
// button, filled by Refresh() from the tip record being shown. Derives from BaseWindow
// directly and carries its own Instance() like BaseWindowWrapper.
//
// The record type is a template parameter so that this framework header needs nothing from
// the tips feature; it defaults to the game's TipInfo, which the subclass's file includes.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/WindowMgr.h"

class TipInfo;

template <typename T, typename Info = TipInfo>
class TipInfoWindow : public BaseWindow {
  public:
    static T* Instance() {
        if (!instance_)
            instance_ =
                dynamic_cast<T*>(WindowMgr::Instance().GetWindow(WindowMgr::WindowName<T>()));
        return instance_;
    }

    engine::Button* btnClose = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtBtn = nullptr;
    engine::UIImage* imgIcon = nullptr;
    Info* tipInfo = nullptr;

    virtual void OnCloseClick() { WindowMgr::Instance().PlaySound("click"); }
    virtual void OnOKClick() { WindowMgr::Instance().PlaySound("click"); }
    virtual void Refresh() {}

  protected:
    void InitCtrl() override {
        btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
        btnOK = Ctrl<engine::Button>("Root/BG/btnOK");
        txtTitle = Ctrl<engine::Text>("Root/BG/title");
        txtBtn = Ctrl<engine::Text>("Root/BG/btnOK/Text");
        imgIcon = Ctrl<engine::UIImage>("Root/BG/icon");
    }
    void OnPreOpen() override { Refresh(); }
    void RefreshTexts() override { Refresh(); }
    void InitMsg() override {
        if (btnClose) btnClose->onClick.AddListener(this, &TipInfoWindow::CloseClicked);
        if (btnOK) btnOK->onClick.AddListener(this, &TipInfoWindow::OKClicked);
    }
    void ClearMsg() override {
        if (btnClose) btnClose->onClick.RemoveListener(this, &TipInfoWindow::CloseClicked);
        if (btnOK) btnOK->onClick.RemoveListener(this, &TipInfoWindow::OKClicked);
    }
    void OnPreClose() override {
        BaseWindow::OnPreClose();
        if (tipInfo) {
            tipInfo->Recycle();
            tipInfo = nullptr;
        }
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
        BaseWindow::OnDestroy();
    }

  private:
    // Buttons call through these so that the subclass's overrides of the virtual handlers run.
    void CloseClicked() { OnCloseClick(); }
    void OKClicked() { OnOKClick(); }

    static inline T* instance_ = nullptr;
};
