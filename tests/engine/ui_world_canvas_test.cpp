// World-space canvases: panels placed in the 3D scene by their node. Their draw lists carry
// the matrix that puts canvas pixels in the world, the frame keeps only the canvases a camera
// sees (by layer and frustum, back to front), and the pointer reaches them through the main
// camera's ray after every screen canvas.
#include "ui_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"

using namespace engine;

namespace {

class WorldCanvasTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // The camera at the origin looking along +z; panels stand 10 units in front of it.
        Node* cam = Node::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 60;
        panel = MakePanel("Panel", {0, 0, 10});
    }

    // A 400 x 200 pixel panel at 0.01 units per pixel (4 x 2 units), with a button filling
    // its right half.
    Node* MakePanel(const char* name, glm::vec3 pos, Node* parent = nullptr) {
        Node* n = RectTransform::CreateNode(name, parent);
        n->SetLayer(Layers::Default);
        n->SetLocalPosition(pos);
        auto* c = n->AddComponent<Canvas>();
        c->SetWorldSpace({400, 200}, 0.01f);
        Node* btn = Box("Button", 200, 0, 200, 200, n);
        btn->AddComponent<UIImage>();
        auto* b = btn->AddComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
        return n;
    }

    // The screen point (top-left origin) where a world point shows.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Input::screenHeight()) - s.y};
    }

    Camera* camera = nullptr;
    Node* panel = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, DrawListPlacesCanvasPixelsInTheWorldAtTheirPixelSize) {
    // A scaled parent (building anchors are) does not change the pixel's world size.
    Node* anchor = Node::Create("Anchor");
    anchor->SetLocalScale(glm::vec3(0.025f));
    anchor->SetLocalPosition({1, 2, 20});
    MakePanel("Scaled", {0, 0, 0}, anchor)->SetLocalPosition({40, 0, 0});

    UIDrawList list;
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.worldCount, 2u);
    for (size_t i = 0; i < list.worldCount; ++i) {
        const UIWorldDrawList& w = list.world[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(w.layer, Layers::Default);
        EXPECT_FALSE(w.list.cmds.empty());
        EXPECT_EQ(w.list.canvasSize, glm::vec2(400, 200));
        const glm::vec3 centre = i == 0 ? glm::vec3(0, 0, 10) : glm::vec3(2, 2, 20);
        // Canvas pixel (200, 100) is the canvas's centre; one pixel is 0.01 units.
        const glm::vec3 mid(w.canvasToWorld * glm::vec4(200, 100, 0, 1));
        const glm::vec3 corner(w.canvasToWorld * glm::vec4(400, 200, 0, 1));
        EXPECT_NEAR(glm::distance(mid, centre), 0.0f, 1e-4f);
        EXPECT_NEAR(corner.x - mid.x, 2.0f, 1e-4f);
        EXPECT_NEAR(corner.y - mid.y, 1.0f, 1e-4f);
    }
    // The screen list itself holds nothing of them, and a hidden panel drops out.
    EXPECT_TRUE(list.cmds.empty());
    panel->SetActive(false);
    canvas->BuildDrawList(list);
    EXPECT_EQ(list.worldCount, 1u);
    // Canvas::Main never picks a world-space canvas.
    EXPECT_EQ(Canvas::Main(), canvas);
}

TEST_F(WorldCanvasTest, FrameKeepsCanvasesTheCameraSeesFarthestFirst) {
    MakePanel("Far", {0, 0, 30});
    MakePanel("Behind", {0, 0, -10});  // behind the camera: outside its frustum
    Node* ui = MakePanel("OnUILayer", {0, 0, 15});
    ui->SetLayer(Layers::UI);  // the default camera does not draw "UI"
    UIDrawList list;
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.worldCount, 4u);
    // Once laid out (from the next frame on), the one behind the camera, out of every
    // camera's view, is not even built.
    canvas->BuildDrawList(list);
    ASSERT_EQ(list.worldCount, 4u);
    for (size_t i = 0; i < list.worldCount; ++i)
        EXPECT_EQ(list.world[i].list.cmds.empty(), list.world[i].center.z < 0) << i;
    RenderFrame frame;
    frame.Build({540, 960}, &list);
    ASSERT_EQ(frame.sceneViews.size(), 1u);
    const RenderFrame::View& v = frame.sceneViews[0];
    ASSERT_EQ(v.worldUi.count, 2u);
    const auto& far = list.world[frame.worldUiOrder[v.worldUi.first]];
    const auto& near = list.world[frame.worldUiOrder[v.worldUi.first + 1]];
    EXPECT_FLOAT_EQ(far.center.z, 30.0f);
    EXPECT_FLOAT_EQ(near.center.z, 10.0f);

    camera->cullingMask |= 1u << Layers::UI;
    frame.Build({540, 960}, &list);
    EXPECT_EQ(frame.sceneViews[0].worldUi.count, 3u);
}

TEST_F(WorldCanvasTest, PointerRayHitsTheButtonOnThePanel) {
    const glm::vec2 onButton = ScreenOf({1, 0, 10});   // right half of the panel
    const glm::vec2 offButton = ScreenOf({-1, 0, 10});  // left half: no target
    RaycastResult hit;
    ASSERT_TRUE(EventSystem::Get().Raycast(onButton, hit));
    EXPECT_TRUE(hit.world);
    EXPECT_EQ(hit.node, panel->Find("Button"));
    EXPECT_NEAR(hit.canvasPosition.x, 300, 1.0f);
    EXPECT_NEAR(hit.canvasPosition.y, 100, 1.0f);
    EXPECT_FALSE(EventSystem::Get().Raycast(offButton, hit));
    EXPECT_FALSE(EventSystem::Get().Raycast(onButton, hit, false));

    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    Tap(offButton);
    EXPECT_EQ(clicks, 1);
    // The driver's tap finds the same point from the node.
    Canvas* world = panel->GetComponent<Canvas>();
    const glm::vec2 p = world->ScreenPointOf(*panel->Find("Button"));
    EXPECT_NEAR(glm::distance(p, onButton), 0.0f, 1.5f);
    EXPECT_EQ(EventSystem::Get().ClickTargetAt(p), panel->Find("Button"));
    // The over-UI queries: world panels count as UI, not as screen UI.
    Input::BeginFrame();
    Input::PointerMove(onButton);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI());
    EXPECT_FALSE(EventSystem::Get().IsPointerOverScreenUI());
}

TEST_F(WorldCanvasTest, ScreenUIAndNearerPanelsWinAndADragIsNoTap) {
    const glm::vec2 at = ScreenOf({1, 0, 10});
    // A nearer panel covering the same point wins over the farther one.
    Node* nearer = MakePanel("Nearer", {0, 0, 6});
    RaycastResult hit;
    ASSERT_TRUE(EventSystem::Get().Raycast(at, hit));
    EXPECT_EQ(hit.node, nearer->Find("Button"));
    nearer->SetActive(false);

    // A screen button over the point wins over every panel.
    int screenClicks = 0;
    const glm::vec2 c = canvas->ScreenToCanvas(at);
    Button* cover = MakeButton("Cover", c.x - 50, c.y - 50, 100, 100);
    cover->onClick.AddListener([&] { ++screenClicks; });
    Tap(at);
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(clicks, 0);
    cover->node()->SetActive(false);

    // Pressing the panel's button and dragging the scene is no tap.
    Down(at);
    Move(at + glm::vec2(0, 120));
    Move(at);
    Up(at);
    EXPECT_EQ(clicks, 0);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
