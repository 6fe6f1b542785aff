#include "ui/scene/FxEarnProxy.h"

#include <algorithm>

#include "base/NetFormat.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "frame/ObjectPool.h"
#include "progression/boosts/BoostMgr.h"
#include "ui/scene/FloorView.h"

std::string FxEarnProxy::EarnText(double gain, float totalMul) {
    std::string text = "+" + AcNumMgr::Instance().ACNumToRound(gain, 3);
    if (totalMul > 1.0f) text += "\nx" + base::ToText(totalMul);
    return text;
}

void FxEarnProxy::Init(FloorView* _floorView) {
    floorView = _floorView;
    animEarn = node()->GetComponentInChildren<engine::AnimatorController>(true);
    txtEarn = node()->GetComponentInChildren<engine::Text>(true);
}

void FxEarnProxy::Use(double gain) {
    if (gain != lastShow) {
        lastShow = gain;
        if (txtEarn) txtEarn->text = EarnText(gain, BoostMgr::Instance().totalMul);
    }
    canUse = false;
    curTime = 0.0f;
    node()->SetActive(true);
    // The pop-up plays from its start each time it is shown.
    if (animEarn) animEarn->Rebind();
}

void FxEarnProxy::Update() {
    if (canUse) return;
    curTime += engine::Time::deltaTime();
    if (curTime < waitTime) return;
    curTime = 0.0f;
    canUse = true;
    node()->SetActive(false);
    if (floorView) floorView->fxWaitUsePool.push_back(this);
}

void FxEarnProxy::Recycle() {
    floorView = nullptr;
    canUse = true;
    curTime = 0.0f;
    ObjectPool::Instance().Recycle(node(), true);
}
