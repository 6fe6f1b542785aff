#pragma once
// One product index of a floor in flight: an arc from the floor's produce point onto the
// chute, followed as the economy reports the product's progress. It holds a scene object
// only while its product flies.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Node;
class Rigidbody;
}  // namespace engine
class FloorView;
class RefFloor;

class ProductView {
  public:
    FloorView* floorView = nullptr;
    engine::Node* go = nullptr;
    engine::Rigidbody* m_rig = nullptr;
    float curDis = 0.0f;
    const RefFloor* refFloor = nullptr;
    std::vector<glm::vec3> bezier;  // the sampled arc, relative to the floor
    bool isShow = false;
    bool isNewGo = false;
    glm::vec3 curPos{0.0f};

    explicit ProductView(FloorView* view);

    void SetBezier();
    void SetProgress(float p);
    // The flying object back to the pool.
    void HideAll();
};
