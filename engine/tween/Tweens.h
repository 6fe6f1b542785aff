#pragma once
// Starting tweens. Every tween captures its start value when it starts (after its delay)
// and is advanced by the TweenManager in the loop's Tweens phase; call
// engine::TweenManager::Init() once at start-up. The default ease is OutQuad.
//
//   Tweens::LocalMove(win, openPos, 0.3f).SetUpdate(true).OnComplete([this] { OnOpen(); });
//   Tweens::Fade([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, 1, 0.3f, node);
//   Tweens::LocalRotateBy(wheel, angle, {0, 0, 1}, 3.0f);
//   Tweens::ShakePosition(knife, 0.25f, 0.025f, 20, 90, true);
//
// A tween on a node stops silently once the node is destroyed. Accessor tweens (Fade,
// FillAmount, To) may name an owner node for the same protection; without one, the
// accessors must stay valid while the tween runs.
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Node;

enum class PathType { Linear, CatmullRom };
enum class Space { Self, World };

class Tweens {
  public:
    // World position. SetRelative makes `target` an offset.
    static Tween Move(Node* node, const glm::vec3& target, float duration);
    // Local position.
    static Tween LocalMove(Node* node, const glm::vec3& target, float duration);
    // Local position by an offset from wherever the node is when the tween starts.
    static Tween LocalMoveBy(Node* node, const glm::vec3& offset, float duration);

    // Rotation to Euler angles (degrees, the engine's z-x-y order) by the shortest way.
    static Tween Rotate(Node* node, const glm::vec3& euler, float duration);
    static Tween LocalRotate(Node* node, const glm::vec3& euler, float duration);
    // Adds `degrees` about `axis` progressively, so several whole turns are possible. With
    // Space::Self the axis is the node's own; with Space::World it is a world axis.
    static Tween RotateBy(Node* node, float degrees, const glm::vec3& axis, float duration,
                          Space space = Space::Self);
    // Same as RotateBy in the node's own frame (the usual "add to the local rotation").
    static Tween LocalRotateBy(Node* node, float degrees, const glm::vec3& axis, float duration);

    static Tween Scale(Node* node, const glm::vec3& target, float duration);
    static Tween Scale(Node* node, float target, float duration);

    // Alpha of a transparency group or a graphic, through its accessors.
    static Tween Fade(std::function<float()> get, std::function<void(float)> set, float target,
                      float duration, Node* owner = nullptr);
    // Fill amount of an image, through its accessors.
    static Tween FillAmount(std::function<float()> get, std::function<void(float)> set,
                            float target, float duration, Node* owner = nullptr);

    // Any value, through its accessors.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float target,
                    float duration, Node* owner = nullptr);
    static Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                    glm::vec2 target, float duration, Node* owner = nullptr);
    static Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                    glm::vec3 target, float duration, Node* owner = nullptr);
    static Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                    glm::vec4 target, float duration, Node* owner = nullptr);
    // From `from` to `to`, handing each value to `set`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> set,
                       Node* owner = nullptr);

    // Shakes the local position around where it stands when the shake starts and returns it
    // there at the end. `vibrato` is shakes per second, `randomness` (0..180 degrees) how far
    // each shake may turn away from the opposite of the previous one; `fadeOut` shrinks the
    // shakes towards the end. Directions come from base::Random, so a seeded run repeats.
    // A shake still running on the node is completed first, so shakes never drift.
    static Tween ShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Node* node, float duration, const glm::vec3& strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Moves from the current position through `waypoints` at an even speed along the path.
    static Tween Path(Node* node, std::vector<glm::vec3> waypoints, float duration,
                      PathType type = PathType::CatmullRom);
    static Tween LocalPath(Node* node, std::vector<glm::vec3> waypoints, float duration,
                           PathType type = PathType::CatmullRom);

    // Kills every tween on `target` (a node or an owner node); with complete = true they
    // jump to their ends and complete first. Returns how many were running.
    static int Kill(const void* target, bool complete = false);
};

}  // namespace engine
