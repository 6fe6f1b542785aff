#pragma once
// The top bar: the cash and diamond counters (targets of the flying icons), their "+"
// buttons into the shop, the settings button, and a shared close button that a
// full-screen window can borrow (ShowTopClose) or that leaves the farm.
#include <string>

#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
  public:
    engine::Text* txtCurrency = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::UIImage* imgCoin = nullptr;
    engine::UIImage* imgDiamond = nullptr;
    engine::Button* btnAddMoney = nullptr;
    engine::Button* btnAddDiamond = nullptr;
    engine::Button* btnClose = nullptr;
    // The window the close button closes; empty when none borrowed it.
    std::string closeWindowName;
    engine::Button* btnSetting = nullptr;
    bool isFarm = false;

    void RefreshCurrency();

    void OnMoneyClick();
    void OnDiamondClick();
    void OnCloseClick();
    void OnSettingClick();
    // [string window name]: the close button closes that window next.
    void ShowTopClose(const MsgArgs& objs);
    // [bool isFarm]
    void ShowFarm(const MsgArgs& objs);
    // [CurrencyType, glm::vec3 start, int count]: icons fly from start to the counter.
    void ShowFlyCoin(const MsgArgs& objs);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void CurrencyChange(const MsgArgs&) { RefreshCurrency(); }
    void SetVisible(engine::Button* b, bool visible) const;
};
