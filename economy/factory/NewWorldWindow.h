#pragma once
// Opened by the portal at the end of a world: one mark per factory of the world, ticked
// once the factory is finished, and the enter button, covered until every factory is.
//
//   WindowMgr::Instance().OpenWindow<NewWorldWindow>();
#include <vector>

#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One completion mark: its object and its tick.
struct NewWorldPoint {
    engine::Node* go = nullptr;
    engine::Node* imgYes = nullptr;
};

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    engine::Text* txtDesc = nullptr;
    engine::Button* btnEnter = nullptr;
    engine::Node* imgUnActive = nullptr;
    engine::Node* pointTemplate = nullptr;
    std::vector<NewWorldPoint> pointList;

    void RefreshPoint();
    void OnEnterClick();
    // Bus: RefreshNewWorld.
    void RefreshNewWorld(const MsgArgs& objs);

protected:
    void InitCtrl() override;
    void OnPreOpen() override { RefreshPoint(); }
    void RefreshTexts() override;
    void InitMsg() override;
    void ClearMsg() override;
};
