/*
 * Signs the player in and follows a success with a cloud check that may open the cloud window.
 * Init has to run before the first sign-in, since it restores the flag that suppresses a repeated
 * check.
 */
#include "save/GoogleSignMgr.h"

#include "base/EnumText.h"
#include "base/Log.h"
#include "base/NetFormat.h"
#include "frame/CloudSaveMgr.h"
#include "frame/GameWiring.h"
#include "frame/LocalSave.h"

void GoogleSignMgr::Init() {
    m_loadCloudSave = LocalSave::GetBool(LOAD_CLOUD_SAVE_KEY, false);
}

void GoogleSignMgr::SetLoadCloudSave(bool value) {
    m_loadCloudSave = value;
    LocalSave::SetBool(LOAD_CLOUD_SAVE_KEY, value);
}

void GoogleSignMgr::InitSign(std::function<void(SignInStatus)> action) {
    // The desktop service needs no configuration: saved games are always on.
    base::Log::Info("Games service activated with saved games");
    GooglePlaySign(false, std::move(action));
}

void GoogleSignMgr::GooglePlaySign(bool sign, std::function<void(SignInStatus)> action) {
    using Interactivity = engine::SavedGames::SignInInteractivity;
    engine::SavedGames::Get().Authenticate(
        sign ? Interactivity::CanPromptOnce : Interactivity::NoPrompt,
        [this, action = std::move(action)](SignInStatus status) {
            base::Log::Info("Sign result : " + base::EnumName(status));
            // The caller's action runs before the automatic check. When it refreshes the cloud
            // window, that window's own check is therefore requested first.
            if (action) action(status);
            if (status == SignInStatus::Success) CheckData();
        });
}

void GoogleSignMgr::CheckData() {
    if (!m_loadCloudSave && CloudSaveMgr::Instance().HasAuth())
        CloudSaveMgr::Instance().CheckData([this] { OpenCloud(); });
}

void GoogleSignMgr::OpenCloud() {
    const bool hasData = CloudSaveMgr::Instance().HasData();
    base::Log::Info("【cloud】check :" + base::ToText(hasData));
    // The flag is set before hasData is looked at, so a device that found no saved game counts as
    // checked too. It is set only once the answer is here.
    SetLoadCloudSave(true);
    if (!hasData) return;
    if (const auto& open = GameWiring::Instance().openWindow)
        open("CloudSaveWindow");
    else
        base::Log::Info("CloudSaveWindow cannot open: no window framework");
}
