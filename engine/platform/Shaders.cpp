#include "engine/platform/Shaders.h"

namespace engine::platform {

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
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uToLight;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vTint;
out vec4 vShadow;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor;
    vTint = iTint;
    // Look the shadow up a little off the surface, more where the light grazes it: no acne.
    float grazing = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset * (0.5 + grazing), 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const Shaders::kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vTint;
in vec4 vShadow;

uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uUseVertexColor;
uniform int uUnlit;
uniform float uGloss;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadow lookups
uniform float uShadowRadius;    // in shadow-map uv units
uniform float uShadowBias;
uniform vec3 uFog;              // enabled, start, end
uniform vec3 uFogColor;

out vec4 oColor;

const vec2 kTaps[4] = vec2[4](vec2(-0.94, -0.34), vec2(0.34, -0.94), vec2(0.94, 0.34), vec2(-0.34, 0.94));

float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // Four filtered taps on a turned square, each itself a 2x2 bilinear comparison: soft
    // edges at a price the software rasteriser can pay.
    float lit = 0.0;
    for (int i = 0; i < 4; ++i)
        lit += texture(uShadowMap, vec3(p.xy + kTaps[i] * uShadowRadius, p.z - uShadowBias));
    return lit * 0.25;
}

// Bright light rolls off softly instead of clipping pastel colours to white.
vec3 Shoulder(vec3 c) {
    const float k = 0.85;
    vec3 over = max(c - k, 0.0);
    return min(c, vec3(k)) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
}

void main() {
    vec4 base = uColor * vTint;
    if (uUseVertexColor != 0) base *= vColor;
    vec3 col;
    if (uUnlit != 0) {
        col = base.rgb + uEmissive;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uEye - vWorld);
        float ndl = dot(n, uToLight);
        // Wrapped diffuse: the light falls off softly around rounded shapes.
        float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
        float shadow = uShadowStrength > 0.0 ? mix(1.0, Shadow(), uShadowStrength) : 1.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 h = normalize(uToLight + v);
        float highlight = pow(max(dot(n, h), 0.0), 40.0) * uGloss * step(0.0, ndl) * shadow;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.10;
        col = base.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * highlight +
              uAmbientSky * rim;
        col = Shoulder(col) + uEmissive;
    }
    if (uFog.x > 0.0) {
        float f = clamp((distance(vWorld, uEye) - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0);
        col = mix(col, uFogColor, f);
    }
    oColor = vec4(col, base.a);
}
)";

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

const char* const Shaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const Shaders::kSkyVertex = R"(#version 330 core
void main() {
    // One triangle over the whole viewport, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const Shaders::kSkyFragment = R"(#version 330 core
uniform int uMode;  // 0: screen gradient, 1: by view direction
uniform vec4 uViewport;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    float t;
    if (uMode == 0) {
        t = uv.y >= 0.4 ? (uv.y - 0.4) / 0.6 : (uv.y - 0.4) / 0.4;
    } else {
        vec4 far = uInvViewProj * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
        vec3 dir = normalize(far.xyz / far.w - uEye);
        t = clamp(dir.y / 0.5, -1.0, 1.0);
    }
    vec3 c = t >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 1.0, t))
                      : mix(uHorizon, uBottom, smoothstep(0.0, 1.0, -t));
    // A little noise hides the bands of a slow 8-bit gradient.
    c += (Hash(gl_FragCoord.xy) - 0.5) / 255.0;
    oColor = vec4(c, 1.0);
}
)";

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

const char* const Shaders::kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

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
