/*
 * Stateless helpers for timer text, random numbers, interpolation, colours, rotation and clip
 * lengths. The methods do not depend on one another or on any call order; HexToColor reports bad
 * input through the log and a zero colour, not an exception.
 */
#include "frame/ToolMgr.h"

#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/AnimatorController.h"

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
    // The test is on the untruncated value, so 0.4 gives 00:00 and not the dashes.
    if (_second == 0.0f && !containZero) return "--:--";
    const int s = static_cast<int>(_second);
    const int m = s / 60;
    const int r = s % 60;
    std::string text;
    // 599 is the last value with a one-digit minute: 599 gives 09:59 and 600 gives 10:00.
    if (s <= 599) text += '0';
    text += std::to_string(m);
    text += ':';
    if (r <= 9) text += '0';
    text += std::to_string(r);
    return text;
}

int ToolMgr::RangeWithMax(int min, int max) const {
    // Range leaves out its upper bound, hence the + 1; max must stay below the largest int or the
    // sum overflows.
    return base::Random::Range(min, max + 1);
}

int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) const {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    // A float holds 24 significant bits, so large differences are rounded on the way; the early
    // return above still makes the end value exactly b. With a = 10, b = 0 and t = 0.25 the step
    // -2.5 becomes -2, giving 8.
    return a + static_cast<int64_t>(static_cast<float>(b - a) * t);
}

int ToolMgr::Lerp(int a, int b, float t) const {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + static_cast<int>(static_cast<float>(b - a) * t);
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

glm::vec4 ToolMgr::HexToColor(std::string_view hex) const {
    const size_t n = hex.size();
    if ((n == 7 || n == 9) && hex[0] == '#') {
        float channel[4] = {0, 0, 0, 1};
        bool ok = true;
        // Each pass reads the two digits after position i: seven characters give i = 0, 2, 4 for
        // red, green and blue and leave alpha at 1, while nine add i = 6 for alpha.
        for (size_t i = 0; ok && i + 1 < n; i += 2) {
            const int hi = HexDigit(hex[i + 1]);
            const int lo = HexDigit(hex[i + 2]);
            ok = hi >= 0 && lo >= 0;
            if (ok) channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) return {channel[0], channel[1], channel[2], channel[3]};
    }
    // Reached by a wrong length, a missing # and a bad digit alike.
    base::Log::Error("Hex " + std::string(hex) + " To Color Failed!");
    return glm::vec4(0.0f);
}

glm::vec3 ToolMgr::GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle,
                             bool yAxis) const {
    // Degrees to radians, as cos and sin expect.
    const float theta = angle * 0.017453292f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float dx = pos1.x - centerPos.x;
    if (yAxis) {
        const float dz = pos1.z - centerPos.z;
        // A positive angle turns +x towards +z: an offset of (1, 0) at 90 degrees becomes (0, 1).
        return {centerPos.x + dx * c - dz * s, centerPos.y, centerPos.z + dz * c + dx * s};
    }
    const float dy = pos1.y - centerPos.y;
    return {centerPos.x + dx * c - dy * s, centerPos.y + dy * c + dx * s, centerPos.z};
}

float ToolMgr::GetAnimatorClipTime(const engine::AnimatorController& anim,
                                   std::string_view clipName) const {
    float total = 0.0f;
    // Null entries are skipped, and clips sharing the name add up.
    for (const auto& clip : anim.animationClips())
        if (clip && (clipName.empty() || clip->name() == clipName)) total += clip->length();
    return total;
}
