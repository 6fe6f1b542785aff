// JSON window layouts: a good file builds the tree the window code looks its controls up
// in, attaches the registered window class with its windowInfo, resolves sprites and
// looks; broken files are logged with their position and count as missing.
#include "ui_fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "base/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutMeta.h"
#include "engine/ui/Painter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModelView.h"

using namespace engine;

namespace {

// A window class the tests can register by name. It records what it finds in Awake, so a test can
// tell whether the window woke and what was around it at that moment. The awakes counter is static
// and shared by all instances, so it has to be zeroed before each test.
struct SampleWindow : Component {
    static inline int awakes = 0;
    int windowType = -1;
    Node* collect = nullptr;
    // The child lookup happens here, not later on demand: collect stays null if Awake runs before
    // the node has its children, and the comparison in GoodLayoutBuildsTheWindowTree would then
    // fail.
    void Awake() override {
        ++awakes;
        collect = node()->Find("Root/BG/Buttons/BtnCollect");
    }
};

// Points the process-wide asset folder at the test fixtures and registers the one window class and
// one sprite that the tests look up by name. These settings outlive a test object, so TearDown
// takes back the folder and the registration.
class LayoutLoaderTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // Read before the next line replaces it; TearDown puts this value back for whatever runs
        // later in the same process.
        savedAssets = base::Paths::AssetsDir();
        base::Paths::SetAssetsDir(std::string(BRIGHTMILL_SOURCE_DIR) + "/tests/engine/fixtures");
        Assets::Reset();
        LayoutLoader::Install();
        ComponentRegistry::Clear();
        // The factory captures this fixture object, so the registration must not outlive the test;
        // TearDown clears the registry for that reason.
        ComponentRegistry::Register("SampleWindow",
                                    [this](Node& n, const nlohmann::json& info) -> Component* {
                                        auto* w = n.AddComponent<SampleWindow>();
                                        // The fallback -1 differs from the 1 that the good layout
                                        // is expected to give, so a windowInfo that never reached
                                        // the factory shows up as a failure instead of passing by
                                        // chance.
                                        w->windowType = info.value("windowType", -1);
                                        factoryCalls++;
                                        return w;
                                    });
        // The good layout's button is compared with this very sprite, so the name must match. The
        // border of 24 contains the corner radius of 20 and leaves 64 - 2 * 24 = 16 pixels in the
        // middle to stretch when the image is drawn sliced.
        SpriteAtlas::GetOrCreate("UI").Register(
            "panel_round", 64, 64,
            [](Painter& p) {
                p.FillRoundRect({0, 0}, {64, 64}, 20, Painter::Hex("#FFFFFF"));
            },
            glm::vec4(24));
        SampleWindow::awakes = 0;
    }
    // Undoes SetUp with the base class last: the registry, assets and folder are restored first,
    // then the base class resets the scene, input and event system.
    void TearDown() override {
        ComponentRegistry::Clear();
        Assets::Reset();
        base::Paths::SetAssetsDir(savedAssets);
        UITest::TearDown();
    }
    std::string savedAssets;
    int factoryCalls = 0;
};

// Follows one layout from file to live tree: load the template, instantiate it under the canvas,
// then check the window class, the controls and, after a layout pass, the rects. A second instance
// at the end shows that the template can be used again.
TEST_F(LayoutLoaderTest, GoodLayoutBuildsTheWindowTree) {
    const Template* tpl = Assets::LoadTemplate("ui/Win_Sample");
    ASSERT_NE(tpl, nullptr);
    Node* win = Instantiate(*tpl, root);
    EXPECT_EQ(win->name(), "SampleWindow(Clone)");
    EXPECT_EQ(factoryCalls, 1);

    // The window class came alive in the scene, with its children already in place.
    auto* w = win->GetComponent<SampleWindow>();
    ASSERT_NE(w, nullptr);
    // One load plus one Instantiate gives exactly one Awake, so loading the template must not wake
    // a window by itself. The factory count above pins the same for construction.
    EXPECT_EQ(SampleWindow::awakes, 1);
    EXPECT_EQ(w->windowType, 1);
    EXPECT_EQ(w->collect, win->Find("Root/BG/Buttons/BtnCollect"));
    auto* meta = win->GetComponent<LayoutMeta>();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->component, "SampleWindow");
    // The defaults passed here, 0 and false, differ from the expected values, so a missing key
    // fails the check.
    EXPECT_EQ(meta->windowInfo().value("group", 0), 2);
    EXPECT_TRUE(meta->windowInfo().value("mask", false));

    // Controls by child path, with their looks.
    Node* label = win->Find("Root/BG/Buttons/BtnCollect/Text");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Collect");
    EXPECT_FLOAT_EQ(text->fontSize, 44);
    EXPECT_TRUE(text->outline);
    // Colour channels are stored as fractions: hex 7B is 123, and 123 / 255 is about 0.482.
    EXPECT_NEAR(text->color.r, 0x7B / 255.0f, 1e-4f);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    Node* btn = win->Find("Root/BG/Buttons/BtnCollect");
    ASSERT_NE(btn->GetComponent<Button>(), nullptr);
    auto* img = btn->GetComponent<UIImage>();
    // Compares pointers: the image must refer to the atlas's own sprite object, not to an equal
    // one.
    EXPECT_EQ(img->sprite, SpriteAtlas::Find("UI")->GetSprite("panel_round"));
    EXPECT_EQ(img->type, UIImage::Type::Sliced);
    EXPECT_FALSE(win->Find("Root/BG/Buttons/BtnShop")->GetComponent<Button>()->interactable);
    EXPECT_NE(win->Find("Root/BG/Buttons")->GetComponent<HorizontalLayoutGroup>(), nullptr);

    Node* hidden = win->Find("Root/Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->layer(), Layers::Default);
    EXPECT_EQ(hidden->GetComponent<UIImage>()->fillMethod, UIImage::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(hidden->GetComponent<UIImage>()->fillAmount, 0.5f);
    EXPECT_EQ(win->Find("Root/Title")->layer(), Layers::UI);

    auto* scroll = win->Find("Root/List")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content, win->Find("Root/List/Content")->rect());
    auto* model = win->Find("Root/Product")->GetComponent<UIModelView>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->model, win->Find("Root/Product/Model"));

    // Rects in reference pixels: margins inset the root, the bar hangs at the bottom, the
    // list's content fits its two rows.
    canvas->UpdateLayout();
    // Canvas rects have their origin at the lower left. On the 1080 x 1920 canvas, x 20 and width
    // 1040 leave 20 on the right; y 40 and height 1820 leave 1920 - 40 - 1820 = 60 at the top.
    const Rect rootRect = canvas->CanvasRectOf(*win->Find("Root"));
    EXPECT_NEAR(rootRect.x, 20, 0.01f);
    EXPECT_NEAR(rootRect.y, 40, 0.01f);
    EXPECT_NEAR(rootRect.width, 1040, 0.01f);
    EXPECT_NEAR(rootRect.height, 1820, 0.01f);
    const Rect bg = canvas->CanvasRectOf(*win->Find("Root/BG"));
    EXPECT_NEAR(bg.y, 40, 0.01f);
    EXPECT_NEAR(bg.height, 300, 0.01f);
    EXPECT_NEAR(win->Find("Root/List/Content")->rect()->size().y, 248, 0.01f);
    const Rect title = canvas->CanvasRectOf(*win->Find("Root/Title"));
    // The title's upper edge is 20 below that of the root: 1920 - 60 = 1860, less 20 is 1840.
    EXPECT_NEAR(title.y + title.height, 1920 - 60 - 20, 0.01f);

    // Each instantiation is a fresh tree.
    Node* second = Instantiate(*tpl, root);
    EXPECT_NE(second->Find("Root/BG/Buttons/BtnCollect"), btn);
    // The factory runs again for the second window, so each one gets its own component instead of
    // sharing the first.
    EXPECT_EQ(factoryCalls, 2);
}

// Names under Prefab/ui/ map to the ui/prefab/ folder, while other names pass through unchanged. A
// name without a file gives null on both routes.
TEST_F(LayoutLoaderTest, PrefabTemplatesComeFromThePrefabFolder) {
    EXPECT_EQ(LayoutLoader::LayoutFileFor("Prefab/ui/WindowMask"), "ui/prefab/WindowMask");
    EXPECT_EQ(LayoutLoader::LayoutFileFor("ui/Win_MainWindow"), "ui/Win_MainWindow");
    const Template* mask = Assets::LoadTemplate("Prefab/ui/WindowMask");
    ASSERT_NE(mask, nullptr);
    Node* n = Instantiate(*mask, root);
    auto* img = n->GetComponent<UIImage>();
    ASSERT_NE(img, nullptr);
    // Hex 99 is 153, and 153 / 255 is 0.6.
    EXPECT_NEAR(img->color.a, 0x99 / 255.0f, 1e-4f);
    EXPECT_TRUE(img->raycastTarget);  // a mask swallows taps behind the window
    EXPECT_EQ(Assets::LoadTemplate("Prefab/ui/NoSuchPrefab"), nullptr);
    EXPECT_EQ(Assets::LoadTemplate("ui/Win_NoSuchWindow"), nullptr);
}

TEST_F(LayoutLoaderTest, SyntaxErrorIsLoggedWithFileAndPositionAndTheTemplateIsMissing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "brightmill_layout_test";
    std::filesystem::create_directories(dir / "ui");
    {
        // The inner braces close the stream before the loader opens the file; without them the
        // text could still sit in the stream's buffer.
        std::ofstream f(dir / "ui" / "Win_Broken.json");
        f << "{\n  \"name\": \"Broken\",\n  \"kind\" \"panel\"\n}\n";  // missing colon on line 3
    }
    base::Paths::SetAssetsDir(dir.string());
    EXPECT_EQ(Assets::LoadTemplate("ui/Win_Broken"), nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                    "Win_Broken.json: JSON syntax error at line 3, column 16"))
        << (base::Log::Lines().empty() ? "" : base::Log::Lines().back().text);
    // The checks above are EXPECTs, which let the test go on after a failure, so the temporary
    // folder is removed in that case too.
    std::filesystem::remove_all(dir);

    base::Log::Clear();
    // Valid JSON can still be refused: a layout needs an object at the top. Build takes the text
    // itself, and the second argument is the name that appears in the log.
    EXPECT_EQ(LayoutLoader::Build("[1, 2]", "Win_List.json"), nullptr);
    EXPECT_TRUE(base::Log::Contains("Win_List.json: the top level is not an object"));
    // A number no double holds stops the parser as surely as a syntax error (found by the
    // layout fuzzer: it used to escape as an exception and end the game).
    EXPECT_EQ(LayoutLoader::Build(R"({"name": "Huge", "rect": {"size": 1e400}})", "Win_Huge.json"), nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Win_Huge.json: [json.exception.out_of_range.406]"));
}

// Unknown names are tolerated, unlike the wrongly typed fields of the next test: each is logged,
// the node stays in the tree, and Build returns a result.
TEST_F(LayoutLoaderTest, UnknownKindsAndComponentsAreLoggedAndTheRestStillBuilds) {
    const char* text = R"({"name": "Win", "component": "NoSuchWindow",
        "children": [ {"name": "Slider", "kind": "slider"},
                      {"name": "Label", "kind": "text", "look": {"text": "ok", "color": "#12"}} ]})";
    auto tree = LayoutLoader::Build(text, "Win_Odd.json");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "Win_Odd.json: unknown kind \"slider\""));
    EXPECT_TRUE(base::Log::Contains("at Win/Slider"));
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "no component registered as \"NoSuchWindow\""));
    EXPECT_TRUE(base::Log::Contains("bad colour \"#12\" at Win/Label"));
    ASSERT_NE(tree->Find("Slider"), nullptr);
    // The bad colour sits in the same look object as this text, so one unusable value must not
    // stop its neighbours from being applied.
    EXPECT_EQ(tree->Find("Label")->GetComponent<Text>()->text, "ok");
}

// Every wrongly typed field makes the layout unusable (no half-built window) and is logged
// with the file, the field and the node it is at.
TEST_F(LayoutLoaderTest, AWronglyTypedFieldIsLoggedWithFileAndFieldAndTheLayoutIsNotUsed) {
    // The logged text is matched as a part of the line, so some rows stop before the "found"
    // value. In the first row the name itself is the bad field, so the message calls the node
    // "Node" instead.
    struct Case {
        const char* node;  // the fields of the child "Panel" of the root "Win"
        const char* logged;
    } cases[] = {
        {R"("name": 1)", R"("name" at Win/Node must be a text, found 1)"},
        {R"("name": "Panel", "active": "no")", R"("active" at Win/Panel must be true or false, found "no")"},
        {R"("name": "Panel", "kind": ["text"])", R"("kind" at Win/Panel must be a text, found ["text"])"},
        {R"("name": "Panel", "rect": {"size": [1, 2, 3]})", R"("rect.size" at Win/Panel must be a number or [x, y])"},
        {R"("name": "Panel", "rect": {"margins": [1, 2]})", R"("rect.margins" at Win/Panel must be a list of four numbers)"},
        {R"("name": "Panel", "rect": "center")", R"("rect" at Win/Panel must be an object, found "center")"},
        {R"("name": "Panel", "kind": "text", "look": {"fontSize": "big"})", R"("look.fontSize" at Win/Panel must be a number from 0 to 2000)"},
        {R"("name": "Panel", "kind": "text", "look": {"fontSize": 1e12})", R"("look.fontSize" at Win/Panel must be a number from 0 to 2000, found 1000000000000.0)"},
        {R"("name": "Panel", "kind": "text", "look": {"outline": {"width": true}})", R"("look.outline.width" at Win/Panel must be a number from 0 to 1000)"},
        {R"("name": "Panel", "kind": "text", "look": {"shadow": 1})", R"("look.shadow" at Win/Panel must be true, false or an object, found 1)"},
        {R"("name": "Panel", "kind": "grid", "layout": {"count": 2.5})", R"("layout.count" at Win/Panel must be a whole number from 1 to 1000, found 2.5)"},
        {R"("name": "Panel", "kind": "vertical", "layout": {"spacing": [4, 4]})", R"("layout.spacing" at Win/Panel must be a number from)"},
        {R"("name": "Panel", "kind": "scroll", "scroll": {"inertia": 0})", R"("scroll.inertia" at Win/Panel must be true or false, found 0)"},
        {R"("name": "Panel", "canvas": {"size": [600]})", R"("canvas.size" at Win/Panel must be [x, y])"},
        {R"("name": "Panel", "component": ["A", 2])", R"("component" at Win/Panel must be a text or a list of texts)"},
        {R"("name": "Panel", "windowInfo": [])", R"("windowInfo" at Win/Panel must be an object, found [])"},
        {R"("name": "Panel", "children": {"name": "x"})", R"("children" at Win/Panel must be a list of nodes, found {"name":"x"})"},
        {R"("name": "Panel", "children": [3])", R"("children" at Win/Panel must be a list of nodes (objects), found 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Each case needs an empty log: the closing message checked below is the same for every
        // row, so one left from an earlier case would satisfy it.
        base::Log::Clear();
        // The faulty node follows a valid sibling, "Ok", so a null result shows that one bad field
        // discards the whole layout and not just its own node.
        const std::string text =
            std::string(R"({"name": "Win", "children": [ {"name": "Ok", "kind": "panel"}, {)") + c.node + "} ]}";
        EXPECT_EQ(LayoutLoader::Build(text, "Win_Typed.json"), nullptr);
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, std::string("Layout Win_Typed.json: ") + c.logged))
            << (base::Log::Lines().empty() ? "" : base::Log::Lines().front().text);
        // Every row holds a single mistake, so a count other than 1 would mean that the same field
        // was reported twice or that a default was itself rejected.
        EXPECT_TRUE(base::Log::Contains("Layout Win_Typed.json is not used: 1 wrongly typed field"));
    }
}

}  // namespace
