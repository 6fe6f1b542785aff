/*
 * Samples a smooth curve through a track: PathControlPointGenerator adds a point at each end, and
 * Interp evaluates the piece that t falls in. The added points are needed because a piece runs
 * between the middle two of four control points.
 */
#include "frame/MyBezier.h"

#include <algorithm>
#include <cmath>

std::vector<glm::vec3> MyBezier::GetTrackPoint(std::span<const glm::vec3> track) {
    // Fewer than two points give no direction to extrapolate, so the track is returned unchanged.
    if (track.size() < 2) {
        std::vector<glm::vec3> copy;
        for (const glm::vec3& p : track) copy.push_back(p);
        return copy;
    }
    const std::vector<glm::vec3> control = PathControlPointGenerator(track);
    const int count = baseCount * static_cast<int>(track.size());
    std::vector<glm::vec3> result(static_cast<size_t>(count));
    // Three points give 15 samples, with t running from 1/15 to 14/15. As t never reaches 1, both
    // ends are written from the track afterwards.
    for (int i = 1; i < count; ++i)
        result[static_cast<size_t>(i)] =
            Interp(control, static_cast<float>(i) / static_cast<float>(count));
    result.front() = track.front();
    result.back() = track.back();
    return result;
}

std::vector<glm::vec3> MyBezier::PathControlPointGenerator(std::span<const glm::vec3> path) {
    const size_t n = path.size();
    std::vector<glm::vec3> pts;
    pts.reserve(n + 2);
    pts.emplace_back(0.0f);
    for (const glm::vec3& p : path) pts.push_back(p);
    pts.emplace_back(0.0f);
    if (n < 2) return pts;
    // Mirrors the second point about the first: positions 0 and 2 give -2.
    pts[0] = pts[1] + (pts[1] - pts[2]);
    pts[n + 1] = pts[n] + (pts[n] - pts[n - 1]);
    if (pts[1] == pts[n]) {
        // A closed loop wraps round smoothly.
        pts[0] = pts[n - 1];
        pts[n + 1] = pts[2];
    }
    return pts;
}

glm::vec3 MyBezier::Interp(std::span<const glm::vec3> pos, float t) {
    if (pos.size() < 4) return pos.empty() ? glm::vec3(0.0f) : pos.front();
    const int sections = static_cast<int>(pos.size()) - 3;
    // Five control points make 2 sections, so t = 0.75 gives i = 1 and u = 0.5. At t = 1 the cap
    // keeps i in the last section and u becomes 1.
    const int i =
        std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(i);
    const glm::vec3& a = pos[static_cast<size_t>(std::max(i, 0))];
    const glm::vec3& b = pos[static_cast<size_t>(std::max(i, 0)) + 1];
    const glm::vec3& c = pos[static_cast<size_t>(std::max(i, 0)) + 2];
    const glm::vec3& d = pos[static_cast<size_t>(std::max(i, 0)) + 3];
    // u = 0 yields b and u = 1 yields c, so neighbouring pieces meet.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (c - a) * u + 2.0f * b);
}
