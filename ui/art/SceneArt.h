#pragma once
// Entry point of the procedural scene art: RegisterSceneArt() registers every 3D template
// the factory scene asks for (buildings and portals by the names in the map and world
// tables, floors, candies, boxes, effects, flying rewards, the scene camera). SceneArt
// holds the scene's look: the sky, ambient light and sun, and the camera's start pose.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Registers all templates and applies the factory scene's look (the game's default look;
// another scene may set its own). Safe to call again, after an engine reset for example.
void RegisterSceneArt();

class SceneArt {
  public:
    // The factory camera's start pose: the bottom of the scroll range, showing the packing
    // yard and the first floors. The camera scrolls from here along world +z.
    static constexpr glm::vec3 kCameraPosition{-0.35f, 28.0f, -19.0f};
    static constexpr glm::vec3 kCameraEuler{54.0f, 0.0f, 0.0f};
    // The sun: from above and in front of the tower, a little from the left.
    static constexpr glm::vec3 kLightEuler{50.0f, 32.0f, 0.0f};

    // Sky gradient, ambient light and shadow settings of the factory scene.
    static void ApplyFactoryLook();
    // Sets up a camera node: pose, a "Camera" and the child "Directional Light" with the sun.
    static void SetUpCamera(engine::Node* cameraNode);

    // Template names of the buildings and portals, from the map and world tables (with the
    // defaults the game falls back to when a table is missing or short).
    static std::vector<std::string> FactoryNames();
    static std::vector<int> WorldIndices();
};
