#pragma once
// GLSL 3.30 sources of the renderer's programs. Kept to what GLSL ES 3.00 also offers, so
// the Android port only changes the version line.
namespace engine::platform {

struct Shaders {
    // Meshes, instanced. Defines after the version line pick the variant: LIT (one
    // directional light, hemisphere ambient, a gentle highlight and rim; without it the
    // material colour as it is), SHADOW (with LIT: soft filtered shadows), FOG.
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // Depth only, for the shadow map.
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    // Full-screen gradient sky, drawn at the far plane where nothing else was: by screen
    // height, or with SKY_WORLD defined by view direction.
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
