#pragma once
// One hired manager on the main screen's manager bar: the manager's icon (or the farm
// building's), which opens the manager's detail window.
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine
class CEOInfo;

class CEOPanelBtnView : public engine::Behaviour {
  public:
    CEOInfo* ceoInfo = nullptr;
    engine::Button* btn = nullptr;
    engine::UIImage* imgIcon = nullptr;

    // The manager windows plug in here to open the detail window for a manager; without
    // it the press opens "CEOUpgradeWindow" by name.
    static std::function<void(CEOInfo&)>& OpenDetail();

    void InitCtrl();
    void Show(CEOInfo& info);
    void OnClick();
};
