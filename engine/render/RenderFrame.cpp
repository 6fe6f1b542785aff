#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Models in UI windows: a narrow lens, looking slightly down at the front of the model.
constexpr float kModelFov = 30.0f;
constexpr float kModelTilt = 12.0f;

// View matrix for a left-handed basis, flipped to OpenGL's right-handed view space.
glm::mat4 ViewFromBasis(const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
                        const glm::vec3& forward) {
    glm::mat4 v(1.0f);
    v[0][0] = right.x, v[1][0] = right.y, v[2][0] = right.z;
    v[0][1] = up.x, v[1][1] = up.y, v[2][1] = up.z;
    v[0][2] = -forward.x, v[1][2] = -forward.y, v[2][2] = -forward.z;
    v[3][0] = -glm::dot(right, eye);
    v[3][1] = -glm::dot(up, eye);
    v[3][2] = glm::dot(forward, eye);
    return v;
}

RenderFrame::Instance MakeInstance(const glm::mat4& model, const glm::vec4& tint,
                                   bool withNormals) {
    RenderFrame::Instance in;
    in.model = model;
    in.tint = tint;
    if (withNormals) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        in.normal0 = glm::vec4(n[0], 0);
        in.normal1 = glm::vec4(n[1], 0);
        in.normal2 = glm::vec4(n[2], 0);
    }
    return in;
}

// 64-bit FNV-1a over whole words: cheap, and enough to tell two frames' shadow casters apart.
uint64_t Mix(uint64_t h, uint32_t word) {
    return (h ^ word) * 0x100000001b3ull;
}
uint64_t Mix(uint64_t h, const glm::mat4& m) {
    const float* f = &m[0][0];
    for (int i = 0; i < 16; ++i) {
        uint32_t w;
        std::memcpy(&w, f + i, sizeof w);
        h = Mix(h, w);
    }
    return h;
}

uint64_t OpaqueKey(const Material* m, const Mesh* mesh) {
    // Material first (fewest state changes), then mesh (merges instances).
    const uint64_t a = reinterpret_cast<uintptr_t>(m) & 0xffffffffull;
    const uint64_t b = reinterpret_cast<uintptr_t>(mesh) & 0xffffffffull;
    return (a << 32) | b;
}

}  // namespace

const Material& RenderFrame::DefaultMaterial() {
    static const Material m;
    return m;
}

glm::ivec4 RenderFrame::CanvasRectToFramebuffer(float x, float y, float w, float h,
                                                 bool inwards) const {
    const glm::vec2 a = uiFit.CanvasToTarget({x, y});
    const glm::vec2 b = uiFit.CanvasToTarget({x + w, y + h});
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const int x0 = static_cast<int>(inwards ? std::ceil(lo.x) : std::floor(lo.x));
    const int y0 = static_cast<int>(inwards ? std::ceil(lo.y) : std::floor(lo.y));
    const int x1 = static_cast<int>(inwards ? std::floor(hi.x) : std::ceil(hi.x));
    const int y1 = static_cast<int>(inwards ? std::floor(hi.y) : std::ceil(hi.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RenderFrame::Build(const glm::ivec2& size, const UIDrawList* uiList) {
    framebufferSize = size;
    ui = uiList;
    sceneViews.clear();
    modelViews.clear();
    batches.clear();
    casterBatches.clear();
    instances.clear();
    billboardVertices.clear();
    billboardBatches.clear();
    worldUiOrder.clear();
    occluders.clear();
    counts = Counts();

    // Cameras by depth; insertion sort keeps enabling order on ties and never allocates.
    cameras_.assign(RenderRegistry::Get().cameras().begin(), RenderRegistry::Get().cameras().end());
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    // UI that covers the whole framebuffer with opaque content hides every camera.
    uiFit = ui ? CanvasFit::Compute(ui->canvasSize, glm::vec2(size)) : CanvasFit();
    const bool covered = ui && ui->coversScene && uiFit.offset.x < 0.5f && uiFit.offset.y < 0.5f;
    if (!covered)
        for (Camera* cam : cameras_) BuildSceneView(*cam);
    if (ui && !covered)
        for (const UIClip& c : ui->occluders) {
            const glm::ivec4 r = CanvasRectToFramebuffer(c.x, c.y, c.width, c.height, true);
            if (r.z > 0 && r.w > 0) occluders.push_back(r);
        }

    if (!ui) return;
    for (size_t i = 0; i < ui->cmds.size(); ++i) {
        const UIDrawCmd& cmd = ui->cmds[i];
        if (cmd.kind != UIDrawCmd::Kind::Model || !cmd.model) continue;
        const glm::ivec4 vp = CanvasRectToFramebuffer(cmd.viewport.x, cmd.viewport.y,
                                                      cmd.viewport.width, cmd.viewport.height);
        if (vp.z <= 0 || vp.w <= 0) continue;
        glm::ivec4 clip;
        if (cmd.clip.enabled())
            clip = CanvasRectToFramebuffer(cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height);
        BuildModelView(*cmd.model, static_cast<uint32_t>(i), vp,
                       cmd.clip.enabled() ? &clip : nullptr);
    }
}

void RenderFrame::PushItem(const Mesh* mesh, const Material* material, const glm::mat4& model,
                           const glm::vec4& tint, const glm::vec3& eye, bool withNormals) {
    const Material* m = material ? material : &DefaultMaterial();
    Item it;
    it.mesh = mesh;
    it.material = m;
    it.look = 0;
    it.instance = static_cast<uint32_t>(scratchInstances_.size());
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->bounds().center(), 1.0f));
    it.depth = glm::length(center - eye);
    // Opaque order: by the far side of the bounding sphere, so small things in front go
    // first and the big surfaces behind them (ground, floors, walls) after.
    const glm::vec3 e = mesh->bounds().extents();
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    it.order = it.depth + glm::length(e) * scale;
    scratchInstances_.push_back(MakeInstance(model, tint, withNormals));
    const bool transparent = m->transparent || tint.a < 0.999f;
    if (transparent) {
        it.key = 0;
        transparent_.push_back(it);
    } else {
        it.key = OpaqueKey(m, mesh);
        opaque_.push_back(it);
    }
}

void RenderFrame::FlushItems(View& view) {
    // Opaque: one batch per material and mesh, its instances nearest first, and the batches
    // nearest first, so the depth test turns away hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    groups_.clear();
    for (uint32_t i = 0; i < opaque_.size(); ++i)
        if (i == 0 || opaque_[i].key != opaque_[i - 1].key) groups_.push_back({opaque_[i].order, i});
    std::sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        return a.order != b.order ? a.order < b.order : a.first < b.first;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    auto emit = [&](const Item* items, size_t count, Range& range) {
        for (size_t k = 0; k < count; ++k) {
            const Item& it = items[k];
            Batch* last = batches.size() > range.first ? &batches.back() : nullptr;
            if (!last || last->mesh != it.mesh || last->material != it.material) {
                batches.push_back(
                    {it.mesh, it.material, static_cast<uint32_t>(instances.size()), 0});
                last = &batches.back();
            }
            instances.push_back(scratchInstances_[it.instance]);
            ++last->instanceCount;
        }
    };
    view.opaque.first = static_cast<uint32_t>(batches.size());
    for (size_t g = 0; g < groups_.size(); ++g) {
        const uint32_t first = groups_[g].first;
        uint32_t end = first + 1;
        while (end < opaque_.size() && opaque_[end].key == opaque_[first].key) ++end;
        emit(opaque_.data() + first, end - first, view.opaque);
    }
    view.opaque.count = static_cast<uint32_t>(batches.size()) - view.opaque.first;
    view.transparent.first = static_cast<uint32_t>(batches.size());
    emit(transparent_.data(), transparent_.size(), view.transparent);
    view.transparent.count = static_cast<uint32_t>(batches.size()) - view.transparent.first;
    opaque_.clear();
    transparent_.clear();
    scratchInstances_.clear();
}

void RenderFrame::BuildSceneView(const Camera& cam) {
    View view;
    view.camera = &cam;
    const glm::vec4 r = cam.rect;
    const int x0 = static_cast<int>(std::lround(r.x * framebufferSize.x));
    const int y0 = static_cast<int>(std::lround(r.y * framebufferSize.y));
    const int x1 = static_cast<int>(std::lround((r.x + r.z) * framebufferSize.x));
    const int y1 = static_cast<int>(std::lround((r.y + r.w) * framebufferSize.y));
    view.viewport = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (view.viewport.z <= 0 || view.viewport.w <= 0) return;
    view.clear = cam.clearFlags;
    view.clearColor = cam.backgroundColor;
    const float aspect = static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w);
    view.view = cam.viewMatrixGL();
    view.proj = cam.projectionMatrixGL(aspect);
    view.viewProj = view.proj * view.view;
    view.eye = cam.position();

    const RenderSettings& rs = RenderSettings::Get();
    view.lighting.ambientSky = rs.ambientColor;
    view.lighting.ambientGround = rs.ambientGroundColor;
    view.lighting.fog = rs.fog;
    const Light* light = Light::active();
    if (light) {
        view.lighting.lightOn = true;
        view.lighting.toLight = -light->direction();
        view.lighting.lightColor = light->color * light->intensity;
    }

    const Frustum frustum = Frustum::FromMatrix(view.viewProj);
    // A sphere of radius r at distance d spans r * proj[1][1] / d of the view's height.
    const float heightPerRadius = view.proj[1][1];
    receivers_ = Bounds();
    for (MeshRenderer* mr : RenderRegistry::Get().meshRenderers()) {
        const Mesh* mesh = mr->mesh.get();
        if (!mesh || mesh->indices.empty()) continue;
        const Node* n = mr->node();
        if (!cam.DrawsLayer(n->layer())) continue;
        const glm::mat4& world = n->localToWorld();
        const Bounds wb = mesh->bounds().Transformed(world);
        if (!frustum.Intersects(wb)) {
            ++counts.culled;
            continue;
        }
        ++counts.renderers;
        receivers_.Encapsulate(wb);
        if (mr->farMesh && !mr->farMesh->indices.empty() &&
            glm::length(wb.extents()) * heightPerRadius <
                mr->farBelow * glm::distance(wb.center(), view.eye))
            mesh = mr->farMesh.get();
        PushItem(mesh, mr->material.get(), world, glm::vec4(1.0f), view.eye, true);
    }

    // Particles: meshes join the batches, sprites become camera-facing quads drawn after
    // the transparent meshes, farthest emitter first.
    const glm::quat camRot = cam.node() ? cam.node()->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 right = camRot * glm::vec3(1, 0, 0), up = camRot * glm::vec3(0, 1, 0);
    particleOrder_.clear();
    for (const ParticleSystem* ps : RenderRegistry::Get().particleSystems()) {
        if (ps->particles().empty() || !cam.DrawsLayer(ps->node()->layer())) continue;
        if (ps->renderMode == ParticleSystem::RenderMode::Mesh) {
            if (!ps->mesh || ps->mesh->indices.empty()) continue;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const float s = ps->SizeOf(p);
                glm::mat4 m = glm::mat4_cast(glm::angleAxis(glm::radians(p.rotation), p.spinAxis));
                m[0] *= s, m[1] *= s, m[2] *= s;
                m[3] = glm::vec4(p.position, 1.0f);
                receivers_.Encapsulate(Bounds::FromCenterSize(p.position, glm::vec3(s)));
                PushItem(ps->mesh.get(), ps->material.get(), m, ps->ColorOf(p), view.eye, true);
                ++counts.particles;
            }
        } else {
            particleOrder_.push_back(ps);
        }
    }
    FlushItems(view);

    const glm::vec3 eye = view.eye;
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [&eye](const ParticleSystem* a, const ParticleSystem* b) {
                  return glm::distance(a->node()->position(), eye) >
                         glm::distance(b->node()->position(), eye);
              });
    view.billboards.first = static_cast<uint32_t>(billboardBatches.size());
    for (const ParticleSystem* ps : particleOrder_) AddParticles(*ps, right, up);
    view.billboards.count = static_cast<uint32_t>(billboardBatches.size()) - view.billboards.first;

    // World-space canvases on a layer this camera draws, inside its frustum, farthest first.
    view.worldUi.first = static_cast<uint32_t>(worldUiOrder.size());
    if (ui) {
        worldUiScratch_.clear();
        for (size_t i = 0; i < ui->worldCount && i < ui->world.size(); ++i) {
            const UIWorldDrawList& w = ui->world[i];
            if (w.list.cmds.empty() || !cam.DrawsLayer(w.layer)) continue;
            if (!frustum.Intersects(Bounds::FromCenterSize(w.center, glm::vec3(w.radius * 2)))) continue;
            worldUiScratch_.emplace_back(glm::distance(w.center, eye), static_cast<uint32_t>(i));
        }
        std::sort(worldUiScratch_.begin(), worldUiScratch_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [d, i] : worldUiScratch_) worldUiOrder.push_back(i);
    }
    view.worldUi.count = static_cast<uint32_t>(worldUiOrder.size()) - view.worldUi.first;

    if (light && light->shadows && light->shadowStrength > 0) {
        view.shadow.strength = light->shadowStrength;
        BuildShadow(view, cam);
    }
    sceneViews.push_back(view);
}

void RenderFrame::AddParticles(const ParticleSystem& ps, const glm::vec3& right,
                               const glm::vec3& up) {
    BillboardBatch b;
    b.texture = ps.texture;
    b.additive = ps.additive;
    b.firstQuad = static_cast<uint32_t>(billboardVertices.size() / 4);
    const glm::vec4 uv = ps.uvRect;
    for (const ParticleSystem::Particle& p : ps.particles()) {
        const float half = ps.SizeOf(p) * 0.5f;
        if (half <= 0) continue;
        const float a = glm::radians(p.rotation);
        const glm::vec3 ax = (right * std::cos(a) + up * std::sin(a)) * half;
        const glm::vec3 ay = (up * std::cos(a) - right * std::sin(a)) * half;
        const uint32_t c = PackColor(ps.ColorOf(p));
        // Texture rows run top to bottom: the quad's top edge takes the rect's top (uv.y).
        billboardVertices.push_back({p.position - ax - ay, {uv.x, uv.y + uv.w}, c});
        billboardVertices.push_back({p.position + ax - ay, {uv.x + uv.z, uv.y + uv.w}, c});
        billboardVertices.push_back({p.position + ax + ay, {uv.x + uv.z, uv.y}, c});
        billboardVertices.push_back({p.position - ax + ay, {uv.x, uv.y}, c});
        ++counts.particles;
    }
    b.quadCount = static_cast<uint32_t>(billboardVertices.size() / 4) - b.firstQuad;
    if (b.quadCount > 0) billboardBatches.push_back(b);
}

void RenderFrame::BuildShadow(View& view, const Camera& cam) {
    const RenderSettings& rs = RenderSettings::Get();
    const glm::vec3 L = -view.lighting.toLight;  // travel direction
    glm::vec3 upHint = std::abs(L.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(upHint, L));
    const glm::vec3 up = glm::cross(L, right);
    const glm::mat4 lightView = ViewFromBasis(glm::vec3(0.0f), right, up, L);

    // The part of the view that gets shadows: from the near plane to shadowDistance.
    const float n = std::max(1e-3f, cam.nearClipPlane);
    const float f = std::max(n + 0.1f, std::min(cam.farClipPlane, rs.shadowDistance));
    const float aspect = static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w);
    const float tanV = std::tan(glm::radians(cam.fieldOfView) * 0.5f), tanH = tanV * aspect;
    const glm::quat rot = cam.node() ? cam.node()->rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 corners[8];
    int k = 0;
    for (float d : {n, f})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[k++] = view.eye + rot * glm::vec3(sx * tanH * d, sy * tanV * d, d);
    // A sphere around the slice keeps the map's size fixed while the camera turns, and
    // snapping its centre to whole texels keeps shadow edges from crawling as it scrolls.
    glm::vec3 center(0.0f);
    for (const glm::vec3& c : corners) center += c * 0.125f;
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, center));
    radius = std::ceil(radius);
    const int res = std::max(256, rs.shadowResolution);
    const float texel = 2 * radius / static_cast<float>(res);
    glm::vec3 lc = glm::vec3(lightView * glm::vec4(center, 1.0f));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    float depthMin = -lc.z - radius, depthMax = -lc.z + radius;  // depth = -z in GL view space

    const Bounds square = Bounds::FromMinMax({lc.x - radius, lc.y - radius, -1e30f},
                                             {lc.x + radius, lc.y + radius, 1e30f});
    // A caster matters only if its shadow can fall on something the camera sees: the box
    // it sweeps along the light down to the lowest thing in view must meet the view and
    // the things in it (with nothing in view, nothing casts). A sun within a few degrees of
    // the horizon keeps every caster in the square.
    const bool sweep = L.y < -0.1f;
    const Frustum frustum = Frustum::FromMatrix(view.viewProj);
    // Casters that have looked the same for a while are "settled": the renderer keeps their
    // part of the map from frame to frame and draws only the others over it. The wait keeps
    // things that stop and go (boxes on a belt, the robot) out of the settled part, which
    // would otherwise be redrawn each time one of them stops or starts.
    constexpr uint32_t kSettleFrames = 30;
    const std::vector<MeshRenderer*>& renderers = RenderRegistry::Get().meshRenderers();
    if (casterLook_.size() < renderers.size()) casterLook_.resize(renderers.size(), {0, 0});
    Bounds moving;  // light space
    for (size_t ri = 0; ri < renderers.size(); ++ri) {
        MeshRenderer* mr = renderers[ri];
        const Mesh* mesh = mr->mesh.get();
        if (!mr->castShadow || !mesh || mesh->indices.empty()) continue;
        if (!cam.DrawsLayer(mr->node()->layer())) continue;
        const glm::mat4& world = mr->node()->localToWorld();
        if (sweep) {
            const Bounds wb = mesh->bounds().Transformed(world);
            const float t = std::max(0.0f, (wb.max.y - receivers_.min.y) / -L.y);
            Bounds swept = wb;
            swept.Encapsulate(Bounds::FromMinMax(wb.min + L * t, wb.max + L * t));
            if (!swept.Intersects(receivers_) || !frustum.Intersects(swept)) continue;
        }
        const Bounds lb = mesh->bounds().Transformed(lightView * world);
        if (!lb.Intersects(square)) continue;
        if (-lb.max.z > depthMax) continue;  // wholly beyond the shadowed region
        depthMin = std::min(depthMin, -lb.max.z);
        Item it;
        it.mesh = mesh;
        it.material = mr->material ? mr->material.get() : &DefaultMaterial();
        const uint64_t look =
            Mix(Mix(Mix(0xcbf29ce484222325ull, static_cast<uint32_t>(mesh->version())),
                    static_cast<uint32_t>(mesh->version() >> 32) ^ (it.material->doubleSided ? 1u : 0u)),
                world);
        CasterLook& last = casterLook_[ri];
        last.still = last.look == look ? std::min(last.still + 1, kSettleFrames) : 0;
        last.look = look;
        const bool settled = last.still >= kSettleFrames;
        if (!settled) moving.Encapsulate(lb);
        // Settled first, then by mesh.
        it.key = (settled ? 0 : 1ull << 63) | (reinterpret_cast<uintptr_t>(mesh) & ~(1ull << 63));
        it.depth = 0;
        it.order = 0;
        it.look = look;
        it.instance = static_cast<uint32_t>(scratchInstances_.size());
        scratchInstances_.push_back(MakeInstance(world, glm::vec4(1.0f), false));
        casterItems_.push_back(it);
    }
    std::sort(casterItems_.begin(), casterItems_.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });
    // The map's depth range grows towards the light in whole steps, so the map stays put
    // while casters move a little.
    constexpr float kDepthStep = 8.0f;
    depthMin = std::floor(depthMin / kDepthStep) * kDepthStep;
    const float pad = 0.5f;
    const glm::mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                      depthMin - pad, depthMax + pad);
    view.shadow.viewProj = proj * lightView;
    // Settled items come first (their key's top bit is clear): they make the first batches.
    uint64_t settledKey = Mix(Mix(0xcbf29ce484222325ull, view.shadow.viewProj),
                              static_cast<uint32_t>(res));
    view.shadow.casters.first = static_cast<uint32_t>(casterBatches.size());
    view.shadow.settledBatches = 0;
    for (const Item& it : casterItems_) {
        const bool settled = (it.key >> 63) == 0;
        if (settled)
            settledKey = Mix(Mix(settledKey, static_cast<uint32_t>(it.look)),
                             static_cast<uint32_t>(it.look >> 32));
        // Double-sided materials are drawn without culling: they get their own batches.
        Batch* last =
            casterBatches.size() > view.shadow.casters.first ? &casterBatches.back() : nullptr;
        const bool lastSettled =
            casterBatches.size() - view.shadow.casters.first <= view.shadow.settledBatches;
        if (!last || last->mesh != it.mesh || lastSettled != settled ||
            last->material->doubleSided != it.material->doubleSided) {
            casterBatches.push_back(
                {it.mesh, it.material, static_cast<uint32_t>(instances.size()), 0});
            last = &casterBatches.back();
            if (settled) ++view.shadow.settledBatches;
        }
        instances.push_back(scratchInstances_[it.instance]);
        ++last->instanceCount;
    }
    view.shadow.casters.count =
        static_cast<uint32_t>(casterBatches.size()) - view.shadow.casters.first;
    view.shadow.settledKey = view.shadow.settledBatches ? settledKey : 0;
    if (!moving.empty) {
        // Light space to texels, padded by the lookups' blur and a texel either side.
        const float perTexel = static_cast<float>(res) / (2 * radius);
        const int pad = static_cast<int>(std::ceil(rs.shadowSoftness)) + 2;
        auto texel = [&](float v, float lo) { return (v - lo) * perTexel; };
        const int x0 = static_cast<int>(std::floor(texel(moving.min.x, lc.x - radius))) - pad;
        const int y0 = static_cast<int>(std::floor(texel(moving.min.y, lc.y - radius))) - pad;
        const int x1 = static_cast<int>(std::ceil(texel(moving.max.x, lc.x - radius))) + pad;
        const int y1 = static_cast<int>(std::ceil(texel(moving.max.y, lc.y - radius))) + pad;
        view.shadow.movingTexels = {std::clamp(x0, 0, res), std::clamp(y0, 0, res),
                                    std::clamp(x1, 0, res), std::clamp(y1, 0, res)};
    }
    counts.casters += static_cast<uint32_t>(casterItems_.size());
    casterItems_.clear();
    scratchInstances_.clear();

    view.shadow.enabled = true;
    view.shadow.texelWorld = texel;
    view.shadow.resolution = res;
}

void RenderFrame::BuildModelView(const Node& model, uint32_t cmdIndex, const glm::ivec4& viewport,
                                 const glm::ivec4* clip) {
    subtree_.clear();
    model.GetComponentsInChildren<MeshRenderer>(subtree_, false);
    // Bounds in the model root's own space, so the framing does not change while the model
    // turns about its vertical axis in the window.
    const glm::mat4 rootInv = glm::inverse(model.localToWorld());
    Bounds local;
    for (MeshRenderer* mr : subtree_) {
        if (!mr->isActiveAndEnabled() || !mr->mesh || mr->mesh->indices.empty()) continue;
        if (mr->node()->layer() != Layers::UI) continue;
        local.Encapsulate(mr->mesh->bounds().Transformed(rootInv * mr->node()->localToWorld()));
    }
    if (local.empty) return;

    View view;
    view.viewport = viewport;
    view.scissor = true;
    view.scissorRect = viewport;
    if (clip) {
        const int x0 = std::max(viewport.x, clip->x), y0 = std::max(viewport.y, clip->y);
        const int x1 = std::min(viewport.x + viewport.z, clip->x + clip->z);
        const int y1 = std::min(viewport.y + viewport.w, clip->y + clip->w);
        if (x1 <= x0 || y1 <= y0) return;  // scrolled out of sight
        view.scissorRect = {x0, y0, x1 - x0, y1 - y0};
    }
    view.clear = Camera::ClearFlags::DepthOnly;
    view.uiCommand = cmdIndex;

    const glm::vec3 scale = model.lossyScale();
    const glm::vec3 e = local.extents() * glm::abs(scale);
    const glm::vec3 center = model.TransformPoint(local.center());
    const float ringRadius = std::sqrt(e.x * e.x + e.z * e.z);
    const float tilt = glm::radians(kModelTilt);
    const glm::vec3 forward(0, -std::sin(tilt), std::cos(tilt));
    const glm::vec3 right(1, 0, 0);
    const glm::vec3 up = glm::cross(forward, right);
    const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
    const float tanV = std::tan(glm::radians(kModelFov) * 0.5f), tanH = tanV * aspect;
    // Distance at which every point of the upright cylinder around the model fits the lens.
    float dist = 0, reach = 0;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * i / 16;
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 q(std::cos(a) * ringRadius, sy * e.y, std::sin(a) * ringRadius);
            const float x = glm::dot(q, right), y = glm::dot(q, up), z = glm::dot(q, forward);
            dist = std::max({dist, std::abs(x) / tanH - z, std::abs(y) / tanV - z});
            reach = std::max(reach, glm::length(q));
        }
    }
    dist = std::max(dist * 1.04f, 1e-3f);
    reach = std::max(reach, 1e-3f);
    view.eye = center - forward * dist;
    view.view = ViewFromBasis(view.eye, right, up, forward);
    view.proj = glm::perspective(glm::radians(kModelFov), aspect,
                                 std::max(dist - reach * 1.1f, dist * 0.01f), dist + reach * 1.1f);
    view.viewProj = view.proj * view.view;

    // A fixed studio light from the upper left front, so a model looks the same in every
    // window whatever the scene's lighting.
    view.lighting.lightOn = true;
    view.lighting.toLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));
    view.lighting.lightColor = glm::vec3(0.62f, 0.61f, 0.58f);
    view.lighting.ambientSky = glm::vec3(0.52f, 0.51f, 0.57f);
    view.lighting.ambientGround = glm::vec3(0.42f, 0.38f, 0.40f);

    for (MeshRenderer* mr : subtree_) {
        if (!mr->isActiveAndEnabled() || !mr->mesh || mr->mesh->indices.empty()) continue;
        if (mr->node()->layer() != Layers::UI) continue;
        PushItem(mr->mesh.get(), mr->material.get(), mr->node()->localToWorld(), glm::vec4(1.0f),
                 view.eye, true);
    }
    FlushItems(view);
    modelViews.push_back(view);
}

}  // namespace engine
