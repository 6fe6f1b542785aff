#pragma once
// GLSL 3.30 sources of the renderer's programs. Kept to what GLSL ES 3.00 also offers, so
// the Android port only changes the version line.
namespace engine::platform {

struct Shaders {
    // Lit (or unlit) meshes, instanced: one directional light, hemisphere ambient, soft
    // filtered shadows, a gentle highlight and rim, optional fog.
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // Depth only, for the shadow map.
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    // Full-screen gradient sky, drawn behind everything at the far plane.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // Camera-facing particle quads.
    static const char* const kBillboardVertex;
    static const char* const kBillboardFragment;
    // UI triangles in canvas pixels.
    static const char* const kUiVertex;
    static const char* const kUiFragment;
    // UI triangles of a world-space canvas: canvas pixels through the canvas's world matrix
    // and the camera (drawn with kUiFragment).
    static const char* const kWorldUiVertex;
};

}  // namespace engine::platform
