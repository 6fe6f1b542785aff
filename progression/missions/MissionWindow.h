#pragma once
// The missions: one card per slot in slot order (an empty slot shows none), each with its
// progress and a claim button that pays diamonds. A claimed card slides out and the slot's
// new mission slides in.
#include <vector>

#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class MissionView;

class MissionWindow : public BaseWindowWrapper<MissionWindow> {
  public:
    engine::Button* btnClose = nullptr;
    // Where the cards go ("Root/BG/List").
    engine::Node* listParent = nullptr;
    // Shown while no slot holds a mission.
    engine::Node* txtEmpty = nullptr;
    std::vector<MissionView*> viewList;
    // The slot whose card is sliding out (its card keeps the claimed mission until then),
    // -1 when none.
    int slidingSlot = -1;

    void RefreshList();
    // The card of slot `index`, made when missing.
    MissionView* GetView(size_t index);

    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { RefreshList(); }
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void MissionValueChange(const MsgArgs& args);
    // [int slot]
    void MissionComplete(const MsgArgs& args);
};
