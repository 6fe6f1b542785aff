/*
 * Builds tweens by registering a TweenState with the TweenManager and giving it two closures,
 * begin and apply. The manager runs begin once, when the delay is over, to capture the start pose
 * or value; apply then turns eased progress into a new value and writes it. Data that begin fills
 * and apply reads sits behind a shared_ptr held by both closures. Node closures keep a raw Node
 * pointer and rely on the manager testing the liveness flag before it calls them. A null node or a
 * missing accessor gives an empty handle, and nothing is registered.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Random.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The state joins the manager before its closures are set. That works because the manager first
// advances it in a later step, which leaves the caller time to fill it in and chain options. A
// negative duration becomes 0, and such a tween completes as soon as its delay is over.
std::shared_ptr<TweenState> Make(Node* owner, float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration > 0 ? duration : 0;
    // Without an owner both fields stay null: the tween never counts as gone, and Kill by target
    // cannot find it.
    if (owner) {
        s->targetAlive = TweenLink::For(owner);
        s->target = owner;
    }
    TweenManager::Get().Add(s);
    return s;
}

// Unclamped, so overshooting eases overshoot; exact at both ends.
template <typename T>
T Mix(const T& a, const T& b, float e) {
    // Adding b - a back to a can miss b by a rounding error, so the ends are returned as they are.
    // Between 0 and 10, e = 1.1 gives 11.
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

// The two ends of a tween, written by begin and read by apply. For a relative tween `to` holds the
// offset until begin turns it into an absolute end.
template <typename T>
struct Span {
    T from{};
    T to{};
};

template <typename T>
Tween AccessorTween(std::function<T()> get, std::function<void(T)> set, T target, float duration,
                    Node* owner) {
    // Tested before Make, so that a tween with nothing to read or write is never registered.
    if (!get || !set) return {};
    auto s = Make(owner, duration);
    auto span = std::make_shared<Span<T>>();
    span->to = target;
    s->begin = [get = std::move(get), span](TweenState& st) {
        span->from = get();
        // begin runs once per tween, so the offset is added once: a start of 2 and an offset of 3
        // give an end of 5. Later loops replay the same span and do not add up.
        if (st.relative) span->to = span->from + span->to;
    };
    s->apply = [set = std::move(set), span](float e) { set(Mix(span->from, span->to, e)); };
    return Tween(s);
}

enum class Slot { Position, LocalPosition, LocalScale };

glm::vec3 Read(Node* n, Slot slot) {
    switch (slot) {
        case Slot::Position:
            return n->position();
        case Slot::LocalPosition:
            return n->localPosition();
        case Slot::LocalScale:
            return n->localScale();
    }
    return {};
}

void Write(Node* n, Slot slot, const glm::vec3& v) {
    switch (slot) {
        case Slot::Position:
            n->SetPosition(v);
            break;
        case Slot::LocalPosition:
            n->SetLocalPosition(v);
            break;
        case Slot::LocalScale:
            n->SetLocalScale(v);
            break;
    }
}

Tween NodeVectorTween(Node* node, Slot slot, const glm::vec3& target, float duration,
                      bool relative) {
    if (!node) return {};
    auto s = Make(node, duration);
    // Only the initial setting: SetRelative can still change it until the tween starts, which is
    // why begin reads it from the state.
    s->relative = relative;
    auto span = std::make_shared<Span<glm::vec3>>();
    span->to = target;
    s->begin = [node, slot, span](TweenState& st) {
        span->from = Read(node, slot);
        if (st.relative) span->to = span->from + span->to;
    };
    s->apply = [node, slot, span](float e) { Write(node, slot, Mix(span->from, span->to, e)); };
    return Tween(s);
}

Tween NodeRotationTween(Node* node, const glm::vec3& euler, float duration, bool world) {
    if (!node) return {};
    auto s = Make(node, duration);
    auto span = std::make_shared<Span<glm::quat>>();
    s->begin = [node, euler, world, span](TweenState& st) {
        span->from = world ? node->rotation() : node->localRotation();
        // The relative turn stands to the right of the start rotation, so it acts about the node's
        // own axes at the start, for world tweens too.
        span->to = st.relative ? span->from * EulerToQuat(euler) : EulerToQuat(euler);
    };
    // slerp takes the shorter way round, so a relative turn of 270 degrees travels 90 degrees the
    // other way; RotateBy keeps the full turn. Overshooting eases go past the end, since e is not
    // clamped.
    s->apply = [node, world, span](float e) {
        const glm::quat q =
            e == 1.0f ? span->to : glm::normalize(glm::slerp(span->from, span->to, e));
        if (world) {
            node->SetRotation(q);
        } else {
            node->SetLocalRotation(q);
        }
    };
    return Tween(s);
}

// Picks points in a cube and keeps those inside the unit ball, because the cube's corners would
// otherwise favour diagonal directions. Very short vectors are dropped, as dividing by their
// length magnifies rounding. About half the tries succeed, so the fixed fallback after 16 is rare;
// it keeps the loop bounded and the result a unit vector.
glm::vec3 RandomUnit() {
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 v(base::Random::Range(-1.0f, 1.0f), base::Random::Range(-1.0f, 1.0f),
                          base::Random::Range(-1.0f, 1.0f));
        const float len = glm::length(v);
        if (len > 0.05f && len <= 1.0f) return v / len;
    }
    return {1, 0, 0};
}

// `v` turned by up to maxDegrees about a random axis across it.
glm::vec3 Perturb(const glm::vec3& v, float maxDegrees) {
    // The axis must be perpendicular to v for the turn to have its full angle. A random direction
    // almost parallel to v gives a cross product near zero, so the y axis is tried next, and x
    // serves when v itself lies along y.
    glm::vec3 axis = glm::cross(v, RandomUnit());
    if (glm::length(axis) < 1e-3f) axis = glm::cross(v, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-3f) axis = glm::vec3(1, 0, 0);
    const float angle = base::Random::Range(-maxDegrees, maxDegrees);
    return glm::normalize(AngleAxis(angle, glm::normalize(axis)) * v);
}

// Filled by begin when the shake starts. The node travels from the origin to offsets[0], then from
// each offset to the next.
struct ShakePlan {
    glm::vec3 origin{0.0f};
    std::vector<glm::vec3> offsets;  // one per segment; the last is zero (back home)
};

// A polyline sampled from the path, with the distance along it at each sample.
struct PathPlan {
    std::vector<glm::vec3> points;
    // Starts at 0, never decreases and has one entry per point; the binary search in PathAt
    // depends on this.
    std::vector<float> distance;
};

// Gives p1 at t = 0 and p2 at t = 1. The outer points only shape the curve: the tangent at p1 is
// half of p2 - p0, so neighbouring segments join without a kink.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void BuildPath(PathPlan& plan, const std::vector<glm::vec3>& knots, PathType type) {
    plan.points.clear();
    plan.distance.clear();
    if (knots.empty()) return;
    plan.points.push_back(knots[0]);
    constexpr int kSteps = 16;
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        if (type == PathType::Linear) {
            plan.points.push_back(knots[i + 1]);
            continue;
        }
        // The first and last segments lack an outer neighbour, so the end knot is used twice.
        const glm::vec3& p0 = knots[i == 0 ? 0 : i - 1];
        const glm::vec3& p3 = knots[std::min(i + 2, knots.size() - 1)];
        // Step 0 is left out because the previous segment already added that point, and the last
        // step takes the knot itself to avoid rounding. Three knots give 1 + 2 x 16 = 33 points.
        for (int k = 1; k <= kSteps; ++k)
            plan.points.push_back(k == kSteps ? knots[i + 1]
                                              : CatmullRom(p0, knots[i], knots[i + 1], p3,
                                                           static_cast<float>(k) / kSteps));
    }
    plan.distance.resize(plan.points.size());
    float d = 0;
    plan.distance[0] = 0;
    for (size_t i = 1; i < plan.points.size(); ++i) {
        d += glm::length(plan.points[i] - plan.points[i - 1]);
        plan.distance[i] = d;
    }
}

// Maps progress to distance rather than to a point index, which keeps the speed even when samples
// are unevenly spaced. With distances 0, 3 and 10, e = 0.5 gives d = 5, so the result lies 2/7 of
// the way from the second point to the third.
glm::vec3 PathAt(const PathPlan& plan, float e) {
    if (plan.points.empty()) return {};
    const float total = plan.distance.back();
    // A path without length stays at its first point. Overshooting eases are held at the ends,
    // here and by the clamp below.
    if (e >= 1.0f || total <= 0.0f) return e >= 1.0f ? plan.points.back() : plan.points.front();
    const float d = std::clamp(e, 0.0f, 1.0f) * total;
    const auto it = std::upper_bound(plan.distance.begin(), plan.distance.end(), d);
    // When d equals the total, upper_bound returns the end; the min brings it back to the last
    // point.
    const size_t hi =
        std::min(static_cast<size_t>(it - plan.distance.begin()), plan.points.size() - 1);
    const size_t lo = hi == 0 ? 0 : hi - 1;
    const float seg = plan.distance[hi] - plan.distance[lo];
    const float t = seg > 0 ? (d - plan.distance[lo]) / seg : 0.0f;
    return plan.points[lo] + (plan.points[hi] - plan.points[lo]) * t;
}

Tween PathTween(Node* node, std::vector<glm::vec3> waypoints, float duration, PathType type,
                bool local) {
    if (!node) return {};
    auto s = Make(node, duration);
    // Replaces the default OutQuad so that the speed is even; a chained SetEase still overrides
    // it.
    s->ease = Ease::Linear;
    auto plan = std::make_shared<PathPlan>();
    s->begin = [node, local, type, plan, waypoints = std::move(waypoints)](TweenState& st) {
        const glm::vec3 start = local ? node->localPosition() : node->position();
        std::vector<glm::vec3> knots{start};
        // Relative waypoints are all measured from the start, not from one another: start 1 with
        // offsets 1 and 2 visits 2 and 3. With no waypoints the start is the only knot and the
        // node stays there.
        for (const glm::vec3& w : waypoints) knots.push_back(st.relative ? start + w : w);
        BuildPath(*plan, knots, type);
    };
    s->apply = [node, local, plan](float e) {
        const glm::vec3 p = PathAt(*plan, e);
        if (local) {
            node->SetLocalPosition(p);
        } else {
            node->SetPosition(p);
        }
    };
    return Tween(s);
}

}  // namespace

Tween Tweens::Move(Node* node, const glm::vec3& target, float duration) {
    return NodeVectorTween(node, Slot::Position, target, duration, false);
}

Tween Tweens::LocalMove(Node* node, const glm::vec3& target, float duration) {
    return NodeVectorTween(node, Slot::LocalPosition, target, duration, false);
}

Tween Tweens::LocalMoveBy(Node* node, const glm::vec3& offset, float duration) {
    return NodeVectorTween(node, Slot::LocalPosition, offset, duration, true);
}

Tween Tweens::Rotate(Node* node, const glm::vec3& euler, float duration) {
    return NodeRotationTween(node, euler, duration, true);
}

Tween Tweens::LocalRotate(Node* node, const glm::vec3& euler, float duration) {
    return NodeRotationTween(node, euler, duration, false);
}

Tween Tweens::RotateBy(Node* node, float degrees, const glm::vec3& axis, float duration,
                       Space space) {
    // An axis of zero length cannot be normalized.
    if (!node || glm::length(axis) <= 0.0f) return {};
    auto s = Make(node, duration);
    auto from = std::make_shared<glm::quat>(1, 0, 0, 0);
    const glm::vec3 unit = glm::normalize(axis);
    // The local rotation is captured for both spaces, so the World branch can combine it with the
    // parent's rotation as it is in each frame.
    s->begin = [node, from](TweenState&) { *from = node->localRotation(); };
    s->apply = [node, from, degrees, unit, space](float e) {
        // Scaling the angle instead of blending two rotations keeps whole turns: 720 degrees at e
        // = 0.25 is a half turn.
        const glm::quat turn = AngleAxis(degrees * e, unit);
        if (space == Space::Self) {
            node->SetLocalRotation(glm::normalize(*from * turn));
        } else {
            // A world-axis turn of the start pose: world = parent * local, so the turn goes
            // in front of the start's world rotation.
            const glm::quat parent =
                node->parent() ? node->parent()->rotation() : glm::quat(1, 0, 0, 0);
            node->SetRotation(glm::normalize(turn * (parent * *from)));
        }
    };
    return Tween(s);
}

Tween Tweens::LocalRotateBy(Node* node, float degrees, const glm::vec3& axis, float duration) {
    return RotateBy(node, degrees, axis, duration, Space::Self);
}

Tween Tweens::Scale(Node* node, const glm::vec3& target, float duration) {
    return NodeVectorTween(node, Slot::LocalScale, target, duration, false);
}

Tween Tweens::Scale(Node* node, float target, float duration) {
    return Scale(node, glm::vec3(target), duration);
}

Tween Tweens::Fade(std::function<float()> get, std::function<void(float)> set, float target,
                   float duration, Node* owner) {
    return AccessorTween<float>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::FillAmount(std::function<float()> get, std::function<void(float)> set, float target,
                         float duration, Node* owner) {
    return AccessorTween<float>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float target,
                 float duration, Node* owner) {
    return AccessorTween<float>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 glm::vec2 target, float duration, Node* owner) {
    return AccessorTween<glm::vec2>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 target, float duration, Node* owner) {
    return AccessorTween<glm::vec3>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 glm::vec4 target, float duration, Node* owner) {
    return AccessorTween<glm::vec4>(std::move(get), std::move(set), target, duration, owner);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> set,
                    Node* owner) {
    if (!set) return {};
    // The constant getter fixes the start whatever the delay. With SetRelative `to` becomes an
    // offset, so 2 and 5 would end at 7.
    return AccessorTween<float>([from] { return from; }, std::move(set), to, duration, owner);
}

Tween Tweens::ShakePosition(Node* node, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakePosition(node, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakePosition(Node* node, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    if (!node) return {};
    // A shake still running would hand the new one a displaced origin, and repeated shakes
    // would wander off: the old one ends first, back at its own origin.
    TweenManager::Get().CompleteShakes(node);
    auto s = Make(node, duration);
    // Linear progress gives each segment the same share of the duration.
    s->ease = Ease::Linear;
    s->shake = true;
    auto plan = std::make_shared<ShakePlan>();
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    s->begin = [node, plan, duration, strength, vibrato, randomness, fadeOut](TweenState&) {
        plan->origin = node->localPosition();
        // At least two segments are needed: one that moves away and one that returns. This also
        // keeps n - 1 above zero in the decay. A vibrato of 20 over 0.25 s gives 5 segments.
        const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        plan->offsets.assign(static_cast<size_t>(n), glm::vec3(0.0f));
        glm::vec3 dir = RandomUnit();
        // Stops before the last entry, which stays zero. With 5 segments and fadeOut the decays
        // are 1, 0.75, 0.5 and 0.25.
        for (int k = 0; k + 1 < n; ++k) {
            // Each shake heads back across the origin, turned by at most `randomness` degrees; at
            // 0 it swings along a single line.
            if (k > 0) dir = Perturb(-dir, randomness);
            const float decay =
                fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
            // The strength scales each axis separately, so a zero component keeps that axis still.
            plan->offsets[static_cast<size_t>(k)] = dir * strength * decay;
        }
    };
    s->apply = [node, plan](float e) {
        const size_t n = plan->offsets.size();
        if (n == 0) return;
        // With 5 segments, e = 0.5 gives f = 2.5: segment 2, half done, midway between offsets[1]
        // and offsets[2].
        const float f = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
        const size_t k = std::min(static_cast<size_t>(f), n - 1);
        const float t = std::clamp(f - static_cast<float>(k), 0.0f, 1.0f);
        const glm::vec3 prev = k == 0 ? glm::vec3(0.0f) : plan->offsets[k - 1];
        // Progress 0 and 1 both give a zero offset, so completing a shake puts the node back at
        // its origin, even after a yoyo.
        const glm::vec3 offset = e >= 1.0f ? glm::vec3(0.0f) : prev + (plan->offsets[k] - prev) * t;
        node->SetLocalPosition(plan->origin + offset);
    };
    return Tween(s);
}

Tween Tweens::Path(Node* node, std::vector<glm::vec3> waypoints, float duration, PathType type) {
    return PathTween(node, std::move(waypoints), duration, type, false);
}

Tween Tweens::LocalPath(Node* node, std::vector<glm::vec3> waypoints, float duration,
                        PathType type) {
    return PathTween(node, std::move(waypoints), duration, type, true);
}

int Tweens::Kill(const void* target, bool complete) {
    // The pointer is only compared with stored targets, and null matches nothing, so ownerless
    // tweens must be ended through their handles or KillAll.
    return TweenManager::Get().Kill(target, complete);
}

}  // namespace engine
