/*
 * Builds keyframed tracks and timed events, and evaluates them onto a node tree. The typed
 * builders pack their values into vec4 keys sorted by time and pass them to AddTrack, while events
 * are inserted in time order. SampleOnto resolves each track's path below the root and lets the
 * track sample itself and write the result to that node. Sampling keeps no state, so one clip can
 * pose several nodes at different times.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The glm constructor takes w first, while keys store it last.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Hermite with tangents from the neighbouring keys (flat at the ends).
glm::vec4 Smooth(const std::vector<Keyframe>& k, size_t i, float t) {
    const Keyframe& a = k[i];
    const Keyframe& b = k[i + 1];
    const float span = b.time - a.time;
    // The slope at an inner key is the change between its two neighbours over their time distance:
    // values 0 and 6 at times 0 and 3 give 2 per second.
    auto slope = [&](size_t j) -> glm::vec4 {
        if (j == 0 || j + 1 >= k.size()) return glm::vec4(0.0f);
        const float dt = k[j + 1].time - k[j - 1].time;
        return dt > 0 ? (k[j + 1].value - k[j - 1].value) / dt : glm::vec4(0.0f);
    };
    // Keys at the same time have no span, so the later one wins instead of a division by zero.
    const float u = span > 0 ? (t - a.time) / span : 1.0f;
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this yields a.value and at u = 1 b.value. Slopes are per second while u runs from 0
    // to 1, hence the factor span.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * slope(i) +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * slope(i + 1);
}

template <typename V, typename F>
std::vector<Keyframe> Keys(const std::vector<std::pair<float, V>>& in, F&& pack) {
    std::vector<Keyframe> out;
    out.reserve(in.size());
    for (const auto& [t, v] : in) out.push_back({t, pack(v)});
    // A stable sort keeps keys of equal time in authored order, so two keys at one time make a
    // jump from the first value to the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return out;
}

glm::vec4 Pack3(const glm::vec3& v) {
    return {v, 0.0f};
}

}  // namespace

glm::vec4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    // Times outside the keys hold the end values. These two checks also guarantee that a key
    // exists on both sides of the time below.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time; the one before it starts the segment. With keys at
    // 0, 0.5 and 1, time 0.5 finds index 2, so i is 1 and u is 0.
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (interpolation == Interpolation::Step || property == TrackProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    // Tested before Smooth, so a smooth rotation track is still slerped.
    if (property == TrackProperty::LocalRotation)
        return FromQuat(glm::slerp(ToQuat(a.value), ToQuat(b.value), u));
    if (interpolation == Interpolation::Smooth) return Smooth(keys, i, time);
    return a.value + (b.value - a.value) * u;
}

void AnimationTrack::Apply(Node* target, float time) const {
    if (!target || keys.empty()) return;
    const glm::vec4 v = Sample(time);
    switch (property) {
        case TrackProperty::LocalPosition:
            target->SetLocalPosition(glm::vec3(v));
            break;
        case TrackProperty::LocalEuler:
            // Angles are interpolated per component before the conversion, so the path between two
            // keys can differ from a slerp.
            target->SetLocalRotation(EulerToQuat(glm::vec3(v)));
            break;
        case TrackProperty::LocalRotation:
            // End keys and stepped keys come back as authored, so the quaternion is brought to
            // unit length here.
            target->SetLocalRotation(glm::normalize(ToQuat(v)));
            break;
        case TrackProperty::LocalScale:
            target->SetLocalScale(glm::vec3(v));
            break;
        case TrackProperty::Active:
            target->SetActive(v.x > 0.5f);
            break;
    }
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

// A positive length wins even if keys or events lie beyond it. Otherwise the latest one decides: a
// last key at 1.0 and an event at 1.2 give 1.2, and an empty clip gives 0.
float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float end = 0;
    for (const AnimationTrack& t : tracks_)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const AnimationEvent& e : events_) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::Position(std::string path,
                                       const std::vector<std::pair<float, glm::vec3>>& keys,
                                       Interpolation interpolation) {
    return AddTrack(
        {std::move(path), TrackProperty::LocalPosition, interpolation, Keys(keys, Pack3)});
}

AnimationClip& AnimationClip::Euler(std::string path,
                                    const std::vector<std::pair<float, glm::vec3>>& keys,
                                    Interpolation interpolation) {
    return AddTrack({std::move(path), TrackProperty::LocalEuler, interpolation, Keys(keys, Pack3)});
}

AnimationClip& AnimationClip::Rotation(std::string path,
                                       const std::vector<std::pair<float, glm::quat>>& keys,
                                       Interpolation interpolation) {
    return AddTrack(
        {std::move(path), TrackProperty::LocalRotation, interpolation, Keys(keys, FromQuat)});
}

AnimationClip& AnimationClip::Scale(std::string path,
                                    const std::vector<std::pair<float, glm::vec3>>& keys,
                                    Interpolation interpolation) {
    return AddTrack({std::move(path), TrackProperty::LocalScale, interpolation, Keys(keys, Pack3)});
}

AnimationClip& AnimationClip::Active(std::string path,
                                     const std::vector<std::pair<float, bool>>& keys) {
    return AddTrack({std::move(path), TrackProperty::Active, Interpolation::Step,
                     Keys(keys, [](bool b) { return glm::vec4(b ? 1.0f : 0.0f); })});
}

// Keys are stored as given. Sample searches them by time, so a track passed in directly must
// already be sorted.
AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function, int intParameter) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    e.intParameter = intParameter;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // Inserting after events of equal time keeps their order; the controller walks this list with
    // a single forward index.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

void AnimationClip::SampleOnto(Node* root, float time) const {
    if (!root) return;
    // A path that finds no node is skipped by Apply. Tracks run in the order added, so a later one
    // overwrites an earlier one on the same property.
    for (const AnimationTrack& t : tracks_)
        t.Apply(t.path.empty() ? root : root->Find(t.path), time);
}

}  // namespace engine
