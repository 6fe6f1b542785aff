#pragma once
// A golden candy from the tip column: a collector buys it for 30 to 87 seconds of the
// world's income. Selling pays at once; closing without selling gives the tip back.
//
//   GoldItemWindow::OpenWindow(record, FactoryMgr::Instance().CurFactoryID());
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine
class TipGiftInfo;

class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
  public:
    engine::Button* btnOK = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtTip = nullptr;
    engine::Text* txtCount = nullptr;
    engine::UIImage* iconGold = nullptr;
    TipGiftInfo* tipInfo = nullptr;
    int factoryID = 0;
    double reward = 0.0;

    // Keeps the record and the factory it came from, draws the price and opens.
    static void OpenWindow(TipGiftInfo* info, int factoryID);

    void OnSellClick();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    // The record goes back to its group whichever way the window closes.
    void OnPreClose() override;
};
