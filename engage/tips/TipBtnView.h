#pragma once
// One button of the main screen's tip column: the record's icon; a tap opens the record's
// window (gift, gold item, guide or news) and hides the button. The record is given back
// when that window closes.
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine
class TipInfo;
class TipPanel;

class TipBtnView : public engine::Behaviour {
  public:
    TipPanel* panel = nullptr;
    TipInfo* tipInfo = nullptr;
    int factoryID = 0;
    engine::Button* btnInformation = nullptr;
    engine::UIImage* imgIcon = nullptr;

    // Tests may route taps here instead of to the tip windows.
    static std::function<bool(TipInfo&, int factoryID)>& OpenTip();
    // The class name of the window a record opens.
    static const char* WindowNameFor(const TipInfo& info);
    // Opens the record's window (gold item, gift, news or guide); true when it is open. A
    // record that no window took is given back at once, so that its slot is not lost.
    static bool Open(TipInfo& info, int factoryID);

    void InitCtrl(TipPanel* owner);
    void Show(TipInfo& info);
    void Recyle();
    void OnClick();

  private:
    // Hidden buttons wait at the end of the column (the layout skips them), so that the
    // column's first child is always a shown button: scripts address the first "tip".
    void HiddenToEnd() const;
};
