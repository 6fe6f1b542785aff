#pragma once
// What a ray cast found: the nearest collider along the ray.
#include <glm/glm.hpp>

namespace engine {

class Node;
class Collider;
class Rigidbody;

struct RaycastHit {
    Node* node = nullptr;  // the node of the collider that was hit
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // its body, when it has one
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

}  // namespace engine
