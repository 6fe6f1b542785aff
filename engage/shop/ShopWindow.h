#pragma once
// The shop: ad removal, diamond packs, time warps and boost items in one scrolled column.
// Opened from the main screen's shop button and the top bar's "+" buttons; while it is
// open the top bar's close button closes it as well.
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class ScrollRect;
}  // namespace engine
class BoostGroup;
class IAPPanel;
class NoAdsPanel;
class TimeWarpGroup;

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
  public:
    engine::Button* btnClose = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // The scrolled content, "Root/Scroll/groups".
    engine::Node* groups = nullptr;
    NoAdsPanel* noAdsPanel = nullptr;
    IAPPanel* iapPanel = nullptr;
    TimeWarpGroup* timeWarpGroup = nullptr;
    BoostGroup* boostGroup = nullptr;

    // All four groups from the managers.
    void RefreshList();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { RefreshList(); }
    void OnOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnRefreshList(const MsgArgs&) { RefreshList(); }
    // New prices or a deferred purchase: only the real-money groups change.
    void RefreshPurchView(const MsgArgs&);
};
