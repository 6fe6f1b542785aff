#pragma once
// The cloud save screen: the date of the last upload, a save and a load button for a
// signed-in player and a sign-in button otherwise. Both transfers report through the wait
// window; a finished load rebuilds the game from the restored store when that closes.
//
//   WindowMgr::Instance().OpenWindow("CloudSaveWindow");   // the settings' cloud button
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/services/SavedGames.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CloudSaveWindow : public BaseWindowWrapper<CloudSaveWindow> {
  public:
    engine::Node* title = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnSave = nullptr;
    engine::Button* btnLoad = nullptr;
    engine::Button* btnLogin = nullptr;
    engine::Text* txtDesc = nullptr;
    // The reset routine started after a load.
    engine::RoutineHandle coDelay;

    // The buttons for the sign-in state, the status text, and a fresh look at the cloud.
    void Refresh();
    // The date of the last upload, once the service has told it.
    void RefreshSaveData();

    void OnSaveClick();
    void OnLoadClick();
    void OnLoginClick();
    void OnCloseClick();
    // After a successful upload: the new date and the wait window's success text.
    void SaveCallback();
    // The wait window closed after a save.
    void SaveSuccess(bool success);
    // After a successful download, with the store already holding what could be restored:
    // the wait window's success when something was, its failure otherwise.
    void LoadCallback();
    // The wait window closed after a load: true rebuilds the game from the store.
    void ResetGame(bool reset);
    // The silent sign-in's answer; a player never signed in here is then asked.
    void LoginCallback(engine::SavedGames::SignInStatus status);
    // Refreshes after a success; the toast names the outcome either way.
    void ShowLoginResult(engine::SavedGames::SignInStatus status);
    // The toast for a sign-in's outcome, as a source text.
    static const char* SignInText(engine::SavedGames::SignInStatus status);

    // Opens the wait window; `callback` runs with its outcome when the player closes it.
    static void OpenWait(std::function<void(bool)> callback);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override;
    void InitMsg() override;
    void ClearMsg() override;
    // Picks up a date that arrived through a check another caller started.
    void Update() override;

  private:
    std::string shownDate_;
};
