/*
 * Holds the GLSL source for meshes, depth-only drawing, the sky, billboards and UI, as vertex and
 * fragment stages that are linked in pairs. A stage's outputs must match its partner's inputs by
 * name and type, so both halves of a mesh or sky program need the same defines. SHADOW also needs
 * LIT, because the shadow code uses the normal that LIT declares. The attribute locations are
 * fixed here, and the vertex buffers must be laid out to match them.
 */
#include "engine/platform/Shaders.h"

namespace engine::platform {

// The mesh program comes in variants chosen by defines after the version line (see
// Shaders.h): a software rasteriser runs both sides of a branch, so work a draw does not
// need is compiled out rather than skipped at run time.
const char* const Shaders::kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iTint;

uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uColor;
uniform int uUseVertexColor;

out vec4 vBase;  // material colour times tint (and vertex colour)
out vec3 vView;  // surface to eye
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef SHADOW
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uToLight;
out vec3 vShadow;  // shadow-map uv and depth
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vBase = uColor * iTint;
    if (uUseVertexColor != 0) vBase *= aColor;
    vView = uEye - world.xyz;
#ifdef LIT
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vNormal = n;
#endif
#ifdef SHADOW
    // Look the shadow up a little off the surface, more where the light grazes it: no acne.
    // The light's projection is orthographic (w = 1).
    float grazing = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    vec4 s = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset * (0.5 + grazing), 1.0);
    vShadow = s.xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

// Lighting is summed, rolled off by Shoulder, and only then gets emissive and fog, so emissive can
// still push a colour past 1. Wrapped diffuse gives 0.35 / 1.35, about 0.26, at a right angle to
// the light and reaches zero at ndl = -0.35; step() keeps highlights off surfaces facing away.
// Shoulder leaves values up to 0.85 alone and maps 1.0 to about 0.945. Points outside the shadow
// map count as lit. With fog from 10 to 30, uFog is (10, 0.05), so a distance of 20 is half
// fogged.
const char* const Shaders::kMeshFragment = R"(#version 330 core
in vec4 vBase;
in vec3 vView;
#ifdef LIT
in vec3 vNormal;
uniform float uGloss;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#endif
#ifdef SHADOW
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowRadius;  // in shadow-map uv units
uniform float uShadowBias;
#endif
#ifdef FOG
uniform vec2 uFog;  // start, 1 / (end - start)
uniform vec3 uFogColor;
#endif
uniform vec3 uEmissive;

out vec4 oColor;

#ifdef SHADOW
const vec2 kTaps[4] = vec2[4](vec2(-0.94, -0.34), vec2(0.34, -0.94), vec2(0.94, 0.34), vec2(-0.34, 0.94));

float Shadow() {
    vec3 p = vShadow;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // Four filtered taps on a turned square, each itself a 2x2 bilinear comparison: soft
    // edges at a price the software rasteriser can pay.
    float z = p.z - uShadowBias;
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) lit += texture(uShadowMap, vec3(p.xy + kTaps[i] * uShadowRadius, z));
    return lit * 0.25;
}
#endif

#ifdef LIT
// Bright light rolls off softly instead of clipping pastel colours to white.
vec3 Shoulder(vec3 c) {
    const float k = 0.85;
    vec3 over = max(c - k, 0.0);
    return min(c, vec3(k)) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
}
#endif

void main() {
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(vView);
    float ndl = dot(n, uToLight);
    // Wrapped diffuse: the light falls off softly around rounded shapes.
    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
#ifdef SHADOW
    float shadow = mix(1.0, Shadow(), uShadowStrength);
#else
    float shadow = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // Highlight to the 40th power and rim to the 3rd by multiplying: cheaper than pow.
    float s = max(dot(n, normalize(uToLight + v)), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
    float highlight = s32 * s8 * uGloss * step(0.0, ndl) * shadow;
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = r * r * r * 0.10;
    vec3 col = vBase.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * highlight +
               uAmbientSky * rim;
    col = Shoulder(col) + uEmissive;
#else
    vec3 col = vBase.rgb + uEmissive;
#endif
#ifdef FOG
    col = mix(col, uFogColor, clamp((length(vView) - uFog.x) * uFog.y, 0.0, 1.0));
#endif
    oColor = vec4(col, vBase.a);
}
)";

// Position and model matrix use the same locations as in kMeshVertex, so instanced mesh buffers
// can feed both programs. Normals, colours and tint are not read, as only depth results; uViewProj
// is the view that depth is wanted from.
const char* const Shaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// No colour is declared or written: the depth comes from the rasterised position, and with no
// discard, every covered pixel can store it.
const char* const Shaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex attributes, just a draw of three vertices: ids 0, 1 and 2 give corners (-1,-1),
// (3,-1) and (-1,3), whose overhang is clipped away. The depth comes out as exactly 1.0, so over a
// buffer cleared to 1.0 a strict less-than test would reject the sky. vDir stays unnormalised here
// because normalising each corner would bend the interpolation.
const char* const Shaders::kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
#ifdef SKY_WORLD
out vec3 vDir;  // towards the far plane; linear across the screen, so interpolated exactly
#else
out float vY;   // 0 at the bottom of the viewport, 1 at the top
#endif
void main() {
    // One triangle over the whole viewport, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
#ifdef SKY_WORLD
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = far.xyz / far.w - uEye;
#else
    vY = p.y;
#endif
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// t runs from -1 (bottom) through 0 (horizon) to 1 (top). In the world variant, the top colour is
// reached where the direction's y is 0.5, 30 degrees up. In the screen variant, the horizon sits
// at 0.4 of the height: vY = 0.7 gives t = 0.5, an even mix of horizon and top. The noise shifts a
// colour by at most half an 8-bit step.
const char* const Shaders::kSkyFragment = R"(#version 330 core
#ifdef SKY_WORLD
in vec3 vDir;
#else
in float vY;
#endif
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;

void main() {
#ifdef SKY_WORLD
    float t = clamp(normalize(vDir).y / 0.5, -1.0, 1.0);
#else
    float t = vY >= 0.4 ? (vY - 0.4) / 0.6 : (vY - 0.4) / 0.4;
#endif
    vec3 c = mix(uHorizon, t >= 0.0 ? uTop : uBottom, smoothstep(0.0, 1.0, abs(t)));
    // A little noise (interleaved gradient noise: no sine) hides the bands of a slow 8-bit
    // gradient.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    oColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

// There is no model matrix: corners must arrive already in world space and turned as they should
// appear.
const char* const Shaders::kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The cut-off applies to texture alpha times vertex alpha: 1/255 (about 0.0039) is dropped and
// 2/255 is kept. A discarded pixel writes no depth either, so empty corners of a quad cannot hide
// what is behind them.
const char* const Shaders::kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    oColor = c;
}
)";

// With scale 2, offset 0 and an 800 by 600 target, canvas point (100, 75) becomes pixel (200, 150)
// and then clip position (-0.5, -0.5). Y is not flipped, so larger values go up the screen. All
// vertices share one depth, which leaves overlap to draw order.
const char* const Shaders::kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;   // canvas pixels to framebuffer pixels
uniform vec2 uOffset;  // framebuffer position of the canvas origin
uniform vec2 uTarget;  // framebuffer size
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4((aPos * uScale + uOffset) / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are always multiplied, so a plain fill needs white texels bound. The
// inputs also match the outputs of kWorldUiVertex.
const char* const Shaders::kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Takes the same vertex layout as kUiVertex, but places the canvas as the z = 0 plane of uModel,
// so panels get perspective and real depth. The brackets keep this to two matrix-by-vector
// products per vertex.
const char* const Shaders::kWorldUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;  // canvas pixels to world
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * (uModel * vec4(aPos, 0.0, 1.0));
}
)";

}  // namespace engine::platform
