/*
 * Sets up small scenes, has RenderFrame::Build turn them into a frame, and inspects the resulting
 * lists without drawing anything. A view holds ranges into the frame's shared batch list, and a
 * batch in turn points at a run of instances, so the tests follow those two steps to reach single
 * objects. They cover visibility, batching, draw order, shadows, models shown in the UI and
 * particles. One frame object is built repeatedly within a test, so each Build has to replace the
 * earlier result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Gives each test one camera, one light, one box mesh and two materials. Parts share the mesh and
// material pointers, which lets the frame group them. Camera and light are borrowed from the
// scene.
class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        RenderSettings::Reset();
        Input::SetScreenSize(540, 960);
        MeshBuilder b;
        b.Box({1, 1, 1});
        box = b.BuildShared();
        pink = std::make_shared<Material>(Material::Lit({1, 0.7f, 0.8f, 1}));
        mint = std::make_shared<Material>(Material::Lit({0.6f, 0.9f, 0.8f, 1}));
        Node* cn = Node::Create("Main Camera");
        cn->SetPosition({0, 10, -20});
        // The camera looks towards +z and 25 degrees down from a height of 10, so its axis meets
        // the ground 10 / tan(25) = 21.4 ahead, near z = 1.4. The test positions are chosen around
        // that point.
        cn->SetEulerAngles({25, 0, 0});
        camera = cn->AddComponent<Camera>();
        Node* ln = Node::Create("Directional Light");
        ln->SetEulerAngles({50, -30, 0});
        light = ln->AddComponent<Light>();
    }
    void TearDown() override { Scene::Reset(); }

    MeshRenderer* Add(const glm::vec3& pos, std::shared_ptr<Material> mat, Node* parent = nullptr) {
        Node* n = Node::Create("Part", parent);
        // This sets a world position even under a parent, so callers that pass a parent set the
        // local position afterwards.
        n->SetPosition(pos);
        return n->AddComponent<MeshRenderer>(box, std::move(mat));
    }
    // Counts objects, not batches, so a test need not know how they were grouped. An empty range
    // gives 0.
    uint32_t Instances(const RenderFrame& f, const RenderFrame::Range& r) {
        uint32_t n = 0;
        for (uint32_t i = r.first; i < r.first + r.count; ++i) n += f.batches[i].instanceCount;
        return n;
    }

    std::shared_ptr<Mesh> box;
    std::shared_ptr<Material> pink, mint;
    Camera* camera = nullptr;
    Light* light = nullptr;
    RenderFrame frame;
};

TEST_F(RenderFrameTest, DrawsOnlyEnabledRenderersOnVisibleLayersInsideTheView) {
    Add({0, 0, 0}, pink);
    MeshRenderer* ui = Add({1, 0, 0}, pink);
    ui->node()->SetLayer(Layers::UI);
    MeshRenderer* off = Add({2, 0, 0}, pink);
    off->SetEnabled(false);
    MeshRenderer* hidden = Add({3, 0, 0}, pink);
    hidden->node()->SetActive(false);
    Add({0, 10, -40}, pink);  // behind the camera
    frame.Build({540, 960}, nullptr);
    ASSERT_EQ(frame.sceneViews.size(), 1u);
    EXPECT_EQ(Instances(frame, frame.sceneViews[0].opaque), 1u);
    // Only the box behind the camera counts as culled. Those left out for their layer, a disabled
    // renderer or an inactive node do not enter this figure.
    EXPECT_EQ(frame.counts.culled, 1u);

    off->SetEnabled(true);
    hidden->node()->SetActive(true);
    // Adding the UI bit to the mask brings back the last of the three excluded boxes. Together
    // with the first one that makes 4, and the box behind the camera stays out.
    camera->cullingMask |= 1u << Layers::UI;
    frame.Build({540, 960}, nullptr);
    EXPECT_EQ(Instances(frame, frame.sceneViews[0].opaque), 4u);
}

TEST_F(RenderFrameTest, SameMeshAndMaterialShareOneInstancedBatch) {
    for (int i = 0; i < 10; ++i) Add({i - 5.0f, 0, 0}, pink);
    for (int i = 0; i < 3; ++i) Add({i - 1.0f, 2, 0}, mint);
    frame.Build({540, 960}, nullptr);
    const RenderFrame::View& v = frame.sceneViews[0];
    ASSERT_EQ(v.opaque.count, 2u);
    uint32_t counts[2] = {frame.batches[v.opaque.first].instanceCount,
                          frame.batches[v.opaque.first + 1].instanceCount};
    // Taking the smaller and the larger count leaves open which material's batch comes first.
    EXPECT_EQ(std::min(counts[0], counts[1]), 3u);
    EXPECT_EQ(std::max(counts[0], counts[1]), 10u);
    // Each instance carries its own world matrix.
    const RenderFrame::Batch& b = frame.batches[v.opaque.first];
    // Column 3 of a model matrix is its translation. The smaller batch has 3 instances, so a
    // second one exists whichever batch is first.
    EXPECT_NE(frame.instances[b.firstInstance].model[3],
              frame.instances[b.firstInstance + 1].model[3]);
}

TEST_F(RenderFrameTest, TransparentMeshesDrawFarthestFirst) {
    auto glass = std::make_shared<Material>(Material::Transparent({1, 1, 1, 0.5f}));
    // The boxes are added at z = 30, 0 and 15, which is sorted in neither direction, so creation
    // order cannot pass for the expected 30, 15, 0.
    Add({0, 0, 30}, glass);
    Add({0, 0, 0}, glass);
    Add({0, 0, 15}, glass);
    frame.Build({540, 960}, nullptr);
    const RenderFrame::View& v = frame.sceneViews[0];
    EXPECT_EQ(v.opaque.count, 0u);
    ASSERT_EQ(Instances(frame, v.transparent), 3u);
    float lastZ = 1e9f;
    // Walks the batches and the instances inside them in list order, so the check holds whether
    // the boxes share a batch or not. The camera looks along +z, so a falling z means far to near.
    for (uint32_t i = v.transparent.first; i < v.transparent.first + v.transparent.count; ++i) {
        const RenderFrame::Batch& b = frame.batches[i];
        for (uint32_t k = 0; k < b.instanceCount; ++k) {
            const float z = frame.instances[b.firstInstance + k].model[3].z;
            EXPECT_LT(z, lastZ);
            lastZ = z;
        }
    }
}

TEST_F(RenderFrameTest, CamerasInDepthOrderAndDisabledOnesSkipped) {
    Node* n = Node::Create("Overlay");
    Camera* overlay = n->AddComponent<Camera>();
    // The overlay is created after the main camera but must come first, which shows that depth
    // decides the order and not creation.
    overlay->depth = -5;
    overlay->clearFlags = Camera::ClearFlags::DepthOnly;
    frame.Build({540, 960}, nullptr);
    ASSERT_EQ(frame.sceneViews.size(), 2u);
    EXPECT_EQ(frame.sceneViews[0].camera, overlay);
    EXPECT_EQ(frame.sceneViews[1].camera, camera);
    camera->SetEnabled(false);
    frame.Build({540, 960}, nullptr);
    ASSERT_EQ(frame.sceneViews.size(), 1u);
    EXPECT_EQ(frame.sceneViews[0].camera, overlay);
}

TEST_F(RenderFrameTest, ShadowsCoverTheViewAndOnlyCasters) {
    Add({0, 1, 5}, pink);
    MeshRenderer* flat = Add({2, 1, 5}, pink);
    flat->castShadow = false;
    Add({0, 1, 500}, pink);  // far beyond the shadow distance
    frame.Build({540, 960}, nullptr);
    const RenderFrame::View& v = frame.sceneViews[0];
    ASSERT_TRUE(v.shadow.enabled);
    EXPECT_EQ(frame.counts.casters, 1u);
    // A point on the ground in the middle of the view lands inside the shadow map.
    const glm::vec4 c = v.shadow.viewProj * glm::vec4(0, 0, 5, 1);
    EXPECT_LT(std::abs(c.x / c.w), 1.0f);
    EXPECT_LT(std::abs(c.y / c.w), 1.0f);
    EXPECT_LT(std::abs(c.z / c.w), 1.0f);
    // The caster sits nearer the light than the ground under it.
    const glm::vec4 top = v.shadow.viewProj * glm::vec4(0, 1.5f, 5, 1);
    EXPECT_LT(top.z, c.z + 1e-6f);

    // Turning off shadows and turning off the light are separate steps: first only the shadow pass
    // goes, then the lighting flag too.
    light->shadows = false;
    frame.Build({540, 960}, nullptr);
    EXPECT_FALSE(frame.sceneViews[0].shadow.enabled);
    light->SetEnabled(false);
    frame.Build({540, 960}, nullptr);
    EXPECT_FALSE(frame.sceneViews[0].lighting.lightOn);
}

TEST_F(RenderFrameTest, UiModelIsFramedInsideItsViewportAndNotInTheScene) {
    // A product shown in a window: UI-layer meshes under a node far away in canvas units.
    Node* holder = Node::Create("ProductModel");
    holder->SetPosition({540, 960, 0});
    holder->SetLocalScale({120, 120, 120});
    holder->SetEulerAngles({0, 35, 0});
    MeshRenderer* body = Add({0, 0, 0}, pink, holder);
    // Add put the part at the world origin, far from the holder, so it is moved back to the
    // holder's own centre. The stick below goes to -1.2, which at scale 120 is 144 units lower.
    body->node()->SetLocalPosition({0, 0, 0});
    MeshRenderer* stick = Add({0, 0, 0}, mint, holder);
    stick->node()->SetLocalPosition({0, -1.2f, 0});
    stick->node()->SetLocalScale({0.2f, 1.5f, 0.2f});
    // This has to follow the adding of both parts, since the recursion reaches just the children
    // present at the time.
    holder->SetLayerRecursive(Layers::UI);

    UIDrawList ui;
    ui.canvasSize = {1080, 1920};
    UIDrawCmd cmd;
    cmd.kind = UIDrawCmd::Kind::Model;
    cmd.model = holder;
    // The canvas is twice the frame's size, so the values halve to 170, 380, 200 and 200. With 760
    // units free above and below, y comes out the same whichever edge it is counted from.
    cmd.viewport = {340, 760, 400, 400};
    ui.cmds.push_back(cmd);
    frame.Build({540, 960}, &ui);

    EXPECT_EQ(frame.sceneViews[0].opaque.count, 0u);  // the scene camera leaves UI alone
    ASSERT_EQ(frame.modelViews.size(), 1u);
    const RenderFrame::View& v = frame.modelViews[0];
    EXPECT_EQ(v.viewport, glm::ivec4(170, 380, 200, 200));  // canvas at half size
    EXPECT_EQ(Instances(frame, v.opaque), 2u);
    // Every corner of both parts projects inside the viewport, and the model fills a good
    // part of it.
    float extent = 0;
    for (MeshRenderer* mr : {body, stick}) {
        const Bounds wb = mr->worldBounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the maximum or minimum on x, y and z. For i = 5,
            // binary 101, the corner has maximum x, minimum y and maximum z.
            const glm::vec3 p((i & 1) ? wb.max.x : wb.min.x, (i & 2) ? wb.max.y : wb.min.y,
                              (i & 4) ? wb.max.z : wb.min.z);
            const glm::vec4 c = v.viewProj * glm::vec4(p, 1);
            // A positive w means the corner is in front of the camera; otherwise the divided
            // values below would say nothing about the screen.
            EXPECT_GT(c.w, 0.0f);
            EXPECT_LE(std::abs(c.x / c.w), 1.0f);
            EXPECT_LE(std::abs(c.y / c.w), 1.0f);
            // Keeps the largest distance from the viewport's centre, where 1 is its edge. Above
            // 0.6, the model is neither cut off nor lost in the middle.
            extent = std::max({extent, std::abs(c.x / c.w), std::abs(c.y / c.w)});
        }
    }
    EXPECT_GT(extent, 0.6f);

    // Scrolled out of its clip rectangle: nothing to draw.
    ui.cmds[0].clip = {0, 0, 1080, 200};
    frame.Build({540, 960}, &ui);
    EXPECT_TRUE(frame.modelViews.empty());
}

TEST_F(RenderFrameTest, BillboardParticlesBecomeQuadsAndMeshParticlesInstances) {
    Node* fx = Node::Create("FX_money");
    fx->SetPosition({0, 2, 5});
    ParticleSystem* sparks = fx->AddComponent<ParticleSystem>();
    sparks->Stop(true);  // drop the burst it played when it was added
    sparks->burstCount = 7;
    sparks->Play();
    Node* coins = Node::Create("Coins");
    coins->SetPosition({1, 2, 5});
    ParticleSystem* ps = coins->AddComponent<ParticleSystem>();
    ps->Stop(true);
    // Mode, mesh and material are set between Stop and Play, so the burst is drawn as boxes. The
    // scene has no mesh renderers, so the 5 opaque instances can come only from these particles.
    ps->renderMode = ParticleSystem::RenderMode::Mesh;
    ps->mesh = box;
    ps->material = pink;
    ps->burstCount = 5;
    ps->Play();
    frame.Build({540, 960}, nullptr);
    const RenderFrame::View& v = frame.sceneViews[0];
    ASSERT_EQ(v.billboards.count, 1u);
    EXPECT_EQ(frame.billboardBatches[v.billboards.first].quadCount, 7u);
    // Seven quads with four corners each make 28 vertices.
    EXPECT_EQ(frame.billboardVertices.size(), 28u);
    EXPECT_EQ(Instances(frame, v.opaque), 5u);

    // The quads face the camera: their plane normal is the camera's forward axis.
    const glm::vec3 a = frame.billboardVertices[0].position,
                    b = frame.billboardVertices[1].position,
                    c = frame.billboardVertices[2].position;
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // The cross product may point towards or away from the camera depending on corner order, so
    // only its alignment is compared.
    EXPECT_NEAR(std::abs(glm::dot(n, camera->forward())), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
