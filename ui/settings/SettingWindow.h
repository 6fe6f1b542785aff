#pragma once
// The settings screen, opened from the top bar: the sound, music and vibration switches,
// the language label, the cloud-save entry, the saved-games sign-in and the (hidden)
// restore-purchases button.
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
  public:
    engine::Button* btnClose = nullptr;
    engine::Button* btnSound = nullptr;
    engine::UIImage* imgSound = nullptr;
    engine::Button* btnMusic = nullptr;
    engine::UIImage* imgMusic = nullptr;
    engine::Button* btnVibrate = nullptr;
    engine::UIImage* imgVibrate = nullptr;
    engine::Button* btnRestore = nullptr;
    engine::Button* btnCloud = nullptr;
    engine::Button* btnLanguage = nullptr;
    engine::Text* txtBtnLanguage = nullptr;
    engine::Node* googlePlay = nullptr;
    engine::Button* btnGoogleLogin = nullptr;
    engine::Node* imgGoogleSuccess = nullptr;

    // The three switch icons from the current settings.
    void RefreshSetting();
    // The language button's label.
    void RefreshLangeDesc();
    // The sign-in button shows while signed out, the success mark while signed in.
    void RefreshGoogle(bool signedIn);

    // Whether the saved-games service has a signed-in player (false without the service).
    static bool SignedIn();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnLangChange(const MsgArgs& args);
    void OnCloseClick();
    void OnSoundClick();
    void OnMusicClick();
    void OnVibrateClick();
    void OnRestoreClick();
    void OnCloudClick();
    void OnLanguageClick();
    void OnGoogleLoginClick();
    void SetIcon(engine::UIImage* image, const char* sprite) const;
};
