/*
 * Keeps a graph of corners and lanes and finds the shortest way through it. FindPath snaps both
 * ends to their nearest corners, runs Dirkstra between them and returns world positions ending
 * with the exact goal.
 */
#include "farm/NavMeshProxy.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Node.h"

namespace {
// Height is ignored, so a difference in y affects neither the nearest corner nor the length of a
// lane.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

int NavMeshProxy::AddVertex(const glm::vec3& local) {
    vertices.push_back(local);
    return static_cast<int>(vertices.size()) - 1;
}

void NavMeshProxy::Connect(int a, int b) {
    const int n = static_cast<int>(vertices.size());
    // Bad indices and self-loops are dropped silently, so add both corners before joining them;
    // FindPath uses the stored indices without checking.
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
    edges.emplace_back(a, b);
}

glm::vec3 NavMeshProxy::VertexWorld(int index) const {
    return node()->TransformPoint(vertices[static_cast<size_t>(index)]);
}

int NavMeshProxy::Nearest(const glm::vec3& world) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        const float d = GroundDistance(VertexWorld(i), world);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::vector<glm::vec3> NavMeshProxy::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    const int start = Nearest(from);
    const int goal = Nearest(to);
    if (start < 0 || goal < 0) return {to};
    // Dijkstra over a few dozen corners: a plain O(n^2) scan is all it takes.
    const size_t n = vertices.size();
    std::vector<std::vector<std::pair<int, float>>> next(n);
    for (const auto& [a, b] : edges) {
        const float w =
            GroundDistance(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]);
        // Entered in both directions, as lanes can be walked either way.
        next[static_cast<size_t>(a)].emplace_back(b, w);
        next[static_cast<size_t>(b)].emplace_back(a, w);
    }
    std::vector<float> dist(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    std::vector<bool> done(n, false);
    dist[static_cast<size_t>(start)] = 0.0f;
    for (size_t round = 0; round < n; ++round) {
        int u = -1;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && (u < 0 || dist[i] < dist[static_cast<size_t>(u)]))
                u = static_cast<int>(i);
        // The closest corner left was never reached, so the rest can't be reached either.
        if (u < 0 || dist[static_cast<size_t>(u)] == std::numeric_limits<float>::max()) break;
        // Once the goal is the closest open corner, its distance is final.
        if (u == goal) break;
        done[static_cast<size_t>(u)] = true;
        for (const auto& [v, w] : next[static_cast<size_t>(u)]) {
            const float alt = dist[static_cast<size_t>(u)] + w;
            // With lanes 0-1 of 3, 1-2 of 4 and 0-2 of 9, corner 2 first gets 9 from corner 0,
            // then 3 + 4 = 7 through corner 1.
            if (alt < dist[static_cast<size_t>(v)]) {
                dist[static_cast<size_t>(v)] = alt;
                prev[static_cast<size_t>(v)] = u;
            }
        }
    }
    // The start never has a predecessor, so it is excluded here; for another corner, -1 means that
    // no lane leads to it.
    if (goal != start && prev[static_cast<size_t>(goal)] < 0) return {to};
    std::vector<glm::vec3> path;
    // Walks back from the goal until the start's -1 ends the loop, hence the reversal. If start
    // and goal are the same corner, the path is that corner and then the goal position.
    for (int v = goal; v >= 0; v = prev[static_cast<size_t>(v)]) path.push_back(VertexWorld(v));
    std::reverse(path.begin(), path.end());
    path.push_back(to);
    return path;
}
