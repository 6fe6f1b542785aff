#pragma once
// The player's sign-in to the saved-games service, and the one automatic look at the cloud
// after the first successful sign-in on a device: when a saved game exists there, the cloud
// window opens by itself (once per device, ever).
#include <functional>

#include "engine/services/SavedGames.h"
#include "frame/Singleton.h"

class GoogleSignMgr : public Singleton<GoogleSignMgr> {
  public:
    using SignInStatus = engine::SavedGames::SignInStatus;
    static constexpr const char* LOAD_CLOUD_SAVE_KEY = "LoadCloudSave";

    // At the start of play: the stored "automatic check done" flag.
    void Init();
    bool LoadCloudSave() const { return m_loadCloudSave; }
    void SetLoadCloudSave(bool value);

    // Starts the games service with saved games, then signs in without prompting.
    void InitSign(std::function<void(SignInStatus)> action);
    // sign: prompting is allowed (the settings window's button).
    void GooglePlaySign(bool sign, std::function<void(SignInStatus)> action);
    // After a successful sign-in: the automatic cloud check, unless it ran on this device.
    void CheckData();
    void OpenCloud();

  private:
    bool m_loadCloudSave = false;
};
