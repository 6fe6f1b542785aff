#pragma once
// An animation clip authored in code: keyframed tracks on child paths of the animated node
// (local position, rotation as Euler angles or a quaternion, scale, the active flag) and
// timed events. Clips are shared, read-only once built:
//   auto clip = std::make_shared<AnimationClip>("CandyBoneScale", 1.0f);
//   clip->Scale("Bone006/Bone007", {{0, {1, 1, 1}}, {0.5f, {1.6f, 1, 1}}, {1, {1, 1, 1}}})
//       .Event(0.5f, "AnimatorState", 2);
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;

enum class TrackProperty { LocalPosition, LocalEuler, LocalRotation, LocalScale, Active };
enum class Interpolation { Linear, Step, Smooth };

struct Keyframe {
    float time = 0;
    glm::vec4 value{0.0f};  // xyz for vectors, xyzw for a quaternion (w last), x for the flag
};

struct AnimationTrack {
    std::string path;  // below the animated node; empty = the node itself
    TrackProperty property = TrackProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // sorted by time

    glm::vec4 Sample(float time) const;
    // Writes the sampled value at `time` onto `target`.
    void Apply(Node* target, float time) const;
};

// A call at a time within the clip, delivered to the controller's listeners by name.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
  public:
    // length 0: the clip lasts until its last key or event.
    explicit AnimationClip(std::string name, float length = 0, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const;
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetLength(float length) { length_ = length; }

    AnimationClip& Position(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Euler(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Rotation(std::string path, const std::vector<std::pair<float, glm::quat>>& keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Scale(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Active(std::string path, const std::vector<std::pair<float, bool>>& keys);
    AnimationClip& AddTrack(AnimationTrack track);

    AnimationClip& Event(float time, std::string function, int intParameter = 0);
    AnimationClip& AddEvent(AnimationEvent event);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    // Sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Writes the pose at `time` onto the tracks' targets below `root`.
    void SampleOnto(Node* root, float time) const;

  private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
