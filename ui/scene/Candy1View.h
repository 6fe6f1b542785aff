#pragma once
// The candy floor: a knife assembly that turns by one blade spacing per product, its blade
// count following the floor's star step, and a candy that stretches while it is made.
#include <glm/glm.hpp>

#include "ui/scene/FloorView.h"

namespace engine {
class AnimatorController;
}

class Candy1View : public FloorView {
  public:
    engine::Node* knife = nullptr;
    glm::vec3 knifeRot{15.0f, 0.0f, 0.0f};
    float knifeSpeed = 75.0f;  // degrees per second, a cue to reset the knife's pose
    bool refreshKnife = false;
    float curRot = 0.0f;
    float targetRot = 360.0f;
    float perRot = 360.0f;  // degrees per product
    engine::Node* itemBonePoint = nullptr;
    glm::vec3 baseBoneScale{1.6f, 1.0f, 1.0f};
    float minBoneScale = 1.0f;
    engine::AnimatorController* animCandyBone = nullptr;
    bool animPlayEnd = false;

    void Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init) override;
    void Refresh() override;
    void ProduceProgress(float progress) override;
    void ProductMoveProgress(int _index, float progress) override;
    void SetKnifeModel() override;
    void KnifeRot(float p);

  protected:
    void StopDelays() override;

  private:
    float CandySpeed() const;
    TimeDelayProxy* candyDelay_ = nullptr;
};
