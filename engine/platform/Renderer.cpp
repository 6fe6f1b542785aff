/*
 * Draws a frame with OpenGL and can read it back or save it as a PNG. Create hands the window to
 * Impl and runs Init, which builds the programs and fixed buffers. Each Render then builds the
 * RenderFrame, streams its data into shared buffers, draws the scene views and the screen UI into
 * an off-screen target and copies the result to the window. Meshes and textures are uploaded on
 * first use and freed after long disuse. The bound program and material are remembered between
 * draws, so code that changes them behind SetMaterial must clear that memory. The GL context has
 * to be current throughout, destruction included.
 */
#include "engine/platform/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "engine/platform/GlProgram.h"
#include "engine/platform/Shaders.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

// The PNG writer is compiled into this file only, with internal linkage, so it can never
// clash with another part of the program that also uses stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::platform {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Attribute locations shared by the programs.
constexpr GLuint kPos = 0, kNormal = 1, kColor = 2, kInstance = 3;  // instance: 3..10
constexpr GLuint kInstanceVec4s = 8;
constexpr GLsizei kInstanceStride = sizeof(RenderFrame::Instance);
// One instance is eight vec4s, 8 x 16 = 128 bytes, read through locations 3 to 10. A field that
// changes the size stops the build here, before DrawInstanced could read instances at wrong
// offsets.
static_assert(sizeof(RenderFrame::Instance) == kInstanceVec4s * 16, "instance layout");

// On a software rasteriser the opaque pass is handed over in pieces of about this many
// triangles, so its threads rasterise one piece while the next is still being set up.
constexpr uint32_t kSoftwareFlushTriangles = 12000;

// Resources of unused meshes and images are freed after this many frames.
constexpr uint64_t kEvictAfterFrames = 600;

// The GL side of one Mesh. version is the mesh version last copied to the buffers, and lastUsed is
// the frame of the last use, which Evict compares with the current one. The names are plain
// integers, so whoever drops an entry must delete them first.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
    uint64_t lastUsed = 0;
};

// The GL side of one Image, with what is needed to tell when its pixels must be uploaded again.
// data is only compared, never read through.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    const void* data = nullptr;
    int width = 0, height = 0;
    bool linear = true;
    uint64_t lastUsed = 0;
};

// Locations in one mesh variant. A uniform that the variant does not use has location -1, and GL
// ignores glUniform calls on -1. BuildMeshPrograms fills the struct by position, so these fields
// and its list must change together.
struct MeshUniforms {
    GLint viewProj, shadowMatrix, shadowNormalOffset, toLight, color, emissive, useVertexColor,
        gloss, eye, lightColor, ambientSky, ambientGround, shadowMap, shadowStrength, shadowRadius,
        shadowBias, fog, fogColor;
};

// Variants of the mesh program, as bits: lighting, shadow lookups (only with lighting), fog.
constexpr int kLit = 1, kShadowed = 2, kFogged = 4, kMeshVariants = 8;

struct MeshProgram {
    GlProgram program;
    MeshUniforms u{};
};

// A shader source with #define lines put right after its version line.
std::string WithDefines(const char* source, const std::string& defines) {
    const std::string s = source;
    const size_t eol = s.find('\n');
    // GLSL wants #version ahead of other code, so the defines cannot simply go first. A source
    // without a line break has no place for them and is returned as it came.
    if (eol == std::string::npos || defines.empty()) return s;
    return s.substr(0, eol + 1) + defines + s.substr(eol + 1);
}

void SetVec3(GLint loc, const glm::vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void SetMat4(GLint loc, const glm::mat4& m) {
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

// Grows a streaming buffer when needed and copies the data in.
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    // The index buffer binding belongs to the bound vertex array, so a caller streaming
    // GL_ELEMENT_ARRAY_BUFFER must bind its own array first, or it would replace the index buffer
    // of another.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Growing by half keeps a slowly rising size from reallocating every frame: with 1000
        // bytes held, a need of 1100 gives 1500, while a need of 4000 gives 4000.
        capacity = std::max(bytes, capacity + capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool WritePng(const std::string& path, const Image& img) {
    return stbi_write_png(path.c_str(), img.width, img.height, 4, img.pixels.data(),
                          img.width * 4) != 0;
}

// A vertex array over fresh vertex and index buffers laid out as UIVertex.
void MakeUiArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    // The vertex array records the attribute layout and, through the last bind, the index buffer;
    // it stays bound on return. Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

}  // namespace

// Holds the GL names, the upload caches and the frame in progress. Zero stands for a GL object not
// made yet, which the destructor relies on, since GL ignores deletes of zero. The draw methods
// leave GL state behind for one another, so the call order in Render and DrawSceneView matters.
struct Renderer::Impl {
    Window* window = nullptr;
    MeshProgram meshPrograms[kMeshVariants];
    GlProgram depthProgram, billboardProgram, uiProgram, worldUiProgram;
    GlProgram skyPrograms[2];  // by screen height, by view direction
    GLint depthViewProj = -1;
    GLint skyInvViewProj[2] = {-1, -1}, skyEye[2] = {-1, -1}, skyTop[2] = {-1, -1},
          skyHorizon[2] = {-1, -1}, skyBottom[2] = {-1, -1};
    GLint bbViewProj = -1, bbTexture = -1;
    GLint uiScale = -1, uiOffset = -1, uiTarget = -1, uiTexture = -1;
    GLint wuiViewProj = -1, wuiModel = -1, wuiTexture = -1;

    int samples = 0;
    bool software = false;  // llvmpipe and the like
    glm::ivec2 targetSize{0};
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    // Two shadow maps: [0] the settled casters alone, kept while their key stays the same;
    // [1] a copy of it with the moving casters drawn over. A view samples [0] when nothing
    // moves.
    GLuint shadowFbo[2] = {0, 0}, shadowTex[2] = {0, 0};
    int shadowRes = 0;
    uint64_t settledKey = 0;   // what map [0] holds
    // Map [1] is map [0] with the moving casters drawn over it; outside `copyDiffers`
    // (x0, y0, x1, y1 texels) it still equals map [0] while copyValid.
    bool copyValid = false;
    glm::ivec4 copyDiffers{0};
    GLuint viewShadowTex = 0;  // the map the view being drawn samples

    GLuint instanceVbo = 0;
    size_t instanceCap = 0;
    GLuint bbVao = 0, bbVbo = 0, bbIbo = 0;
    // bbQuadCap counts quads in the index buffer, while bbVboCap counts bytes.
    size_t bbVboCap = 0, bbQuadCap = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboCap = 0, uiIboCap = 0;
    // Every world-space canvas of the frame in one buffer pair, indices rebased.
    GLuint wuiVao = 0, wuiVbo = 0, wuiIbo = 0;
    size_t wuiVboCap = 0, wuiIboCap = 0;
    std::vector<UIVertex> wuiVertices;
    std::vector<uint32_t> wuiIndices;
    std::vector<uint32_t> wuiIndexBase;  // per ui->world entry
    GLuint emptyVao = 0;
    GLuint whiteTex = 0, dotTex = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Image*, GpuTexture> textures;
    std::vector<const Mesh*> evictMeshes;
    std::vector<const Image*> evictTextures;

    bool timerQueries = false;
    GLuint queries[2] = {0, 0};
    // True from glEndQuery until the result is fetched; beginning such a query again would drop
    // its result.
    bool queryPending[2] = {false, false};
    int queryIndex = 0;

    uint64_t frameNo = 0;
    RenderFrame frame;
    RenderStats stats;
    bool finish = false;
    bool hasFrame = false;
    // What SetMaterial last applied. Null means unknown and makes the next call set everything
    // again.
    const Material* boundMaterial = nullptr;
    const MeshProgram* boundMesh = nullptr;  // the mesh program in use, if any
    int viewVariant = 0;                     // the shadow and fog bits of the view being drawn

    ~Impl();
    bool Init(std::string& error);
    // With one sample or none there is no multisampled buffer, and the scene goes straight into
    // the texture that is later shown and read back.
    GLuint DrawFbo() const { return samples > 1 ? msaaFbo : resolveFbo; }
    void EnsureTargets(const glm::ivec2& size);
    void EnsureShadowMap(int res);
    GpuMesh& Upload(const engine::Mesh* m);
    GLuint Texture(const Image* img);
    void Evict();

    void Render(const UIDrawList* ui);
    void SetViewUniforms(const RenderFrame::View& v);
    bool BuildMeshPrograms(std::string& error);
    void SetMaterial(const Material& m);
    void DrawBatches(const RenderFrame::Range& r, bool transparent);
    void DrawInstanced(const RenderFrame::Batch& b);
    void DrawShadowMap(const RenderFrame::View& v);
    void DrawSceneView(const RenderFrame::View& v);
    void DrawSky(const RenderFrame::View& v);
    void DrawBillboards(const RenderFrame::View& v);
    void DrawModelView(const RenderFrame::View& v);
    void DrawUi(const UIDrawList& ui);
    void UploadWorldUi(const UIDrawList& ui);
    void DrawWorldUi(const RenderFrame::View& v);
    void SetUiState();
};

// GL ignores zero names, so a renderer whose Init stopped halfway is destroyed the same way. The
// programs are members and delete themselves after this body.
Renderer::Impl::~Impl() {
    for (auto& [m, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [i, t] : textures) glDeleteTextures(1, &t.id);
    const GLuint fbos[] = {msaaFbo, resolveFbo, shadowFbo[0], shadowFbo[1]};
    glDeleteFramebuffers(4, fbos);
    const GLuint rbs[] = {msaaColor, msaaDepth, resolveDepth};
    glDeleteRenderbuffers(3, rbs);
    const GLuint texs[] = {resolveColor, shadowTex[0], shadowTex[1], whiteTex, dotTex};
    glDeleteTextures(5, texs);
    const GLuint bufs[] = {instanceVbo, bbVbo, bbIbo, uiVbo, uiIbo, wuiVbo, wuiIbo};
    glDeleteBuffers(7, bufs);
    const GLuint vaos[] = {bbVao, uiVao, emptyVao, wuiVao};
    glDeleteVertexArrays(4, vaos);
    if (queries[0]) glDeleteQueries(2, queries);
}

// Builds the programs, then the buffers and textures that live as long as the renderer. window
// must be set before, as the sample count comes from its options. A shader failure returns at once
// with the text from GlProgram::Build in error.
bool Renderer::Impl::Init(std::string& error) {
    const std::string skyWorld = "#define SKY_WORLD 1\n";
    // WithDefines returns temporaries whose c_str() stays valid until the whole condition is
    // evaluated, which is after the Build calls that read them.
    if (!BuildMeshPrograms(error) ||
        !depthProgram.Build("depth", Shaders::kDepthVertex, Shaders::kDepthFragment, error) ||
        !skyPrograms[0].Build("sky", Shaders::kSkyVertex, Shaders::kSkyFragment, error) ||
        !skyPrograms[1].Build("sky (world)", WithDefines(Shaders::kSkyVertex, skyWorld).c_str(),
                              WithDefines(Shaders::kSkyFragment, skyWorld).c_str(), error) ||
        !billboardProgram.Build("billboard", Shaders::kBillboardVertex, Shaders::kBillboardFragment,
                                error) ||
        !uiProgram.Build("ui", Shaders::kUiVertex, Shaders::kUiFragment, error) ||
        !worldUiProgram.Build("world ui", Shaders::kWorldUiVertex, Shaders::kUiFragment, error))
        return false;
    depthViewProj = depthProgram.Uniform("uViewProj");
    for (int i = 0; i < 2; ++i) {
        skyInvViewProj[i] = skyPrograms[i].Uniform("uInvViewProj");
        skyEye[i] = skyPrograms[i].Uniform("uEye");
        skyTop[i] = skyPrograms[i].Uniform("uTop");
        skyHorizon[i] = skyPrograms[i].Uniform("uHorizon");
        skyBottom[i] = skyPrograms[i].Uniform("uBottom");
    }
    bbViewProj = billboardProgram.Uniform("uViewProj");
    bbTexture = billboardProgram.Uniform("uTexture");
    uiScale = uiProgram.Uniform("uScale");
    uiOffset = uiProgram.Uniform("uOffset");
    uiTarget = uiProgram.Uniform("uTarget");
    uiTexture = uiProgram.Uniform("uTexture");
    wuiViewProj = worldUiProgram.Uniform("uViewProj");
    wuiModel = worldUiProgram.Uniform("uModel");
    wuiTexture = worldUiProgram.Uniform("uTexture");

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    software = renderer.find("llvmpipe") != std::string::npos ||
               renderer.find("softpipe") != std::string::npos ||
               renderer.find("SwiftShader") != std::string::npos;
    int wanted = window->options().msaa;
    // A negative option leaves the choice to the renderer: none on a software rasteriser, four
    // samples elsewhere. The driver's limit caps it, so a wish for 8 where 4 is the maximum gives
    // 4. Both 0 and 1 mean no multisampling.
    if (wanted < 0) wanted = software ? 0 : 4;
    samples = std::min(wanted, static_cast<int>(maxSamples));

    glGenBuffers(1, &instanceVbo);
    // Particle quads: position, uv, colour; indices for every quad made once, grown on need.
    glGenVertexArrays(1, &bbVao);
    glGenBuffers(1, &bbVbo);
    glGenBuffers(1, &bbIbo);
    glBindVertexArray(bbVao);
    glBindBuffer(GL_ARRAY_BUFFER, bbVbo);
    const GLsizei bbStride = sizeof(RenderFrame::BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(
        0, 3, GL_FLOAT, GL_FALSE, bbStride,
        reinterpret_cast<void*>(offsetof(RenderFrame::BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bbStride,
                          reinterpret_cast<void*>(offsetof(RenderFrame::BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, bbStride,
                          reinterpret_cast<void*>(offsetof(RenderFrame::BillboardVertex, color)));
    // Bound while bbVao is, so the vertex array keeps it and later draws need only bind bbVao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bbIbo);
    // UI triangles, screen and world-space: the same vertex layout in their own buffers.
    MakeUiArrays(uiVao, uiVbo, uiIbo);
    MakeUiArrays(wuiVao, wuiVbo, wuiIbo);
    // Has no attributes: the sky triangle uses no vertex data, but a core context still wants a
    // vertex array bound.
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);

    // Plain white for untextured UI, and a soft round dot for particles without a sprite.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int n = 64;
    std::vector<uint8_t> dot(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1 and r is the distance from the middle. Alpha is
            // the squared falloff times 2.2, capped at 1: r = 0.5 gives 0.25 x 2.2 = 0.55, stored
            // as 140. The dot is fully opaque up to about r = 0.33 and empty from r = 1 outwards,
            // corners included.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            uint8_t* px = &dot[(static_cast<size_t>(y) * n + x) * 4];
            // The colour stays white even where alpha is 0, so linear filtering brings in no dark
            // rim.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, a * a * 2.2f)));
        }
    glGenTextures(1, &dotTex);
    glBindTexture(GL_TEXTURE_2D, dotTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    EnsureShadowMap(256);  // something valid is always bound to the shadow sampler

    // Elapsed-time queries are core from OpenGL 3.3 and an extension before. Without either, no
    // query is made and gpuMs is not updated.
    timerQueries = epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
    if (timerQueries) glGenQueries(2, queries);
    // GL keeps an error flag until it is read, so this one check also catches failures of the
    // calls above.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL error while setting up the renderer";
        return false;
    }
    return true;
}

// Makes the off-screen buffers, and remakes them when the size changes. With multisampling, colour
// and depth live in multisampled render buffers and the resolve texture has no depth; without it
// the resolve target gets the depth buffer itself. The size must be positive, which Render checks
// first.
void Renderer::Impl::EnsureTargets(const glm::ivec2& size) {
    if (size == targetSize) return;
    targetSize = size;
    // resolveFbo exists in both modes, so it tells whether there are earlier buffers to delete.
    if (resolveFbo) {
        const GLuint fbos[] = {msaaFbo, resolveFbo};
        glDeleteFramebuffers(2, fbos);
        const GLuint rbs[] = {msaaColor, msaaDepth, resolveDepth};
        glDeleteRenderbuffers(3, rbs);
        glDeleteTextures(1, &resolveColor);
        msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = resolveDepth = 0;
    }
    glGenTextures(1, &resolveColor);
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    if (samples > 1) {
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    } else {
        glGenRenderbuffers(1, &resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  resolveDepth);
    }
    // The framebuffer still bound here is the one DrawFbo returns, so the check covers the target
    // the scene is drawn into.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        base::Log::Error("Renderer: the frame buffer is incomplete");
}

// Compiles one program for each useful combination of the variant bits. Of the eight numbers, 2
// and 6 ask for shadows without lighting and are skipped, which leaves six. Variant 5 is kLit +
// kFogged and appears in errors as "mesh lit fogged".
bool Renderer::Impl::BuildMeshPrograms(std::string& error) {
    for (int variant = 0; variant < kMeshVariants; ++variant) {
        if ((variant & kShadowed) && !(variant & kLit)) continue;  // never drawn
        std::string defines, name = "mesh";
        if (variant & kLit) defines += "#define LIT 1\n", name += " lit";
        if (variant & kShadowed) defines += "#define SHADOW 1\n", name += " shadowed";
        if (variant & kFogged) defines += "#define FOG 1\n", name += " fogged";
        MeshProgram& mp = meshPrograms[variant];
        if (!mp.program.Build(name.c_str(), WithDefines(Shaders::kMeshVertex, defines).c_str(),
                              WithDefines(Shaders::kMeshFragment, defines).c_str(), error))
            return false;
        const GlProgram& p = mp.program;
        // Matched to the fields of MeshUniforms by position. A swapped pair would still compile,
        // since each entry is a GLint.
        mp.u = {p.Uniform("uViewProj"),
                p.Uniform("uShadowMatrix"),
                p.Uniform("uShadowNormalOffset"),
                p.Uniform("uToLight"),
                p.Uniform("uColor"),
                p.Uniform("uEmissive"),
                p.Uniform("uUseVertexColor"),
                p.Uniform("uGloss"),
                p.Uniform("uEye"),
                p.Uniform("uLightColor"),
                p.Uniform("uAmbientSky"),
                p.Uniform("uAmbientGround"),
                p.Uniform("uShadowMap"),
                p.Uniform("uShadowStrength"),
                p.Uniform("uShadowRadius"),
                p.Uniform("uShadowBias"),
                p.Uniform("uFog"),
                p.Uniform("uFogColor")};
    }
    return true;
}

// Gives both shadow maps res x res texels. The new storage is undefined, so settledKey and
// copyValid are reset, which makes DrawShadowMap draw the settled casters and copy the whole map
// again. Texture and framebuffer names are created once and reused. Framebuffer 0 is bound on
// return.
void Renderer::Impl::EnsureShadowMap(int res) {
    if (res == shadowRes) return;
    shadowRes = res;
    settledKey = 0;
    copyValid = false;
    for (int i = 0; i < 2; ++i) {
        if (!shadowTex[i]) glGenTextures(1, &shadowTex[i]);
        glBindTexture(GL_TEXTURE_2D, shadowTex[i]);
        // Sixteen bits resolve depth to a thousandth of the lookups' bias: half the memory
        // and half the bytes every filtered lookup reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, res, res, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Comparison mode makes a shadow sampler return the outcome of reference <= stored depth
        // instead of the depth itself, and lets linear filtering blend the outcomes of
        // neighbouring texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo[i]) glGenFramebuffers(1, &shadowFbo[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex[i], 0);
        // There is no colour attachment, so colour drawing and reading are switched off; older GL
        // rules count the framebuffer as incomplete otherwise.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the GL copy of a mesh, creating it on first sight and refilling both buffers when the
// mesh's version differs. Marks it as used in this frame, which keeps Evict away. The reference
// stays good while other meshes are added, since unordered_map does not move its elements.
GpuMesh& Renderer::Impl::Upload(const engine::Mesh* m) {
    GpuMesh& g = meshes[m];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(kPos);
        glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // Divisor 1 steps these attributes once per instance instead of once per vertex. Their
        // pointers depend on the batch, so DrawInstanced sets them before each draw.
        for (GLuint k = 0; k < kInstanceVec4s; ++k) {
            glEnableVertexAttribArray(kInstance + k);
            glVertexAttribDivisor(kInstance + k, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    if (g.version != m->version()) {
        // Binding the vertex array also brings back its index buffer, so the index upload below
        // reaches g.ibo and not that of another mesh.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->vertices.size() * sizeof(MeshVertex)),
                     m->vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                     m->indices.data(), GL_STATIC_DRAW);
        g.version = m->version();
        g.indexCount = static_cast<GLsizei>(m->indices.size());
        ++stats.meshUploads;
    }
    g.lastUsed = frameNo;
    return g;
}

// Returns a texture for the image, uploading it when new or changed. A null image, an empty size
// or too few pixels (10 x 10 needs 400 bytes) gives the white texture, so callers have something
// to bind either way. It binds on the active unit, which callers keep at unit 0.
GLuint Renderer::Impl::Texture(const Image* img) {
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->pixels.size() < static_cast<size_t>(img->width) * img->height * 4)
        return whiteTex;
    GpuTexture& t = textures[img];
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // The data pointer and size also count: a new image may live where an old one did.
    if (t.version != img->version || t.data != img->pixels.data() || t.width != img->width ||
        t.height != img->height) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img->pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = img->version;
        t.data = img->pixels.data();
        t.width = img->width;
        t.height = img->height;
        t.linear = !img->linearFilter;  // forces the filter below
        ++stats.textureUploads;
    }
    if (t.linear != img->linearFilter) {
        // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps, so a new
        // texture would be incomplete without this step.
        const GLint f = img->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        t.linear = img->linearFilter;
    }
    t.lastUsed = frameNo;
    return t.id;
}

// Deletes the GL copies of meshes and images left unused for more than 600 frames. Render calls it
// every 240 frames: one last used in frame 100 survives the pass at 480 (380 frames) and goes at
// 720 (620 frames). If drawn again later, it is uploaded anew.
void Renderer::Impl::Evict() {
    // The keys are gathered first, because erasing inside the loop over the map would invalidate
    // its iterator. The pointers serve only as keys and must not be dereferenced here, as the mesh
    // or image may no longer exist.
    evictMeshes.clear();
    for (auto& [m, g] : meshes)
        if (frameNo - g.lastUsed > kEvictAfterFrames) evictMeshes.push_back(m);
    for (const engine::Mesh* m : evictMeshes) {
        GpuMesh& g = meshes[m];
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        meshes.erase(m);
    }
    evictTextures.clear();
    for (auto& [i, t] : textures)
        if (frameNo - t.lastUsed > kEvictAfterFrames) evictTextures.push_back(i);
    for (const Image* i : evictTextures) {
        glDeleteTextures(1, &textures[i].id);
        textures.erase(i);
    }
}

// Picks the program for a material under the view's variant bits and sets only what changed. In a
// view with shadows and fog viewVariant is 2 + 4 = 6, so a lit material uses variant 7, while an
// unlit one keeps just the fog bit and uses variant 4. SetViewUniforms must have prepared both for
// this view.
void Renderer::Impl::SetMaterial(const Material& m) {
    const MeshProgram& mp = meshPrograms[m.unlit ? viewVariant & kFogged : kLit | viewVariant];
    // Culling is set only past this line. Code that changes culling or the program must therefore
    // clear boundMaterial and boundMesh, or a repeated material would be drawn with foreign state.
    if (boundMaterial == &m && boundMesh == &mp) return;
    if (boundMesh != &mp) {
        glUseProgram(mp.program.id());
        boundMesh = &mp;
    }
    boundMaterial = &m;
    // Uniform values belong to a program, so after a switch the same material has to be set again.
    const MeshUniforms& mu = mp.u;
    glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    SetVec3(mu.emissive, m.emissive);
    glUniform1i(mu.useVertexColor, m.useVertexColor ? 1 : 0);
    glUniform1f(mu.gloss, m.gloss);
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Every variant a view may use gets the view's uniforms now; batches then only switch
// programs and set their material.
void Renderer::Impl::SetViewUniforms(const RenderFrame::View& v) {
    const RenderSettings& rs = RenderSettings::Get();
    const RenderFrame::Lighting& l = v.lighting;
    const RenderFrame::Shadow& s = v.shadow;
    // The test of DrawSceneView plus the light itself: with the light off there is no direct light
    // to darken, so the lookups are left out.
    const bool shadowed = s.enabled && s.casters.count > 0 && l.lightOn;
    viewVariant = (shadowed ? kShadowed : 0) | (l.fog ? kFogged : 0);
    boundMaterial = nullptr;
    boundMesh = nullptr;
    // The two programs SetMaterial can choose in this view; with neither shadows nor fog they are
    // variants 0 and 1.
    for (int variant : {viewVariant & kFogged, kLit | viewVariant}) {
        const MeshUniforms& mu = meshPrograms[variant].u;
        glUseProgram(meshPrograms[variant].program.id());
        SetMat4(mu.viewProj, v.viewProj);
        SetVec3(mu.eye, v.eye);
        if (l.fog) {
            // The second number is one over the fog's depth: from 20 to 100 it is 1 / 80 = 0.0125.
            // The floor of 0.001 keeps an end at or before the start from dividing by zero or
            // turning the sign.
            glUniform2f(mu.fog, rs.fogStart, 1.0f / std::max(rs.fogEnd - rs.fogStart, 1e-3f));
            SetVec3(mu.fogColor, rs.fogColor);
        }
        if (!(variant & kLit)) continue;
        SetVec3(mu.toLight, l.toLight);
        SetVec3(mu.lightColor, l.lightOn ? l.lightColor : glm::vec3(0.0f));
        SetVec3(mu.ambientSky, l.ambientSky);
        SetVec3(mu.ambientGround, l.ambientGround);
        if (!shadowed) continue;
        glUniform1i(mu.shadowMap, 1);
        SetMat4(mu.shadowMatrix, s.viewProj);
        glUniform1f(mu.shadowStrength, s.strength);
        // Division by the resolution turns a radius in texels into a fraction of the map: 2 texels
        // of 1024 are about 0.00195.
        glUniform1f(mu.shadowRadius, rs.shadowSoftness / static_cast<float>(s.resolution));
        // Shadow-map depth per world unit: the z row of an orthographic light projection
        // times a rotation keeps its length, 2 / depth range.
        const float zScale =
            glm::length(glm::vec3(s.viewProj[0][2], s.viewProj[1][2], s.viewProj[2][2])) * 0.5f;
        // Half a texel's world width, turned into map depth. With a depth range of 50 units the
        // row's length is 0.04 and zScale is 0.02, so texels 0.1 wide give 0.1 x 0.5 x 0.02 =
        // 0.001. The normal offset below stays in world units, 0.15 here.
        glUniform1f(mu.shadowBias, s.texelWorld * 0.5f * zScale);
        glUniform1f(mu.shadowNormalOffset, s.texelWorld * 1.5f);
    }
    // DrawShadowMap must have run for this view, as it chooses viewShadowTex. Unit 0 is made
    // active again because Texture binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? viewShadowTex : 0);
    glActiveTexture(GL_TEXTURE0);
}

// Draws the instances of a batch in one call with the program the caller has set; the scene and
// the shadow pass share it. The draw call takes no first instance, so the attribute pointers move
// to the batch's start instead: instance 10 begins at byte 1280, and its third vec4 (k = 2) at
// 1312.
void Renderer::Impl::DrawInstanced(const RenderFrame::Batch& b) {
    GpuMesh& g = Upload(b.mesh);
    if (g.indexCount == 0) return;
    glBindVertexArray(g.vao);
    // glVertexAttribPointer records the buffer bound at that moment, and Upload may have left the
    // mesh's own vertex buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = static_cast<size_t>(b.firstInstance) * kInstanceStride;
    for (GLuint k = 0; k < kInstanceVec4s; ++k)
        glVertexAttribPointer(kInstance + k, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + k * 16));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
    // 36 indices and 50 instances count as 12 x 50 = 600 triangles. DrawBatches reads this running
    // total to decide when to flush.
    stats.triangles += static_cast<uint32_t>(g.indexCount / 3) * b.instanceCount;
}

// Draws a range of frame.batches in the order given, which for transparent ones decides how they
// blend. Transparent batches do not write depth, so a nearer one drawn first does not cut out
// those behind it. Blending and depth writes are put back at the end.
void Renderer::Impl::DrawBatches(const RenderFrame::Range& r, bool transparent) {
    if (r.count == 0) return;
    boundMesh = nullptr;  // another program may have been used since
    boundMaterial = nullptr;
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a layer of alpha 0.5
        // over alpha 1 gives 0.5 + 1 x 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    uint32_t flushedAt = stats.triangles;
    for (uint32_t i = r.first; i < r.first + r.count; ++i) {
        const RenderFrame::Batch& b = frame.batches[i];
        SetMaterial(*b.material);
        DrawInstanced(b);
        // The count runs across batches: with three of 5000 triangles each, the third brings it to
        // 15000, flushes and starts it anew. A single large batch is not split.
        if (software && !transparent && stats.triangles - flushedAt >= kSoftwareFlushTriangles) {
            glFlush();
            flushedAt = stats.triangles;
        }
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// The settled casters are drawn into map 0 only when their key changes (the camera or
// the light moved, a caster started or stopped moving); the moving ones go over a copy
// of it in map 1 every frame. Most frames of a factory move only the fans and the robot.
void Renderer::Impl::DrawShadowMap(const RenderFrame::View& v) {
    const RenderFrame::Shadow& s = v.shadow;
    // Comes before the key test, so that a new size, which resets settledKey, leads to a redraw.
    EnsureShadowMap(s.resolution);
    // Clears and blits obey the scissor test, and depth clears obey the depth mask, so state left
    // by earlier drawing would leave parts of the maps stale.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Depth writes need the depth test on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(depthProgram.id());
    SetMat4(depthViewProj, s.viewProj);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by slope and by a constant, so that lit
    // surfaces do not shade themselves. It must be off again before the scene is drawn.
    glPolygonOffset(1.5f, 2.0f);
    auto drawCasters = [&](uint32_t first, uint32_t end) {
        for (uint32_t i = first; i < end; ++i) {
            const RenderFrame::Batch& b = frame.casterBatches[i];
            if (b.material->doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            DrawInstanced(b);
        }
    };
    // Settled batches come first in the range: with first 4, count 6 and settledBatches 4, batches
    // 4 to 7 are settled and 8 and 9 move.
    const uint32_t first = s.casters.first, split = first + s.settledBatches,
                   end = first + s.casters.count;
    const bool moving = split < end;
    if (s.settledBatches == 0) {
        settledKey = 0;
    } else if (s.settledKey != settledKey) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo[0]);
        glViewport(0, 0, shadowRes, shadowRes);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(first, split);
        settledKey = s.settledKey;
        // Map 0 has new content, so the copy can no longer be patched and needs a full blit.
        copyValid = false;
    }
    if (moving) {
        if (s.settledBatches) {
            // Only what last frame's and this frame's moving casters touch is copied again.
            glm::ivec4 r(0, 0, shadowRes, shadowRes);
            // The box around both rectangles wipes the old casters and clears the ground for the
            // new ones. With 100, 100 to 200, 200 drawn last time and 150, 120 to 260, 220 now,
            // texels 100, 100 to 260, 220 are copied.
            if (copyValid)
                r = {std::min(copyDiffers.x, s.movingTexels.x),
                     std::min(copyDiffers.y, s.movingTexels.y),
                     std::max(copyDiffers.z, s.movingTexels.z),
                     std::max(copyDiffers.w, s.movingTexels.w)};
            glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowFbo[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo[1]);
            // An empty box needs no copy. Both maps have the same size and depth format, as a
            // depth blit between them requires.
            if (r.z > r.x && r.w > r.y)
                glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT,
                                  GL_NEAREST);
            // From here map 1 may differ from map 0 only inside movingTexels. That holds only
            // while this rectangle encloses whatever the moving batches draw, or old shadows would
            // stay behind.
            copyValid = true;
            copyDiffers = s.movingTexels;
        } else {
            copyValid = false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo[1]);
        glViewport(0, 0, shadowRes, shadowRes);
        // With settled casters the blit has already filled the map, and a clear would erase them.
        if (!s.settledBatches) glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(split, end);
    }
    viewShadowTex = shadowTex[moving ? 1 : 0];
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

// Draws one triangle without vertex data. It runs after the opaque batches, so the depth test can
// drop it where something stands in front. It writes no depth, which keeps it from hiding the
// transparent things drawn later.
void Renderer::Impl::DrawSky(const RenderFrame::View& v) {
    const RenderSettings& rs = RenderSettings::Get();
    const int k = rs.skyMode == RenderSettings::SkyMode::World ? 1 : 0;
    glUseProgram(skyPrograms[k].id());
    // The mesh program is no longer in use, so SetMaterial must not take it for bound.
    boundMesh = nullptr;
    SetMat4(skyInvViewProj[k], glm::inverse(v.viewProj));
    SetVec3(skyEye[k], v.eye);
    SetVec3(skyTop[k], rs.skyTop);
    SetVec3(skyHorizon[k], rs.skyHorizon);
    SetVec3(skyBottom[k], rs.skyBottom);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws the view's runs of particle quads from the shared buffers, which Render fills before the
// first view. The index buffer holds six indices per quad in order, so a run that starts at quad
// 100 starts at index 600, byte 2400.
void Renderer::Impl::DrawBillboards(const RenderFrame::View& v) {
    if (v.billboards.count == 0) return;
    glUseProgram(billboardProgram.id());
    SetMat4(bbViewProj, v.viewProj);
    glUniform1i(bbTexture, 0);
    glBindVertexArray(bbVao);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (uint32_t i = v.billboards.first; i < v.billboards.first + v.billboards.count; ++i) {
        const RenderFrame::BillboardBatch& b = frame.billboardBatches[i];
        // Additive quads only add to the colour, so their order among themselves does not matter,
        // and the factors zero and one keep the target's alpha.
        if (b.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // Texture(nullptr) would give plain white squares, so a batch without a texture is sent to
        // the dot here.
        glBindTexture(GL_TEXTURE_2D, b.texture ? Texture(b.texture) : dotTex);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += b.quadCount * 2;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws one camera's view: shadows, clear, opaque batches, sky, transparent batches, world panels,
// then billboards. The blended parts come after the opaque ones because they are tested against
// their depth. The shadow pass changes framebuffer, viewport and scissor, so the view's own are
// set only after it.
void Renderer::Impl::DrawSceneView(const RenderFrame::View& v) {
    // With nothing casting into the view, the view is drawn without shadow lookups.
    if (v.shadow.enabled && v.shadow.casters.count > 0) DrawShadowMap(v);
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glDepthMask(GL_TRUE);
    // The scissor keeps a clear inside this viewport, so views side by side do not wipe each
    // other. DepthOnly keeps the colours already there, and Sky needs no colour clear because
    // DrawSky follows.
    switch (v.clear) {
        case Camera::ClearFlags::Sky:
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor:
            glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    // Where opaque UI will cover the view, the nearest depth: nothing there gets shaded.
    if (!frame.occluders.empty()) {
        glClearDepth(0.0);
        for (const glm::ivec4& r : frame.occluders) {
            // An occluder is x, y, width, height and is cut to the viewport: 700, 500, 200, 200 in
            // an 800 x 600 view leaves 100 x 100 pixels. One wholly outside is skipped.
            const int x0 = std::max(r.x, v.viewport.x), y0 = std::max(r.y, v.viewport.y);
            const int x1 = std::min(r.x + r.z, v.viewport.x + v.viewport.z);
            const int y1 = std::min(r.y + r.w, v.viewport.y + v.viewport.w);
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // Back to the far value, or the depth clears of later views, shadow maps and models would
        // fill with the nearest depth and hide what is drawn there.
        glClearDepth(1.0);
        glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    SetViewUniforms(v);
    DrawBatches(v.opaque, false);
    if (v.clear == Camera::ClearFlags::Sky) DrawSky(v);  // only where nothing was drawn
    if (v.transparent.count) {
        SetViewUniforms(v);
        DrawBatches(v.transparent, true);
    }
    DrawWorldUi(v);
    DrawBillboards(v);
    glDisable(GL_SCISSOR_TEST);
}

// Joins the canvases into one vertex and one index list, once per frame, for each view to draw
// from. If the first canvas has 40 vertices and 60 indices, the second gets index base 60 and its
// index 3 becomes 43. Empty canvases also get an entry in wuiIndexBase, so it can be looked up by
// canvas number.
void Renderer::Impl::UploadWorldUi(const UIDrawList& ui) {
    wuiVertices.clear();
    wuiIndices.clear();
    wuiIndexBase.clear();
    const size_t n = std::min(ui.worldCount, ui.world.size());
    for (size_t i = 0; i < n; ++i) {
        const UIDrawList& l = ui.world[i].list;
        const uint32_t base = static_cast<uint32_t>(wuiVertices.size());
        wuiIndexBase.push_back(static_cast<uint32_t>(wuiIndices.size()));
        wuiVertices.insert(wuiVertices.end(), l.vertices.begin(), l.vertices.end());
        for (uint32_t idx : l.indices) wuiIndices.push_back(base + idx);
    }
    // DrawWorldUi makes the same test, so the old buffer contents are not drawn.
    if (wuiIndices.empty()) return;
    glBindVertexArray(wuiVao);
    Stream(GL_ARRAY_BUFFER, wuiVbo, wuiVboCap, wuiVertices.data(),
           wuiVertices.size() * sizeof(UIVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, wuiIbo, wuiIboCap, wuiIndices.data(),
           wuiIndices.size() * sizeof(uint32_t));
}

// Panels in the scene: tested against the scene's depth but not written to it, so the
// coplanar layers of one canvas draw in order and canvases blend back to front.
void Renderer::Impl::DrawWorldUi(const RenderFrame::View& v) {
    const UIDrawList* ui = frame.ui;
    if (!ui || v.worldUi.count == 0 || wuiIndices.empty()) return;
    glUseProgram(worldUiProgram.id());
    SetMat4(wuiViewProj, v.viewProj);
    glUniform1i(wuiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(wuiVao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (uint32_t k = v.worldUi.first; k < v.worldUi.first + v.worldUi.count; ++k) {
        const uint32_t wi = frame.worldUiOrder[k];
        if (wi >= wuiIndexBase.size()) continue;
        const UIWorldDrawList& w = ui->world[wi];
        SetMat4(wuiModel, w.canvasToWorld);
        const uint32_t base = wuiIndexBase[wi];
        for (const UIDrawCmd& cmd : w.list.cmds) {
            // The range is checked against the canvas's own list, before the base is added, so a
            // wrong command cannot reach into the next canvas's indices. Model commands draw
            // nothing here.
            if (cmd.kind != UIDrawCmd::Kind::Triangles || cmd.indexCount == 0 ||
                cmd.firstIndex + cmd.indexCount > w.list.indices.size())
                continue;
            glBindTexture(GL_TEXTURE_2D, Texture(cmd.texture));
            // Canvas base 60 and firstIndex 6 start at index 66, byte 264. The vertex offset is
            // already in the indices.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(base + cmd.firstIndex) *
                                                   sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += cmd.indexCount / 3;
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The program and culling were changed behind SetMaterial.
    boundMaterial = nullptr;
    boundMesh = nullptr;
}

// Draws a 3D model between two UI commands, into the framebuffer DrawUi is using. Clearing depth
// inside the scissor drops the scene's depth and the occluder marks there, so only the model's own
// parts hide each other. The program, depth and culling state is left changed, and DrawUi must
// call SetUiState afterwards.
void Renderer::Impl::DrawModelView(const RenderFrame::View& v) {
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.scissorRect.x, v.scissorRect.y, v.scissorRect.z, v.scissorRect.w);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    SetViewUniforms(v);
    DrawBatches(v.opaque, false);
    DrawBatches(v.transparent, true);
}

// Puts back what UI triangles need, at the start of DrawUi and after each model. The scissor is
// not touched, as DrawUi sets or disables it for each draw.
void Renderer::Impl::SetUiState() {
    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram.id());
    glUniform2f(uiScale, frame.uiFit.scale, frame.uiFit.scale);
    glUniform2f(uiOffset, frame.uiFit.offset.x, frame.uiFit.offset.y);
    glUniform2f(uiTarget, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
}

// Draws the screen UI in command order, so later commands lie over earlier ones. The vertices and
// indices go up once, and each command then draws a range of them.
void Renderer::Impl::DrawUi(const UIDrawList& ui) {
    if (ui.cmds.empty()) return;
    glBindVertexArray(uiVao);
    Stream(GL_ARRAY_BUFFER, uiVbo, uiVboCap, ui.vertices.data(),
           ui.vertices.size() * sizeof(UIVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, uiIbo, uiIboCap, ui.indices.data(),
           ui.indices.size() * sizeof(uint32_t));
    SetUiState();
    size_t model = 0;
    const size_t n = ui.cmds.size();
    for (size_t i = 0; i < n; ++i) {
        const UIDrawCmd& cmd = ui.cmds[i];
        if (cmd.kind == UIDrawCmd::Kind::Model) {
            // One cursor walks modelViews alongside the commands, which needs them in rising
            // uiCommand order. A model command without a matching view draws nothing.
            while (model < frame.modelViews.size() && frame.modelViews[model].uiCommand < i)
                ++model;
            if (model < frame.modelViews.size() && frame.modelViews[model].uiCommand == i) {
                DrawModelView(frame.modelViews[model]);
                SetUiState();
            }
            continue;
        }
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > ui.indices.size()) continue;
        // Neighbours with the same texture and clip whose indices follow on draw as one.
        uint32_t count = cmd.indexCount;
        // Commands at index 0 with 6 indices and at 6 with 12 become one draw of 18; a gap,
        // another texture or another clip ends the run. i moves along, so merged commands are not
        // visited again.
        while (i + 1 < n) {
            const UIDrawCmd& next = ui.cmds[i + 1];
            if (next.kind != UIDrawCmd::Kind::Triangles || next.texture != cmd.texture ||
                next.firstIndex != cmd.firstIndex + count || next.clip.x != cmd.clip.x ||
                next.clip.y != cmd.clip.y || next.clip.width != cmd.clip.width ||
                next.clip.height != cmd.clip.height ||
                next.firstIndex + next.indexCount > ui.indices.size())
                break;
            count += next.indexCount;
            ++i;
        }
        if (cmd.clip.enabled()) {
            const glm::ivec4 r = frame.CanvasRectToFramebuffer(cmd.clip.x, cmd.clip.y,
                                                               cmd.clip.width, cmd.clip.height);
            // The clip covers no pixels, and the merged run shares it, so the run is skipped as a
            // whole.
            if (r.z <= 0 || r.w <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.z, r.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(cmd.texture));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Builds the frame, draws it off screen and copies it out. Data shared by the views goes up before
// the first view is drawn, and the screen UI comes last so that it lies on top.
void Renderer::Impl::Render(const UIDrawList* ui) {
    const auto t0 = Clock::now();
    const glm::ivec2 size = window->drawableSize();
    // Leaves before a query is begun, so the last picture and stats stay as they were.
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    frame.Build(size, ui);
    const auto t1 = Clock::now();

    // GPU times arrive later than the frame they measure, so the last known one is carried over
    // the reset.
    const double lastGpu = stats.gpuMs;
    stats = RenderStats();
    stats.gpuMs = lastGpu;
    stats.buildMs = Ms(t0, t1);
    stats.instances = static_cast<uint32_t>(frame.instances.size());
    stats.casters = frame.counts.casters;
    // Counted up before drawing, since Upload and Texture stamp lastUsed with it.
    ++frameNo;

    // The timer query from two frames ago is ready by now on any sane driver; never wait.
    const int qi = queryIndex;
    // Two queries take turns. One that is not ready is left pending and tried again next frame,
    // and this frame goes unmeasured. A result of 4200000 ns becomes 4.2 ms.
    if (timerQueries) {
        if (queryPending[qi]) {
            GLint available = 0;
            glGetQueryObjectiv(queries[qi], GL_QUERY_RESULT_AVAILABLE, &available);
            if (available) {
                GLuint64 ns = 0;
                glGetQueryObjectui64v(queries[qi], GL_QUERY_RESULT, &ns);
                stats.gpuMs = static_cast<double>(ns) / 1e6;
            }
            queryPending[qi] = !available;
        }
        if (!queryPending[qi]) glBeginQuery(GL_TIME_ELAPSED, queries[qi]);
    }

    EnsureTargets(size);
    Stream(GL_ARRAY_BUFFER, instanceVbo, instanceCap, frame.instances.data(),
           frame.instances.size() * sizeof(RenderFrame::Instance));
    if (!frame.billboardVertices.empty()) {
        glBindVertexArray(bbVao);
        const size_t quads = frame.billboardVertices.size() / 4;
        if (quads > bbQuadCap) {
            // The index pattern does not depend on the frame, so it is rebuilt only when too
            // short: 10 quads at first reserve 64, and 65 later reserve 64 x 2 + 64 = 192. Quad 1
            // gets 4, 5, 6, 4, 6, 7, two triangles over its four vertices.
            bbQuadCap = std::max<size_t>(quads, bbQuadCap * 2 + 64);
            std::vector<uint32_t> idx(bbQuadCap * 6);
            for (size_t q = 0; q < bbQuadCap; ++q) {
                const uint32_t b = static_cast<uint32_t>(q * 4);
                const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                std::copy(tri, tri + 6, idx.begin() + static_cast<long>(q * 6));
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bbIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
        }
        Stream(GL_ARRAY_BUFFER, bbVbo, bbVboCap, frame.billboardVertices.data(),
               frame.billboardVertices.size() * sizeof(RenderFrame::BillboardVertex));
    }

    if (ui) UploadWorldUi(*ui);

    // The whole target starts as the sky's horizon colour: what shows where no camera draws.
    const RenderSettings& rs = RenderSettings::Get();
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor and the write masks, so they are opened before the whole target is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Triangles wound clockwise (seen from outside) face the viewer in the left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    for (const RenderFrame::View& v : frame.sceneViews) DrawSceneView(v);
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo());
    if (ui) DrawUi(*ui);

    glDisable(GL_SCISSOR_TEST);
    if (samples > 1) {
        // After this resolveFbo holds the finished picture in either mode, for the window copy
        // below and for ReadPixels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (!window->offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // queryPending[qi] has not changed since the start of the frame, so this ends a query exactly
    // when one was begun.
    if (timerQueries && !queryPending[qi]) {
        glEndQuery(GL_TIME_ELAPSED);
        queryPending[qi] = true;
        queryIndex = 1 - qi;
    }
    // With finish set, submitMs includes the wait for the GPU; otherwise it covers issuing the
    // commands.
    if (finish) glFinish();
    stats.submitMs = Ms(t1, Clock::now());
    hasFrame = true;
    if (frameNo % 240 == 0) Evict();
}

// Constructor and destructor stand here because the unique_ptr needs the complete Impl to create
// and delete it.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Returns null with the reason in error when Init fails, and the half-built renderer is destroyed
// on the way out. The window is kept by pointer, so it must outlive the renderer.
std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_->window = &window;
    if (!r->impl_->Init(error)) return nullptr;
    return r;
}

void Renderer::Render(const UIDrawList* ui) {
    impl_->Render(ui);
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
void Renderer::SetFinishEachFrame(bool finish) {
    impl_->finish = finish;
}
const RenderFrame& Renderer::frame() const {
    return impl_->frame;
}

// Copies the last picture out as RGBA from resolveFbo, which still holds it after Render. Returns
// false before the first frame or when GL has an error flag set.
bool Renderer::ReadPixels(Image& out) const {
    const Impl& m = *impl_;
    if (!m.hasFrame) return false;
    const int w = m.targetSize.x, h = m.targetSize.y;
    out.Resize(w, h);
    std::vector<uint8_t> rows(out.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.resolveFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads bottom row first; images keep the top row first.
    const size_t stride = static_cast<size_t>(w) * 4;
    // In a picture of 4 rows, image row 0 comes from GL row 3 and image row 3 from GL row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                    out.pixels.data() + y * stride);
    // Blending may leave other alpha values in the target, and a saved picture would then look
    // see-through.
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

bool Renderer::Screenshot(const std::string& path) const {
    Image img;
    if (!ReadPixels(img)) {
        base::Log::Error("Screenshot: no frame has been drawn yet");
        return false;
    }
    if (!WritePng(path, img)) {
        base::Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::platform
