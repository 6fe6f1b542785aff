#pragma once
// One flying reward icon: bursts out to a random point on a circle around its start, then
// flies to its target at a steady speed and goes back to the pool.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIImage;
}

class FxCoinProxy : public engine::Behaviour {
  public:
    engine::UIImage* imgIcon = nullptr;
    float spawnTime = 0.0f;
    float totalTime = 0.0f;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    engine::Tween tweener;
    bool isSpawn = false;
    bool canCollect = false;
    float speed = 5.0f;  // UI world units per second on the way to the target
    double gain = 0.0;

    void Init(const std::string& iconStr);
    void Spawn(double _gain, const glm::vec3& _spawnPos, const glm::vec3& _targetPos, float _radius,
               float _spawnTime, float _totalTime, float size);
    void Collect();
    void Clear();
};
