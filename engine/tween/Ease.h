#pragma once
// Easing curves for tweens: each maps progress in [0, 1] to an eased value that starts at 0
// and ends at 1 (out-back overshoots on the way, the bounces stay inside).
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutElastic,
};

// The eased value of t; t is clamped to [0, 1] and the end points are exact.
float EaseValue(Ease ease, float t);

// A caller-supplied curve (for example a sampled animation curve).
using EaseFunction = std::function<float(float)>;

}  // namespace engine
