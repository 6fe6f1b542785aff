#pragma once
// The smooth conveyor path of a product: a uniform Catmull-Rom curve through the points of
// a track, sampled at baseCount points per input point.
#include <span>
#include <vector>

#include <glm/glm.hpp>

class MyBezier {
  public:
    static constexpr int baseCount = 5;

    // baseCount x track.size() points; the first and last are the track's own ends.
    static std::vector<glm::vec3> GetTrackPoint(std::span<const glm::vec3> track);
    // The track with an extrapolated point before and after it (wrapped for a closed loop).
    static std::vector<glm::vec3> PathControlPointGenerator(std::span<const glm::vec3> path);
    // The curve over the control points at t in [0, 1]; needs at least 4 points.
    static glm::vec3 Interp(std::span<const glm::vec3> pos, float t);
};
