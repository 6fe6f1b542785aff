/*
 * Shows the state of the player's cloud save and starts sign-in, upload and download from its
 * buttons. Each request is answered through a callback that looks the window up again, so closing
 * it in between is harmless to the request. A transfer opens the wait window first, reports to it
 * by message, and acts here once more when that window closes. The status line is derived from the
 * sign-in state and shownDate_, which RefreshSaveData alone writes.
 */
#include "save/CloudSaveWindow.h"

#include "base/EnumText.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/CloudSaveMgr.h"
#include "frame/Send.h"
#include "save/CloudSaveReset.h"
#include "save/GPG_CloudSaveSystem.h"
#include "save/GoogleSignMgr.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Service answers arrive frames later; the window is looked up again then.
template <void (CloudSaveWindow::*Method)()>
std::function<void()> Later() {
    // The method is a template argument, so the lambda captures nothing, least of all a window
    // pointer. When Instance() gives null the answer is dropped.
    return [] {
        if (CloudSaveWindow* w = CloudSaveWindow::Instance()) (w->*Method)();
    };
}
}  // namespace

void CloudSaveWindow::OpenWait(std::function<void(bool)> callback) {
    IAPWaitWindow::ShowWindow(std::move(callback));
}

// The other methods test each control pointer before using it, so a null one costs only its own
// button or text.
void CloudSaveWindow::InitCtrl() {
    title = CtrlNode("Root/BG/title");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    btnSave = Ctrl<engine::Button>("Root/BG/Buttons/btnSave");
    btnLoad = Ctrl<engine::Button>("Root/BG/Buttons/btnLoad");
    btnLogin = Ctrl<engine::Button>("Root/BG/Buttons/btnLogin");
    txtDesc = Ctrl<engine::Text>("Root/BG/missionsBg/txtDesc");
}

void CloudSaveWindow::OnPreOpen() {
    Refresh();
}

void CloudSaveWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &CloudSaveWindow::OnCloseClick);
    if (btnSave) btnSave->onClick.AddListener(this, &CloudSaveWindow::OnSaveClick);
    if (btnLoad) btnLoad->onClick.AddListener(this, &CloudSaveWindow::OnLoadClick);
    if (btnLogin) btnLogin->onClick.AddListener(this, &CloudSaveWindow::OnLoginClick);
}

// Must mirror InitMsg pair by pair: a button wired there needs its line here, or its listener
// stays registered.
void CloudSaveWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &CloudSaveWindow::OnCloseClick);
    if (btnSave) btnSave->onClick.RemoveListener(this, &CloudSaveWindow::OnSaveClick);
    if (btnLoad) btnLoad->onClick.RemoveListener(this, &CloudSaveWindow::OnLoadClick);
    if (btnLogin) btnLogin->onClick.RemoveListener(this, &CloudSaveWindow::OnLoginClick);
}

void CloudSaveWindow::Refresh() {
    CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    const bool signedIn = cloud.HasAuth();
    if (btnSave) btnSave->node()->SetActive(signedIn);
    if (btnLoad) btnLoad->node()->SetActive(signedIn);
    if (btnLogin) btnLogin->node()->SetActive(!signedIn);
    // A default that later steps overwrite: RefreshSaveData replaces it when a date is already
    // known, and the signed-out branch replaces either text. Moved below them, it would hide the
    // date.
    if (txtDesc) txtDesc->text = base::Tr("No saved game in the cloud yet");
    RefreshSaveData();
    if (!signedIn) {
        if (txtDesc) txtDesc->text = base::Tr("Sign in first to keep your game in the cloud");
        return;
    }
    cloud.CheckData(Later<&CloudSaveWindow::RefreshSaveData>());
}

void CloudSaveWindow::RefreshSaveData() {
    const std::string date = CloudSaveMgr::Instance().GetDataDate();
    // Stored even when empty, because RefreshTexts picks its text by it. The visible text is left
    // alone in that case, which is why Refresh writes the default first.
    shownDate_ = date;
    if (!date.empty() && txtDesc) txtDesc->text = base::Format(base::Tr("Last saved: {0}"), date);
}

// Rebuilds the line from shownDate_ without asking the service again. The sign-in test comes
// first, so a date kept from earlier is not shown to a signed-out player. The texts must stay the
// same as those in Refresh and RefreshSaveData.
void CloudSaveWindow::RefreshTexts() {
    if (!txtDesc) return;
    if (!CloudSaveMgr::Instance().HasAuth())
        txtDesc->text = base::Tr("Sign in first to keep your game in the cloud");
    else if (shownDate_.empty())
        txtDesc->text = base::Tr("No saved game in the cloud yet");
    else
        txtDesc->text = base::Format(base::Tr("Last saved: {0}"), shownDate_);
}

void CloudSaveWindow::Update() {

    // The service keeps one pending check callback: the automatic check after a first
    // sign-in replaces the one this window asked for, but its answer lands here all the same.
    if (!hasOpen) return;
    const CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    // The description is the date text that GPG_CloudSaveSystem attaches to an upload. One equal
    // to shownDate_ is already on screen and needs no work in this frame.
    if (cloud.gameData && !cloud.gameData->description.empty() &&
        cloud.gameData->description != shownDate_ && cloud.HasAuth())
        RefreshSaveData();
}

void CloudSaveWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}

void CloudSaveWindow::OnSaveClick() {
    SoundMgr::Instance().PlaySound("click");
    // Opened before the upload starts, so the wait window is there when SaveCallback sends its
    // message.
    OpenWait([](bool success) {
        if (CloudSaveWindow* w = Instance()) w->SaveSuccess(success);
    });
    CloudSaveMgr::Instance().SaveToCloud(true, Later<&CloudSaveWindow::SaveCallback>());
}

void CloudSaveWindow::SaveCallback() {
    // The upload changed the saved game's description, so it is looked up again for the new date.
    // The message below does not wait for that answer.
    CloudSaveMgr::Instance().CheckData(Later<&CloudSaveWindow::RefreshSaveData>());
    Send::SendMsg(SendType::SaveCloudData);
}

void CloudSaveWindow::SaveSuccess(bool success) {
    if (success) CloseWindow();
}

void CloudSaveWindow::OnLoadClick() {
    SoundMgr::Instance().PlaySound("click");
    // Without a known date there is nothing to fetch, so the player gets a toast and no wait
    // window is opened.
    if (CloudSaveMgr::Instance().GetDataDate().empty()) {
        MsgTipWindow::ShowTip("No saved game in the cloud yet");
        return;
    }
    OpenWait([](bool reset) {
        if (CloudSaveWindow* w = Instance()) w->ResetGame(reset);
    });
    GPG_CloudSaveSystem::Instance().LoadFromCloud(Later<&CloudSaveWindow::LoadCallback>());
}

void CloudSaveWindow::LoadCallback() {
    // The read succeeded; whether the document held anything this game can use decides
    // between "Game loaded" (closing then rebuilds the game) and a failure.
    Send::SendMsg(SendType::LoadCloudData, CloudSaveMgr::Instance().lastRestore.Any());
}

// The store was already filled during the download; this step only brings the running game in line
// with it, once the wait window has closed.
void CloudSaveWindow::ResetGame(bool reset) {
    if (!reset) return;
    coDelay = CloudSaveReset::ResetGame();
}

void CloudSaveWindow::OnLoginClick() {
    SoundMgr::Instance().PlaySound("click");
    // Later wraps only methods without arguments, so this lambda repeats its lookup in order to
    // pass the status on.
    GoogleSignMgr::Instance().InitSign([](engine::SavedGames::SignInStatus status) {
        if (CloudSaveWindow* w = Instance()) w->LoginCallback(status);
    });
}

void CloudSaveWindow::LoginCallback(engine::SavedGames::SignInStatus status) {
    using Status = engine::SavedGames::SignInStatus;
    // The silent sign-in only works for a player who agreed on this device before; anyone
    // else is asked, as the settings' sign-in button asks.
    if (status == Status::UiSignInRequired) {
        // The prompted answer goes to ShowLoginResult and not back to LoginCallback, so a second
        // UiSignInRequired ends in a toast instead of another prompt.
        GoogleSignMgr::Instance().GooglePlaySign(true, [](Status prompted) {
            if (CloudSaveWindow* w = Instance()) w->ShowLoginResult(prompted);
        });
        return;
    }
    ShowLoginResult(status);
}

void CloudSaveWindow::ShowLoginResult(engine::SavedGames::SignInStatus status) {
    if (status == engine::SavedGames::SignInStatus::Success) Refresh();
    MsgTipWindow::ShowTip(SignInText(status));
}

const char* CloudSaveWindow::SignInText(engine::SavedGames::SignInStatus status) {
    using Status = engine::SavedGames::SignInStatus;
    switch (status) {
        case Status::Success: return base::MsgId("Signed in");
        case Status::Canceled: return base::MsgId("Sign-in cancelled");
        case Status::NetworkError: return base::MsgId("Sign-in failed: no connection");
        case Status::AlreadyInProgress: return base::MsgId("Signing in, please wait");
        // Also takes UiSignInRequired when it comes back after the player was prompted.
        default: return base::MsgId("Sign-in failed");
    }
}

