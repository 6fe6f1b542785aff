#pragma once
// The purchase wait window: "Waiting..." while the store (or the cloud save) answers, then
// the outcome with an "OK" button; without an answer a "Close" button appears after 5 s.
// Closing hands the outcome to the caller's callback.
//
//     IAPWaitWindow::ShowWindow([](bool ok) { ... });
//     IAPManager::Instance().Purchase("iap1");
#include <functional>

#include "engine/core/Routine.h"
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class IAPWaitWindow : public BaseWindowWrapper<IAPWaitWindow> {
  public:
    static constexpr float kCloseDelay = 5.0f;

    engine::Text* txtDesc = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtClose = nullptr;
    // Turns while no answer has come.
    engine::Node* spinner = nullptr;
    bool isSuccess = false;
    std::function<void(bool)> callback;

    // Keeps the callback (may be empty) and opens the window.
    static void ShowWindow(std::function<void(bool)> _callback);

    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;
    void Update() override;
    void RefreshTexts() override;

  private:
    void PurchaseSuccess(const MsgArgs& args);
    void PurchaseFail(const MsgArgs& args);
    void PurchaseRestoreResult(const MsgArgs& args);
    void SaveCloudData(const MsgArgs& args);
    void LoadCloudData(const MsgArgs& args);
    // An answer arrived: its text, the outcome, and the "OK" button.
    // The texts are source texts of the catalogue, kept to be shown again after a language
    // change.
    void ShowResult(const char* text, bool success);
    void ShowDesc(const char* text);
    void ShowCloseButton(const char* label);
    const char* desc_ = nullptr;
    const char* closeLabel_ = nullptr;
    void StopDelay();
    engine::Routine DelayShowClose();
    engine::RoutineHandle delay_;
};
