/*
 * Animates one candy floor from the progress values it is given. ProduceProgress turns the knife
 * and stretches the candy bone as a product is made, and a ProductMoveProgress of zero marks a
 * product leaving: the knife shakes and the bone snaps back to its short form. The bone follows
 * production only after the stretch clip has played once, which animPlayEnd records. Refresh
 * merely flags a change of pace, and the knife's pose is reset at the next product start.
 */
#include "ui/scene/Candy1View.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "economy/floor/FloorInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "frame/TimeDelayCtrl.h"
#include "frame/ToolMgr.h"

namespace {
constexpr const char* kBonePath = "Bone006/Bone007/Bone008/Bone009/Bone010";
constexpr const char* kStretchClip = "CandyBoneScale";
// The knife jolts as a product leaves it.
constexpr float kShakeTime = 0.25f;
constexpr float kShakeStrength = 0.025f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

// Ratio of current to base speed, so 3 over a base of 2 plays at 1.5. Without a floor or a
// positive base speed it is 1.
float Candy1View::CandySpeed() const {
    if (!floorInfo || floorInfo->baseSpeed <= 0.0f) return 1.0f;
    return floorInfo->speed / floorInfo->baseSpeed;
}

// Own state is cleared before the base Init, so whatever that call sets through the overrides here
// is kept. The item is read only afterwards.
void Candy1View::Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init) {
    knife = nullptr;
    knifeRot = {15.0f, 0.0f, 0.0f};
    knifeSpeed = 75.0f;
    refreshKnife = false;
    curRot = 0.0f;
    perRot = 360.0f;
    itemBonePoint = nullptr;
    animCandyBone = nullptr;
    animPlayEnd = false;
    FloorView::Init(_factoryView, _floorInfo, init);

    engine::Node* model = item && item->childCount() > 0 ? item->GetChild(0) : nullptr;
    if (!model) return;
    itemBonePoint = model->Find(kBonePath);
    animCandyBone = model->GetComponent<engine::AnimatorController>();
    // Without a model or an animator animPlayEnd stays false, and production never scales the
    // bone.
    if (!animCandyBone) return;
    // The stretch clip plays once at the floor's pace; from then on production drives it.
    const float speed = CandySpeed();
    animCandyBone->SetEnabled(true);
    animCandyBone->Rebind();
    animCandyBone->SetSpeed(speed);
    const float length = animCandyBone->GetClipLength(kStretchClip);
    // The wait shrinks with the playing speed: a 3 second clip at speed 1.5 ends after 2 seconds.
    candyDelay_ =
        TimeDelayCtrl::Instance().AddDelay(speed > 0.0f ? length / speed : length, [this] {
            // The delay has fired, so its handle is dropped before StopDelays could use it again.
            candyDelay_ = nullptr;
            animPlayEnd = true;
            if (animCandyBone) {
                animCandyBone->Rebind();
                // A running animator could write the bone's scale over the one ProduceProgress
                // sets.
                animCandyBone->SetEnabled(false);
            }
        });
}

// The pending callback holds this view, so it has to be stopped before the view goes away.
void Candy1View::StopDelays() {
    FloorView::StopDelays();
    if (candyDelay_ && TimeDelayCtrl::HasInstance())
        TimeDelayCtrl::Instance().StopDelay(candyDelay_);
    candyDelay_ = nullptr;
}

void Candy1View::Refresh() {
    FloorView::Refresh();
    if (animCandyBone) animCandyBone->SetSpeed(CandySpeed());
    const int models = std::max(1, static_cast<int>(stepModelList.size()));
    const int n = std::clamp(curStepLv, 1, models);
    if (!floorInfo || floorInfo->productTime <= 0.0f) return;
    // One blade spacing per product: with 3 blades and a product time of 2 seconds this is 60
    // degrees per second. The value does not turn the knife, only a change in it matters. The
    // clamp above keeps n at 1 or more.
    const float speed = 360.0f / floorInfo->productTime / static_cast<float>(n);
    if (speed != knifeSpeed) {
        knifeSpeed = speed;
        refreshKnife = true;
    }
}

// Looks for "knife" two first-children below the step model. If it or its blades are missing, the
// previous knife stays in use.
void Candy1View::SetKnifeModel() {
    if (!curStepModel) {
        base::Log::Error("StepModel_ " + std::to_string(curStepLv) + " not found");
        return;
    }
    engine::Node* holder = curStepModel->childCount() > 0 ? curStepModel->GetChild(0) : nullptr;
    holder = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    engine::Node* k = holder ? holder->Find("knife") : nullptr;
    if (!k) return;
    std::vector<engine::Node*> blades;
    for (const auto& child : k->children())
        if (child->name().find("knife") != std::string::npos) blades.push_back(child.get());
    if (blades.empty()) return;

    const int n = std::clamp(curStepLv, 1, static_cast<int>(blades.size()));
    // The first blade is the reference and is never moved, so repeated calls place the others
    // afresh instead of adding up rotations. With 3 blades they stand at 0, 120 and 240 degrees.
    const glm::vec3 pos0 = blades[0]->localPosition();
    const glm::quat rot0 = blades[0]->localRotation();
    const glm::vec3 centre{0.0f, 0.0f, pos0.z};
    for (size_t b = 0; b < blades.size(); ++b) {
        const bool active = curStepLv >= static_cast<int>(b) + 1;
        blades[b]->SetActive(active);
        if (!active || b == 0) continue;
        // Whole degrees between blades, as the machines were modelled.
        const float angle = static_cast<float>((360 / n) * static_cast<int>(b));
        blades[b]->SetLocalPosition(ToolMgr::Instance().GetRotPos(pos0, centre, angle, false));
        blades[b]->SetLocalRotation(rot0 * engine::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
    }
    perRot = 360.0f / static_cast<float>(n);
    knife = k;
    knifeRot = {15.0f, 0.0f, 0.0f};
    knife->SetLocalEulerAngles(knifeRot);
    curRot = 0.0f;
}

// With a spacing of 120 the first product turns the knife from 0 to -120. curRot then becomes 120
// and the next turn runs from 120 to 0. The jump between them is two spacings, so each blade lands
// where another stood. Wrapping at 360 keeps the angle small.
void Candy1View::KnifeRot(float p) {
    if (!knife) return;
    knife->SetLocalEulerAngles({knifeRot.x, knifeRot.y, engine::Lerp(curRot, curRot - perRot, p)});
    if (p >= 1.0f) {
        curRot += perRot;
        if (curRot >= 360.0f) curRot -= 360.0f;
    }
}

void Candy1View::ProduceProgress(float progress) {
    KnifeRot(progress);
    // With the default scales the bone's x goes from 1.0 to 1.6, so it is 1.3 at half progress.
    if (animPlayEnd && itemBonePoint)
        itemBonePoint->SetLocalScale({engine::Lerp(minBoneScale, baseBoneScale.x, progress),
                                      baseBoneScale.y, baseBoneScale.z});
}

void Candy1View::ProductMoveProgress(int _index, float progress) {
    FloorView::ProductMoveProgress(_index, progress);
    if (progress <= 0.0f && knife) {
        // The reset waits for a product start so the knife does not jump in the middle of a turn.
        if (refreshKnife) {
            refreshKnife = false;
            knife->SetLocalEulerAngles(knifeRot);
        }
        engine::Tweens::ShakePosition(knife, kShakeTime, kShakeStrength, kShakeVibrato,
                                      kShakeRandomness, true);
    }
    if (progress == 0.0f && animPlayEnd && itemBonePoint)
        itemBonePoint->SetLocalScale({minBoneScale, baseBoneScale.y, baseBoneScale.z});
}
