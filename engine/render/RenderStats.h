#pragma once
// What the last frame cost: the game-side CPU work of building the draw data, the time
// spent handing it to the GL driver, and the GPU's own time when the driver can tell.
#include <cstdint>

namespace engine {

struct RenderStats {
    double buildMs = 0;   // culling, sorting, batching, particle quads (no GL)
    double submitMs = 0;  // uploads and GL calls (and the wait for the GPU when asked to finish)
    double gpuMs = -1;    // GPU time of the frame before, from a timer query (-1: unknown)
    uint32_t drawCalls = 0;
    uint32_t triangles = 0;
    uint32_t instances = 0;
    uint32_t casters = 0;
    uint32_t meshUploads = 0;
    uint32_t textureUploads = 0;
};

}  // namespace engine
