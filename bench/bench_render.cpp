// One frame of a factory-sized scene (~300 mesh renderers: a tower of floors with machines,
// products in flight and on the chute, boxes, a few particle bursts) at 540x960, offscreen.
// Reports the game's own CPU work per frame (building the draw data) apart from the time
// the GL driver takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

struct Kit {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
};

Kit MakeKit() {
    Kit k;
    const glm::vec4 colours[] = {Palette::Pink, Palette::Mint,     Palette::Lemon,
                                 Palette::Sky,  Palette::Lavender, Palette::Chocolate,
                                 Palette::Cream};
    for (const glm::vec4& c : colours)
        k.materials.push_back(std::make_shared<Material>(Material::Lit(c)));
    MeshBuilder b;
    auto add = [&]() {
        k.meshes.push_back(b.BuildShared());
        b.Clear();
        b.ResetTransform();
    };
    b.RoundedBox({12, 0.8f, 8}, 0.3f, 4);  // floor slab
    add();
    b.RoundedBox({2.5f, 2.5f, 2.5f}, 0.4f, 4);  // machine body
    add();
    b.Cylinder(0.5f, 2.0f, 24);  // roller
    add();
    b.Torus(0.6f, 0.12f, 24, 10);  // knife ring
    add();
    b.Sphere(0.35f, 16, 12).SetTransform({0, -0.5f, 0}).Cylinder(0.05f, 0.8f, 8);  // lollipop
    add();
    b.Extrude(MeshBuilder::StarOutline(5, 0.4f, 0.2f), 0.15f, 0.04f, 2);  // star candy
    add();
    b.Extrude(MeshBuilder::HeartOutline(0.8f), 0.2f, 0.05f, 2);  // heart candy
    add();
    b.RoundedBox({1.2f, 0.9f, 1.2f}, 0.15f, 4)
        .SetTransform({0, 0.5f, 0})
        .Box({1.3f, 0.2f, 1.3f});  // gift box
    add();
    b.Capsule(0.2f, 1.2f, 16, 6);  // wrapped candy
    add();
    b.Cone(0.5f, 1.2f, 20);  // funnel
    add();
    return k;
}

void BuildScene(const Kit& k) {
    Scene::Reset();
    RenderSettings::Reset();
    Node* cam = Node::Create("Main Camera");
    // High enough to see the whole tower: every renderer is drawn (the game's own camera
    // shows a few floors and draws fewer).
    cam->SetPosition({0, 80, 22});
    cam->SetEulerAngles({78, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 60;
    Node* sun = Node::Create("Directional Light");
    sun->SetEulerAngles({55, 25, 0});
    sun->AddComponent<Light>();
    int count = 0;
    auto put = [&](size_t mesh, size_t mat, const glm::vec3& p,
                   const glm::vec3& euler = glm::vec3(0)) {
        Node* n = Node::Create("Part");
        n->SetPosition(p);
        n->SetEulerAngles(euler);
        n->AddComponent<MeshRenderer>(k.meshes[mesh], k.materials[mat]);
        ++count;
    };
    // Ten floors along z, each with a slab, a machine, rollers, a knife and a few candies.
    for (int f = 0; f < 10; ++f) {
        const float z = 9.0f * f + (f >= 5 ? 5.0f : 0.0f);
        put(0, 6, {0, -0.4f, z});
        put(1, f % 5, {-3, 1.25f, z});
        for (int r = 0; r < 4; ++r) put(2, 6, {-0.5f + r * 1.1f, 0.5f, z + 2}, {0, 0, 90});
        put(3, 3, {-3, 2.9f, z}, {15, 0, 0});
        for (int c = 0; c < 12; ++c)
            put(4 + (c % 5), (f + c) % 5, {1.0f + (c % 4) * 1.2f, 1.0f, z - 2 + (c / 4) * 1.2f});
        put(9, 2, {4.5f, 2, z});
    }
    // Products sliding down the chute and boxes on the packing line.
    for (int i = 0; count < 300 && i < 200; ++i)
        put(4 + (i % 5), i % 5, {5.8f, 0.6f, -6.0f + i * 0.7f}, {0, i * 23.0f, 0});
    for (int i = 0; count < 300; ++i) put(7, i % 5, {-6.0f + i * 1.6f, 0.45f, -8});
    for (int i = 0; i < 3; ++i) {
        Node* fx = Node::Create("FX_money");
        fx->SetPosition({-4.0f + i * 4, 3, 4.0f + i * 9});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->burstCount = 24;
        ps->lifetime = {1e6f, 1e6f};  // stay alive for the whole run
        ps->gravityModifier = 0;
        ps->Play();
        ps->Simulate(0.2f);
    }
}

// Every run gets its own offscreen window so MSAA can differ. shadowRes 0 = no shadows.
void RunRender(benchmark::State& state, int msaa, int shadowRes) {
    base::Log::SetEcho(false);
    platform::WindowOptions o;
    o.offscreen = true;
    o.msaa = msaa;
    std::string error;
    auto window = platform::Window::Create(o, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = platform::Renderer::Create(*window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Kit kit = MakeKit();
    BuildScene(kit);
    if (shadowRes > 0)
        RenderSettings::Get().shadowResolution = shadowRes;
    else
        Light::active()->shadows = false;
    UIDrawList ui;
    renderer->SetFinishEachFrame(true);  // so the GL time is the whole frame's
    for (int i = 0; i < 5; ++i) renderer->Render(&ui);
    double build = 0, submit = 0, gpu = 0;
    int gpuFrames = 0;
    for (auto _ : state) {
        renderer->Render(&ui);
        const RenderStats& s = renderer->stats();
        build += s.buildMs;
        submit += s.submitMs;
        if (s.gpuMs >= 0) gpu += s.gpuMs, ++gpuFrames;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_build_ms"] = build / n;
    state.counters["gl_ms"] = submit / n;
    if (gpuFrames) state.counters["gpu_ms"] = gpu / gpuFrames;
    state.counters["renderers"] = static_cast<double>(renderer->frame().counts.renderers);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    renderer.reset();
    window.reset();
    Scene::Reset();
}

void BM_RenderFrame540x960_Msaa4(benchmark::State& state) {
    RunRender(state, 4, 2048);
}
void BM_RenderFrame540x960_Msaa2(benchmark::State& state) {
    RunRender(state, 2, 2048);
}
void BM_RenderFrame540x960_NoMsaa(benchmark::State& state) {
    RunRender(state, 0, 2048);
}
void BM_RenderFrame540x960_Msaa4_Shadow1024(benchmark::State& state) {
    RunRender(state, 4, 1024);
}
void BM_RenderFrame540x960_Msaa4_NoShadows(benchmark::State& state) {
    RunRender(state, 4, 0);
}

// The CPU side alone: what the game spends per frame before the driver sees anything.
void BM_BuildDrawData300(benchmark::State& state) {
    base::Log::SetEcho(false);
    const Kit kit = MakeKit();
    BuildScene(kit);
    RenderFrame frame;
    for (auto _ : state) {
        frame.Build({540, 960}, nullptr);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["renderers"] = static_cast<double>(frame.counts.renderers);
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    Scene::Reset();
}

}  // namespace

BENCHMARK(BM_BuildDrawData300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame540x960_Msaa4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrame540x960_Msaa2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrame540x960_NoMsaa)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrame540x960_Msaa4_Shadow1024)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrame540x960_Msaa4_NoShadows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
