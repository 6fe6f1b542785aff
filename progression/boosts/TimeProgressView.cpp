/*
 * Reads the whole seconds left of one effect from FactoryMgr and writes them to the label;
 * InitCtrl must run first, as without a label RefreshTime does nothing.
 */
#include "progression/boosts/TimeProgressView.h"

#include "economy/factory/FactoryMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "frame/ToolMgr.h"

void TimeProgressView::InitCtrl(FlyRewardType _type) {
    type = _type;
    if (engine::Node* n = node()->Find("Text")) txtTime = n->GetComponent<engine::Text>();
}

void TimeProgressView::RefreshTime() {
    if (!txtTime) return;
    const int left = FactoryMgr::Instance().GetTime(type);
    txtTime->text = ToolMgr::Instance().GetTimeDesc(static_cast<float>(left), true);
}
