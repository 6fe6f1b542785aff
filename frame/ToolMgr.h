#pragma once
// Small helpers shared by managers and views: the minutes:seconds text of timers, the
// inclusive random range, integer interpolation for counting animations, HTML colour
// texts, rotating a point about a centre, and animation clip lengths.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "frame/Singleton.h"

namespace engine {
class AnimatorController;
}

class ToolMgr : public Singleton<ToolMgr> {
  public:
    // "mm:ss" with at least two minute digits (7205 s gives 120:05); "--:--" for 0 unless
    // containZero.
    std::string GetTimeDesc(float _second, bool containZero) const;
    // Uniform in [min, max], both ends included.
    int RangeWithMax(int min, int max) const;
    // t <= 0 gives a, t >= 1 gives b; otherwise a + (b - a) * t truncated toward zero.
    int64_t Lerp(int64_t a, int64_t b, float t) const;
    int Lerp(int a, int b, float t) const;
    // "#RRGGBB" or "#RRGGBBAA"; anything else logs "Hex <hex> To Color Failed!" and gives
    // the all-zero colour.
    glm::vec4 HexToColor(std::string_view hex) const;
    // pos1 turned by `angle` degrees about centerPos: about the vertical axis (yAxis) or in
    // the x-y plane. The coordinate that is not turned comes from centerPos.
    glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle,
                        bool yAxis) const;
    // Sum of the lengths of the controller's clips named clipName (every clip when empty).
    float GetAnimatorClipTime(const engine::AnimatorController& anim,
                              std::string_view clipName) const;
};
