/*
 * Shows the player's settings and passes each tap on to the manager that owns the value. The
 * window keeps no copy of a setting: handlers write through SettingsMgr, then the icons are
 * redrawn from what it reports. Controls are looked up in InitCtrl, refreshed in OnPreOpen, and
 * wired between InitMsg and ClearMsg. Sign-in and purchases are compiled in only when their
 * headers exist, with fallbacks here otherwise.
 */
#include "ui/settings/SettingWindow.h"

#include "base/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/settings/LanguageWindow.h"
#include "ui/settings/SettingsMgr.h"

#include "ui/settings/SoundMgr.h"

// The saved-games sign-in and the purchase store are separate features; the settings
// screen uses them when they are part of the build and otherwise behaves as with the
// service unavailable (signed out, nothing to restore).
#if __has_include("save/GoogleSignMgr.h")
#include "save/GoogleSignMgr.h"
#define BRIGHTMILL_HAS_SIGN_IN 1
#endif
#if __has_include("engage/iap/IAPManager.h")
#include "engage/iap/IAPManager.h"
#define BRIGHTMILL_HAS_IAP 1
#endif

void SettingWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    btnSound = Ctrl<engine::Button>("Root/BG/btnSound");
    imgSound = Ctrl<engine::UIImage>("Root/BG/btnSound/Image");
    btnMusic = Ctrl<engine::Button>("Root/BG/btnMusic");
    imgMusic = Ctrl<engine::UIImage>("Root/BG/btnMusic/Image");
    btnVibrate = Ctrl<engine::Button>("Root/BG/btnVibrate");
    imgVibrate = Ctrl<engine::UIImage>("Root/BG/btnVibrate/Image");
    btnRestore = Ctrl<engine::Button>("Root/BG/btnRestore");
    btnCloud = Ctrl<engine::Button>("Root/BG/btnCloud");
    btnLanguage = Ctrl<engine::Button>("Root/BG/Language/Button");
    txtBtnLanguage = Ctrl<engine::Text>("Root/BG/Language/Button/Text");
    googlePlay = CtrlNode("Root/BG/GooglePlay");
    btnGoogleLogin = Ctrl<engine::Button>("Root/BG/GooglePlay/Button");
    imgGoogleSuccess = CtrlNode("Root/BG/GooglePlay/imgSuccess");
    // Hidden but still wired in InitMsg, so showing the node is enough to make the button work.
    if (btnRestore) btnRestore->node()->SetActive(false);
    // The switches press their icon: the button's own graphic is only the touch area.
    if (btnSound && imgSound) btnSound->targetGraphic = imgSound;
    if (btnMusic && imgMusic) btnMusic->targetGraphic = imgMusic;
    if (btnVibrate && imgVibrate) btnVibrate->targetGraphic = imgVibrate;
    if (engine::Node* version = node()->Find("Root/BG/Version"))
        if (auto* text = version->GetComponent<engine::Text>())
            text->text = "Brightmill " + base::Paths::Version();
}

// Everything is read afresh here, since language, sign-in or switches may have changed while the
// window was not listening.
void SettingWindow::OnPreOpen() {
    RefreshLangeDesc();
    RefreshGoogle(SignedIn());
    RefreshSetting();
}

void SettingWindow::InitMsg() {
    // Skips controls the layout does not have, so a missing button costs only its own function.
    auto hook = [this](engine::Button* b, void (SettingWindow::*handler)()) {
        if (b) b->onClick.AddListener(this, handler);
    };
    hook(btnClose, &SettingWindow::OnCloseClick);
    hook(btnSound, &SettingWindow::OnSoundClick);
    hook(btnMusic, &SettingWindow::OnMusicClick);
    hook(btnVibrate, &SettingWindow::OnVibrateClick);
    hook(btnRestore, &SettingWindow::OnRestoreClick);
    hook(btnCloud, &SettingWindow::OnCloudClick);
    hook(btnLanguage, &SettingWindow::OnLanguageClick);
    hook(btnGoogleLogin, &SettingWindow::OnGoogleLoginClick);
    // The language list opens on top without closing this window, so the label has to follow a
    // change made there.
    Send::Listen<&SettingWindow::OnLangChange>(SendType::LangChange, this);
}

void SettingWindow::ClearMsg() {
    // Each pair below must match one in InitMsg; a handler added there but not removed here would
    // stay attached after the window stops listening.
    auto unhook = [this](engine::Button* b, void (SettingWindow::*handler)()) {
        if (b) b->onClick.RemoveListener(this, handler);
    };
    unhook(btnClose, &SettingWindow::OnCloseClick);
    unhook(btnSound, &SettingWindow::OnSoundClick);
    unhook(btnMusic, &SettingWindow::OnMusicClick);
    unhook(btnVibrate, &SettingWindow::OnVibrateClick);
    unhook(btnRestore, &SettingWindow::OnRestoreClick);
    unhook(btnCloud, &SettingWindow::OnCloudClick);
    unhook(btnLanguage, &SettingWindow::OnLanguageClick);
    unhook(btnGoogleLogin, &SettingWindow::OnGoogleLoginClick);
    Send::Unlisten<&SettingWindow::OnLangChange>(SendType::LangChange, this);
}

// A missing image or a sprite that fails to load leaves the current icon in place.
void SettingWindow::SetIcon(engine::UIImage* image, const char* sprite) const {
    if (!image) return;
    if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", sprite))
        image->SetSprite(s);
}

void SettingWindow::RefreshSetting() {
    const SettingsMgr& s = SettingsMgr::Instance();
    SetIcon(imgSound, s.OpenSound() ? "UI_btn_sound_on" : "UI_btn_sound_off");
    SetIcon(imgMusic, s.OpenMusic() ? "sound03" : "sound03_off");
    SetIcon(imgVibrate, s.OpenVibrate() ? "virateOn" : "virateOff");
}

void SettingWindow::RefreshLangeDesc() {
    if (txtBtnLanguage)
        txtBtnLanguage->text = SettingsMgr::Instance().GetLanguageDesc(SettingsMgr::ShownLang());
}

// The message's arguments are ignored; the label is rebuilt from the language SettingsMgr now
// reports as shown.
void SettingWindow::OnLangChange(const MsgArgs&) {
    RefreshLangeDesc();
}

void SettingWindow::RefreshGoogle(bool signedIn) {
    if (btnGoogleLogin) btnGoogleLogin->node()->SetActive(!signedIn);
    if (imgGoogleSuccess) imgGoogleSuccess->SetActive(signedIn);
}

// Asks the service on every call instead of caching, so the answer is current each time the window
// opens.
bool SettingWindow::SignedIn() {
#ifdef BRIGHTMILL_HAS_SIGN_IN
    return engine::SavedGames::Get().IsAuthenticated();
#else
    return false;
#endif
}

void SettingWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}

// The switch is flipped before the click is requested, so PlaySound runs under the new setting:
// turning sound on asks for the click with sound already on. The music and vibration handlers have
// no such dependency and play it first.
void SettingWindow::OnSoundClick() {
    SettingsMgr& s = SettingsMgr::Instance();
    s.SetOpenSound(!s.OpenSound());
    RefreshSetting();
    SoundMgr::Instance().PlaySound("click");
}

void SettingWindow::OnMusicClick() {
    SoundMgr::Instance().PlaySound("click");
    SettingsMgr& s = SettingsMgr::Instance();
    s.SetOpenMusic(!s.OpenMusic());
    RefreshSetting();
}

void SettingWindow::OnVibrateClick() {
    SoundMgr::Instance().PlaySound("click");
    SettingsMgr& s = SettingsMgr::Instance();
    s.SetOpenVibrate(!s.OpenVibrate());
    RefreshSetting();
}

void SettingWindow::OnRestoreClick() {
    SoundMgr::Instance().PlaySound("click");
    // The wait window is requested before the restore begins, because without the store the
    // failure result is sent within this same call.
    WindowMgr::Instance().OpenWindow("IAPWaitWindow");
#ifdef BRIGHTMILL_HAS_IAP
    IAPManager::Instance().RestorePurchase();
#else
    base::Log::Info("RestorePurchases FAIL. Not initialized.");
    Send::SendMsg(SendType::PurchaseRestoreResult, false);
#endif
}

void SettingWindow::OnCloudClick() {
    // This window closes before the cloud-save one is requested, unlike the language list, which
    // leaves it open.
    CloseWindow();
    WindowMgr::Instance().OpenWindow("CloudSaveWindow");
}

void SettingWindow::OnLanguageClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow<LanguageWindow>();
}

void SettingWindow::OnGoogleLoginClick() {
    SoundMgr::Instance().PlaySound("click");
#ifdef BRIGHTMILL_HAS_SIGN_IN
    GoogleSignMgr::Instance().GooglePlaySign(true, [](GoogleSignMgr::SignInStatus status) {
        if (status != GoogleSignMgr::SignInStatus::Success) return;
        // The window is looked up when the answer arrives, not captured, as it may be gone by
        // then. Any status but Success leaves the sign-in button as it was.
        if (SettingWindow* w = SettingWindow::Instance()) w->RefreshGoogle(true);
    });
#endif
}
