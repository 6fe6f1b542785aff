#pragma once
// Presents the product of a floor just unlocked: the candy turns slowly over a sun burst,
// with one OK button. Closing it is one of the places an interstitial ad may be asked for
// (not for the very first floor, nor after an unlock that already involved a rewarded ad).
//
//   NewItemWindow::Instance()->ShowWindow(floor.productTypeID, floor.productID, &floor);
#include <vector>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
}  // namespace engine
class FloorInfo;

class NewItemWindow : public BaseWindowWrapper<NewItemWindow> {
public:
    static constexpr float kTurnSpeed = 50.0f;  // degrees per second

    engine::Node* itemModelParent = nullptr;
    engine::Button* btnOK = nullptr;
    // Every product model this window has shown; grows, never shrinks.
    std::vector<engine::Node*> itemList;
    FloorInfo* floorInfo = nullptr;
    int floorID = 0;

    void ShowWindow(int typeID, int productID, FloorInfo* floorInfo);
    void OnOKClick();

protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

private:
    float turn_ = 0.0f;
};
