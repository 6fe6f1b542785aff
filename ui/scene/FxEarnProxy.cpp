/*
 * Runs one earn pop-up through show, wait and park. Init binds it to a floor and finds or builds
 * its label, Use fills in the text and restarts the timer, and Update hides it after waitTime and
 * adds it to the floor's fxWaitUsePool. Recycle cuts the tie to the floor, whose lists the caller
 * has to clear.
 */
#include "ui/scene/FxEarnProxy.h"

#include <algorithm>

#include "base/NetFormat.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "frame/ObjectPool.h"
#include "progression/boosts/BoostMgr.h"
#include "ui/scene/FloorView.h"

namespace {
// A pop-up template without a label gets one: a small world-space canvas on its "Text"
// anchor, tilted towards the camera like the floor panels, the amount in gold.
constexpr float kLabelTilt = 52.0f;
// Times kLabelPixelSize this is a canvas of 4.48 by 2.52 world units.
constexpr glm::vec2 kLabelPixels{320.0f, 180.0f};
constexpr float kLabelPixelSize = 0.014f;

engine::Text* BuildLabel(engine::Node* popup) {
    engine::Node* anchor = popup->Find("Text");
    if (!anchor) anchor = popup;
    engine::Node* canvasNode = engine::RectTransform::CreateNode("Label", anchor);
    canvasNode->SetLayer(engine::Layers::Default);
    // Moves the canvas right by half its width, 2.24 units, to suit the left-aligned text.
    canvasNode->SetLocalPosition({kLabelPixels.x * kLabelPixelSize * 0.5f, 0.0f, 0.0f});
    canvasNode->SetLocalEulerAngles({kLabelTilt, 0.0f, 0.0f});
    canvasNode->AddComponent<engine::Canvas>()->SetWorldSpace(kLabelPixels, kLabelPixelSize);
    engine::Node* textNode = engine::RectTransform::CreateNode("Amount", canvasNode);
    textNode->SetLayer(engine::Layers::Default);
    engine::RectTransform* rect = textNode->rect();
    // Anchors at opposite corners with a zero size delta stretch the text over the whole canvas.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* text = textNode->AddComponent<engine::Text>();
    text->fontSize = 60.0f;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->wrap = false;
    text->color = {1.0f, 0.9f, 0.36f, 1.0f};
    text->outline = true;
    text->outlineColor = {0.23f, 0.13f, 0.09f, 1.0f};
    text->outlineWidth = 5.0f;
    text->raycastTarget = false;
    return text;
}
}  // namespace

// A multiplier of exactly 1 adds no second line.
std::string FxEarnProxy::EarnText(double gain, float totalMul) {
    std::string text("+");
    text += AcNumMgr::Instance().ACNumToRound(gain, 3);
    if (totalMul > 1.0f) {
        text += "\nx";
        text += base::ToText(totalMul);
    }
    return text;
}

void FxEarnProxy::Init(FloorView* _floorView) {
    floorView = _floorView;
    animEarn = node()->GetComponentInChildren<engine::AnimatorController>(true);
    // The search includes inactive children, and a label is built only when it finds none.
    txtEarn = node()->GetComponentInChildren<engine::Text>(true);
    if (!txtEarn) txtEarn = BuildLabel(node());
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
    // A parked pop-up stops here, so it cannot enter the waiting list twice.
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
    // Marks it idle, so Update does no more timing until the next Use.
    canUse = true;
    curTime = 0.0f;
    ObjectPool::Instance().Recycle(node(), true);
}
