// The procedural scene art: every template the factory scene asks for resolves to a model
// with the child structure the scene code looks up, within its triangle budget, and the
// authored animations (packing arm, boxes, candy stretch) behave as the packing line and
// floor views expect.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/Paths.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/GameTest.h"
#include "ui/art/CommonArt.h"
#include "ui/art/FloorArt.h"
#include "ui/art/LayoutArt.h"
#include "ui/art/PackingArt.h"
#include "ui/art/ProductArt.h"
#include "ui/art/SceneArt.h"

namespace {

using engine::Node;
using L = LayoutArt;

// Registers the scene's templates before each test and gives the helpers the tests inspect them
// with. Most tests take a model from Build, own the tree through its unique_ptr, look nodes up by
// path and step the animators by hand with Advance, so no frame has to run. Physics and particles
// need the game loop: the chute test and the money burst use engine::Instantiate and RunFrames
// instead. Raw Node pointers taken from a built tree are valid only as long as the unique_ptr that
// owns it.
class ArtTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterSceneArt();
    }

    // Builds a new copy of the template on each call, owned by the caller. An unknown path records
    // a failure and returns an empty node called "missing", so the root is still there to use, but
    // Find on it has no children to return.
    static std::unique_ptr<Node> Build(const std::string& path) {
        const engine::Template* t = engine::Assets::LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return Node::CreateDetached("missing");
        return t->build();
    }

    // Adds up the full meshes of a node and its descendants; far cuts are not counted, and a mesh
    // used by two nodes counts twice. With activeOnly, a node that is switched off drops out
    // together with its whole subtree, and this applies to the node passed in as well.
    static size_t Triangles(const Node& n, bool activeOnly) {
        if (activeOnly && !n.activeSelf()) return 0;
        size_t total = 0;
        if (auto* mr = n.GetComponent<engine::MeshRenderer>(); mr && mr->mesh)
            total += mr->mesh->triangleCount();
        for (const auto& c : n.children()) total += Triangles(*c, activeOnly);
        return total;
    }

    // Matches direct children only, by substring and in child order: "level" finds level_1 to
    // level_5. The pointers are borrowed from the tree.
    static std::vector<Node*> ChildrenNamed(const Node& n, const std::string& part) {
        std::vector<Node*> out;
        for (const auto& c : n.children())
            if (c->name().find(part) != std::string::npos) out.push_back(c.get());
        return out;
    }
};

// A path without a slash comes back whole, because npos + 1 wraps round to 0. "Prefab/Box/box_3"
// gives "box_3".
std::string LastSegment(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Lists 196 paths: 120 products and items, 25 floors, 15 box parts, 3 particle effects, 3 bonuses,
// 25 buildings and 5 portals. A new template kind has to be added here to be covered by the build
// test.
std::vector<std::string> SceneTemplatePaths() {
    std::vector<std::string> paths;
    for (int t = 1; t <= 6; ++t)
        for (int i = 1; i <= 10; ++i) {
            paths.push_back("Prefab/Product/" + ProductArt::ProductName(t, i));
            paths.push_back("Prefab/Item/" + ProductArt::ItemName(t, i));
        }
    // Family 1 has twenty floor variants; families 2 to 6 have just the variant _1.
    for (int v = 1; v <= 20; ++v) paths.push_back("Prefab/Floor/Floor_Candy1_" + std::to_string(v));
    for (int k = 2; k <= 6; ++k)
        paths.push_back("Prefab/Floor/Floor_Candy" + std::to_string(k) + "_1");
    for (int b = 1; b <= 5; ++b)
        for (const char* p : {"box_", "gift_box_lid_", "flower_"})
            paths.push_back(std::string("Prefab/Box/") + p + std::to_string(b));
    for (const char* p : {"coinCount", "FxFly", "FX_money"})
        paths.push_back(std::string("Prefab/Particle/") + p);
    for (int k = 1; k <= 3; ++k) paths.push_back("Prefab/Bonus/Bonus_" + std::to_string(k));
    for (int w = 1; w <= 5; ++w)
        for (int f = 1; f <= 5; ++f)
            paths.push_back("Prefab/Factory/Factory_" + std::to_string(w) + "_" +
                            std::to_string(f));
    for (int w = 101; w <= 105; ++w) paths.push_back("Prefab/Portal/Portal_" + std::to_string(w));
    return paths;
}

// A renderer counts only if its mesh has at least one triangle, so an empty mesh does not pass for
// a visible model. A particle system is enough by itself, as it has no mesh to count before it
// runs.
bool Draws(const Node& n) {
    std::vector<engine::MeshRenderer*> mrs;
    n.GetComponentsInChildren<engine::MeshRenderer>(mrs, false);
    for (auto* mr : mrs)
        if (mr->mesh && mr->mesh->triangleCount() > 0) return true;
    return n.GetComponentInChildren<engine::ParticleSystem>() != nullptr;
}

TEST_F(ArtTest, EveryTemplateTheSceneAsksForBuildsANamedVisibleModel) {
    for (const std::string& path : SceneTemplatePaths()) {
        auto root = Build(path);
        EXPECT_EQ(root->name(), LastSegment(path)) << path;
        if (LastSegment(path) == "FxFly") continue;  // a UI image, checked below
        EXPECT_TRUE(Draws(*root)) << path << " draws nothing";
    }
}

// Registers the art a second time against two small tables in a temporary folder. Gingerbread and
// 107 lie outside the numbered names of SceneTemplatePaths, so finding them shows that the names
// were read from the tables.
TEST_F(ArtTest, BuildingAndPortalNamesComeFromTheMapAndWorldTables) {
    // Kept so that the assets folder can be put back; it is a global setting which other code
    // reads too.
    const std::string before = base::Paths::AssetsDir();
    const auto dir = std::filesystem::temp_directory_path() / "brightmill_art_tables";
    std::filesystem::create_directories(dir / "refdata");
    // A title line, a header row and then the data, separated by tabs. The stream is a temporary,
    // so the file is flushed and closed at the end of this statement, before RegisterSceneArt
    // reads it.
    std::ofstream(dir / "refdata/map.txt")
        << "Buildings\nIndex\tMapName\tFloorTypeID\n1\tFactory_1_1\t1\n"
           "2\tFactory_Gingerbread\t1\n";
    std::ofstream(dir / "refdata/world.txt") << "Worlds\nIndex\tMapName\tStartFactory\tEndFactory\n"
                                                "101\tA\t1\t1\n107\tB\t2\t2\n";
    base::Paths::SetAssetsDir(dir.string());
    RegisterSceneArt();
    // Restored before the checks, so that a failing check cannot leave the setting on the
    // temporary folder. The builds below run after the folder is deleted, so a registered template
    // must not need its table again.
    base::Paths::SetAssetsDir(before);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(Build("Prefab/Factory/Factory_Gingerbread")->name(), "Factory_Gingerbread");
    EXPECT_EQ(Build("Prefab/Portal/Portal_107")->name(), "Portal_107");
    // The fallback building is there whatever the table says.
    EXPECT_TRUE(engine::Assets::HasTemplate("Prefab/Factory/Factory_1_1"));
}

TEST_F(ArtTest, TheShippedTablesNamesAllResolve) {
    // Whatever the content tables name must have a model (skipped until they ship).
    const std::string map = engine::Assets::ResolveFile("refdata/map");
    if (map.empty()) GTEST_SKIP() << "no refdata/map in the assets";
    std::ifstream in(map);
    std::string line;
    int row = 0, col = -1;
    while (std::getline(in, line)) {
        // A file with CRLF line ends leaves a '\r' on the last cell, which would spoil a match on
        // "MapName" or on a template name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        size_t p = 0;
        // Splits at tabs and keeps empty cells, so that column numbers stay aligned. "1\tA" has
        // length 3: p goes 0, 2, 4 and yields "1" and "A". Using <= instead of < keeps the empty
        // cell after a trailing tab, and an empty line yields one empty cell.
        while (p <= line.size()) {
            const size_t q = std::min(line.find('\t', p), line.size());
            cells.push_back(line.substr(p, q - p));
            p = q + 1;
        }
        // The first line is a title, so the column names stand in the second. Each line read
        // counts as a row, blank ones included.
        if (++row == 2)
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "MapName") col = static_cast<int>(i);
        // Rows that are too short or have no name are passed over. While col is still -1 nothing
        // is looked up.
        if (row > 2 && col >= 0 && col < static_cast<int>(cells.size()) && !cells[col].empty()) {
            EXPECT_TRUE(engine::Assets::HasTemplate("Prefab/Factory/" + cells[col])) << cells[col];
        }
    }
    // Without this check a renamed column would let the test pass with no name looked up at all.
    EXPECT_GE(col, 0) << "map table without a MapName column";
}

// The colour a mesh shows overall: vertex colours weighted by the area of their triangles.
glm::vec3 MeanColor(const engine::Mesh& m) {
    // Red sits in the lowest byte and alpha is ignored: 0xFF0080FF becomes (1, 0.5, 0), roughly.
    auto rgb = [](uint32_t c) {
        return glm::vec3(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff) / 255.0f;
    };
    glm::vec3 sum(0);
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        // The length of the cross product is twice the triangle's area. The factor 2 is in both
        // sum and area, so it cancels in the division. Degenerate triangles weigh nothing.
        const float w = glm::length(glm::cross(b.position - a.position, c.position - a.position));
        sum += w * (rgb(a.color) + rgb(b.color) + rgb(c.color)) / 3.0f;
        area += w;
    }
    // Needs at least one triangle with an area above zero, otherwise this divides by zero.
    return sum / area;
}

TEST_F(ArtTest, ProductsAreLightDistinctAndReadyForPhysics) {
    // Bounds size and triangle count of each family's first flavour, compared pairwise once all
    // families are built.
    std::vector<std::pair<glm::vec3, size_t>> familyShape;
    for (int t = 1; t <= 6; ++t) {
        // Both lists are indexed by flavour - 1 and start afresh for each family, so colours are
        // compared within a family only.
        std::vector<glm::vec3> colours, farColours;
        for (int i = 1; i <= 10; ++i) {
            auto p = Build("Prefab/Product/" + ProductArt::ProductName(t, i));
            auto* mr = p->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            const engine::Mesh& mesh = *mr->mesh;
            EXPECT_LE(mesh.triangleCount(), 600u) << p->name();
            auto* box = p->GetComponent<engine::BoxCollider>();
            auto* body = p->GetComponent<engine::Rigidbody>();
            ASSERT_TRUE(box && body) << p->name();
            // Sweets start out kinematic, so physics does not move them until someone releases
            // them, as the chute test does with SetIsKinematic(false).
            EXPECT_TRUE(body->isKinematic());
            // The collider has to fit the full mesh, not the far cut, whose bounds may differ by
            // up to 0.1.
            EXPECT_LT(glm::distance(box->size(), mesh.bounds().size()), 1e-4f) << p->name();
            EXPECT_LT(glm::distance(box->center(), mesh.bounds().center()), 1e-4f) << p->name();
            EXPECT_LT(glm::length(mesh.bounds().size()), 1.8f)
                << p->name() << " too big for a box slot";
            // The far cut the scene draws: the same sweet, its outline and colour, in at
            // most 60 % of the triangles (and at most 150).
            ASSERT_NE(mr->farMesh, nullptr) << p->name();
            const engine::Mesh& far = *mr->farMesh;
            EXPECT_GT(mr->farBelow, 0.0f);
            // The 60 % limit in whole numbers, free of rounding: a mesh of 200 triangles allows
            // 120. From 250 triangles upwards the limit of 150 below is the tighter one.
            EXPECT_LE(far.triangleCount() * 10, mesh.triangleCount() * 6) << p->name();
            EXPECT_LE(far.triangleCount(), 150u) << p->name();
            EXPECT_LT(glm::distance(far.bounds().size(), mesh.bounds().size()), 0.1f) << p->name();
            farColours.push_back(MeanColor(far));
            for (const glm::vec3& c : colours)
                EXPECT_GT(glm::distance(c, MeanColor(mesh)), 0.04f)
                    << p->name() << " looks like flavour " << (&c - colours.data()) + 1;
            // Added after the comparison above, so that a sweet is compared with the earlier
            // flavours and not with itself, where the distance would be 0.
            colours.push_back(MeanColor(mesh));
            if (i == 1) familyShape.push_back({mesh.bounds().size(), mesh.triangleCount()});
        }
        // A far sweet keeps its flavour: its colour is nearest to its own full cut's.
        for (size_t f = 0; f < farColours.size(); ++f)
            for (size_t other = 0; other < colours.size(); ++other)
                EXPECT_LE(glm::distance(farColours[f], colours[f]),
                          glm::distance(farColours[f], colours[other]))
                    << "far Candy" << t << "_" << f + 1 << " looks like flavour " << other + 1;
    }
    // Each family its own shape: no two share both outline and build.
    for (size_t a = 0; a < familyShape.size(); ++a)
        for (size_t b = a + 1; b < familyShape.size(); ++b)
            EXPECT_TRUE(glm::distance(familyShape[a].first, familyShape[b].first) > 0.05f ||
                        familyShape[a].second != familyShape[b].second)
                << "families " << a + 1 << " and " << b + 1;
}

TEST_F(ArtTest, CandyItemsStretchAlongTheirBoneChain) {
    for (int t = 1; t <= 6; ++t)
        for (int i = 1; i <= 10; ++i) {
            auto item = Build("Prefab/Item/" + ProductArt::ItemName(t, i));
            ASSERT_GT(item->childCount(), 0u);
            Node* model = item->GetChild(0);
            auto* anim = model->GetComponent<engine::AnimatorController>();
            ASSERT_NE(anim, nullptr) << item->name();
            // A length above zero also shows that the clip exists under this name.
            const float len = anim->GetClipLength("CandyBoneScale");
            ASSERT_GT(len, 0.0f) << item->name();
            // The whole chain has to keep these names and this nesting, because the bone is looked
            // up by its full path.
            Node* bone = model->Find("Bone006/Bone007/Bone008/Bone009/Bone010");
            ASSERT_NE(bone, nullptr) << item->name();
            ASSERT_GT(Triangles(*bone, true), 0u) << "nothing hangs on the stretch bone";
            // Puts the animator back at its start, so the scale of 1 checked next is the pose
            // before any time has passed.
            anim->Rebind();
            EXPECT_NEAR(bone->localScale().x, 1.0f, 1e-4f);
            anim->Advance(len * 0.5f);
            EXPECT_GT(bone->localScale().x, 1.05f);
            // This makes 1.5 clip lengths in all. A looping clip would be halfway through again
            // here; the full 1.6 shows that the stretch holds its last pose.
            anim->Advance(len);
            EXPECT_NEAR(bone->localScale().x, 1.6f, 1e-4f) << item->name();
            EXPECT_NEAR(bone->localScale().y, 1.0f, 1e-4f);
            // The rope grows towards the knife (+x), from the bone.
            const engine::Mesh& rope =
                *bone->GetChild(0)->GetComponent<engine::MeshRenderer>()->mesh;
            EXPECT_GT(rope.bounds().min.x, -0.1f) << item->name();
            EXPECT_NEAR(rope.bounds().max.x, ProductArt::kRopeLength, 0.12f) << item->name();
        }
}

TEST_F(ArtTest, FloorsCarryTheAnchorsAndOneMachinePerStarStep) {
    std::vector<std::string> names;
    for (int v = 1; v <= 20; ++v) names.push_back("Floor_Candy1_" + std::to_string(v));
    for (int k = 2; k <= 6; ++k) names.push_back("Floor_Candy" + std::to_string(k) + "_1");
    for (const std::string& name : names) {
        auto floor = Build("Prefab/Floor/" + name);
        for (const char* path : {"FloorBase/productLineUI", "FloorBase/coinCount/Text",
                                 "FloorBase/ItemPoint/model", "FloorBase/ProducePoint"})
            EXPECT_NE(floor->Find(path), nullptr) << name << " lacks " << path;
        EXPECT_FALSE(floor->Find("FloorBase/coinCount")->activeSelf())
            << "the earn marker starts hidden";
        Node* road = floor->Find("Road");
        ASSERT_NE(road, nullptr);
        const auto steps = ChildrenNamed(*road, "level");
        ASSERT_EQ(steps.size(), 5u) << name;
        for (int s = 1; s <= 5; ++s) {
            Node* level = steps[s - 1];
            EXPECT_EQ(level->name(), "level_" + std::to_string(s));
            // Only the first step is on in a fresh floor. The check still holds on later turns of
            // the loop because it comes before this level is switched on, and the code below
            // switches on no level ahead of its turn.
            EXPECT_EQ(level->activeSelf(), s == 1);
            ASSERT_GT(level->childCount(), 0u);
            ASSERT_GT(level->GetChild(0)->childCount(), 0u);
            // The knife is reached by position, through the first child of the level's first
            // child, so the order of the children matters as well as the name.
            Node* knife = level->GetChild(0)->GetChild(0)->Find("knife");
            ASSERT_NE(knife, nullptr) << name << " step " << s;
            const auto blades = ChildrenNamed(*knife, "knife");
            ASSERT_EQ(blades.size(), 7u);
            // The first `step` blades are out, evenly spread round the wheel.
            for (int b = 0; b < 7; ++b) {
                EXPECT_EQ(blades[b]->activeSelf(), b < s)
                    << name << " step " << s << " blade " << b;
                // Blades that are switched off may stand at any angle.
                if (b >= s) continue;
                // Step 4 wants its four blades at 0, 90, 180 and 270 degrees; step 1 has a single
                // blade at 0.
                const float want = std::fmod(360.0f / static_cast<float>(s) * b, 360.0f);
                const float got = blades[b]->localEulerAngles().z;
                // remainder brings the difference into -180 to 180, so an angle read back as
                // 359.99 counts as 0.01 away from 0 and not as a full turn.
                EXPECT_NEAR(std::remainder(got - want, 360.0f), 0.0f, 0.05f);
            }
            // The step's look within the floor budget: slab, dressing, rug and this machine.
            level->SetActive(true);
            // The other machines must be off before the count, as Triangles would add each active
            // one. Within this machine the blades still switched off stay out of the sum too.
            for (Node* other : steps)
                if (other != level) other->SetActive(false);
            EXPECT_LE(Triangles(*floor, true), 5000u) << name << " at step " << s;
        }
    }
}

// Checks the geometry alone, with no simulation: where each slot's arc ends relative to the
// chute's walls and surface, and whether the end of the ramp leads into the trigger. The next test
// runs the same route through physics.
TEST_F(ArtTest, ProductArcsLandOnTheChuteAndTheRampFeedsTheCatchVolume) {
    auto factory = Build("Prefab/Factory/Factory_1_1");
    auto floor = Build("Prefab/Floor/Floor_Candy1_1");
    const glm::vec3 produce = floor->Find("FloorBase/ProducePoint")->localPosition();
    Node* chute = factory->Find("Colliders/Chute");
    Node* wallIn = factory->Find("Colliders/ChuteWallIn");
    Node* wallOut = factory->Find("Colliders/ChuteWallOut");
    ASSERT_TRUE(chute && wallIn && wallOut);
    auto* surface = chute->GetComponent<engine::BoxCollider>();
    // The walls' faces towards each other are the centre plus or minus half the collider's width.
    // This holds for walls that are not turned or scaled along x.
    const float innerFace =
        wallIn->position().x + wallIn->GetComponent<engine::BoxCollider>()->size().x / 2;
    const float outerFace =
        wallOut->position().x - wallOut->GetComponent<engine::BoxCollider>()->size().x / 2;
    const float halfProduct = 0.45f;
    for (int slot = 1; slot <= 10; ++slot) {
        // The same offset from the produce point as in the physics test below; change both
        // together.
        const glm::vec3 end = produce + glm::vec3(5.5f, -1.0f, L::SlotZ(slot));
        EXPECT_GT(end.x - halfProduct, innerFace) << "slot " << slot;
        EXPECT_LT(end.x + halfProduct, outerFace) << "slot " << slot;
        // In the chute's own space the slope disappears, so the height above the surface is a
        // plain difference in y.
        const glm::vec3 local = chute->InverseTransformPoint(end);
        const float top = surface->center().y + surface->size().y / 2;
        // The centre must be more than 0.45 above the surface, half a product, and the check after
        // it limits the drop to 1.5.
        EXPECT_GT(local.y - top, halfProduct)
            << "slot " << slot << ": the arc ends inside the chute";
        EXPECT_LT(local.y - top, 1.5f) << "slot " << slot << ": a long drop onto the chute";
        EXPECT_LT(std::abs(local.z - surface->center().z), surface->size().z / 2)
            << "slot " << slot;
    }
    // Past the ramp's end a sweet is at once inside the catch volume, over the waiting box.
    Node* recycle = factory->Find("Colliders/Recycle");
    auto* volume = recycle->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    // The catch volume has to be a trigger, so that sweets enter it without bouncing off, while
    // the chute has to be solid, so that they slide on it.
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_FALSE(surface->isTrigger());
    // Tests a world point against the box in the volume's own space, which also works if the
    // volume is turned. A point exactly on a face counts as outside.
    auto inside = [&](const glm::vec3& world) {
        const glm::vec3 p = recycle->InverseTransformPoint(world) - volume->center();
        return glm::all(glm::lessThan(glm::abs(p), volume->size() * 0.5f));
    };
    // Half a product above the ramp's lower edge and 0.3 beyond it, as sweets travel towards -z.
    EXPECT_TRUE(inside({L::kChuteX, L::kRampEndY + halfProduct, L::kRampEndZ - 0.3f}));
    const glm::vec3 box = factory->Find("CurBoxPoint")->position();
    // The point at the top of the waiting box, one box height above where the box stands.
    EXPECT_TRUE(inside({box.x, box.y + L::kBoxHeight, box.z}));
}

// Drives a sweet down the chute the way the chute's view does: x and y velocity kept, a
// steady pull along -z.
class SlideDown : public engine::Behaviour {
  public:
    float speed = 8;
    // Starts far above any real height, so the first physics step replaces it. The test reads it
    // afterwards to see whether the sweet dropped through the chute.
    float lowest = 1e9f;

  protected:
    // Replaces only the z velocity in each physics step, so falling and contact with the chute
    // still decide x and y. The node must have a Rigidbody, since the pointer is used unchecked.
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        const glm::vec3 v = body->velocity();
        body->SetVelocity({v.x, v.y, -speed});
        lowest = std::min(lowest, node()->position().y);
    }
};

// Throws one sweet at a time from the first, a middle and the last slot, and waits for the catch
// volume to report it. The factory and the sweets are instantiated rather than built, because
// physics has to act on them while frames run.
TEST_F(ArtTest, SweetsThrownOntoTheChuteSlideIntoTheCatchVolume) {
    engine::Physics::Init();
    Node* factory =
        engine::Instantiate(*engine::Assets::LoadTemplate("Prefab/Factory/Factory_1_1"));
    // Built only to read its produce point; this detached floor takes no part in the simulation.
    auto floor = Build("Prefab/Floor/Floor_Candy1_1");
    const glm::vec3 produce = floor->Find("FloorBase/ProducePoint")->localPosition();
    Node* caught = nullptr;
    // The callback holds a reference to the local variable caught, so it must not fire after this
    // test has returned.
    factory->Find("Colliders/Recycle")->GetComponent<engine::BoxCollider>()->onTriggerEnter =
        [&](Node* other) {
            // Keeps the first node to enter; the loop clears it before each throw.
            if (!caught) caught = other;
        };
    for (int slot : {1, 6, 10}) {
        caught = nullptr;
        Node* sweet = engine::Instantiate(*engine::Assets::LoadTemplate("Prefab/Product/Candy2_3"));
        sweet->SetPosition(produce + glm::vec3(5.5f, -1.0f, L::SlotZ(slot)));
        auto* body = sweet->GetComponent<engine::Rigidbody>();
        body->SetIsKinematic(false);
        body->SetVelocity({4.0f, -6.0f, 0});  // the end of the arc: across and down
        auto* slide = sweet->AddComponent<SlideDown>();
        // Gives up after 1200 frames, so a sweet that gets stuck fails the test instead of hanging
        // it.
        for (int i = 0; i < 60 * 20 && !caught; ++i) RunFrames(1);
        EXPECT_EQ(caught, sweet) << "slot " << slot << ": stuck at " << sweet->position().z;
        // Being caught is not enough: a sweet that sank through the chute might still touch the
        // volume, but its lowest point would lie more than 0.2 below the ramp's end.
        EXPECT_GT(slide->lowest, L::kRampEndY - 0.2f)
            << "slot " << slot << ": fell through the chute";
        // Neither sweet nor slide may be used after this. The frame that follows lets the removal
        // go through before the next throw.
        Node::Destroy(sweet);
        RunFrames(1);
    }
}

TEST_F(ArtTest, FactoryHasTheChildrenTheViewLooksUp) {
    auto factory = Build("Prefab/Factory/Factory_3_2");
    for (const char* path : {"FactoryUI", "Floors", "Colliders/Recycle", "CurBoxPoint", "Pack",
                             "Pack/robotHand/robotHand_1", "Pack/StartPoint", "Pack/TargetPoint",
                             "Pack/track_Long", "Env"})
        EXPECT_NE(factory->Find(path), nullptr) << path;
    const auto tracks = ChildrenNamed(*factory->Find("Env"), "track_Long");
    // An Env without belts would skip the loop below and pass unnoticed.
    ASSERT_GE(tracks.size(), 1u);
    for (Node* t : tracks) {
        auto* anim = t->GetComponent<engine::AnimatorController>();
        ASSERT_NE(anim, nullptr) << t->name();
        EXPECT_TRUE(anim->enabled());
        // A belt loops: its slats never stop.
        ASSERT_FALSE(anim->animationClips().empty());
        EXPECT_TRUE(anim->animationClips()[0]->loop());
    }
    // The outgoing belt must have its animator, but switched off, unlike the belts under Env,
    // which run from the start.
    auto* outgoing = factory->Find("Pack/track_Long")->GetComponent<engine::AnimatorController>();
    ASSERT_NE(outgoing, nullptr);
    EXPECT_FALSE(outgoing->enabled()) << "the outgoing belt only runs while the boxes move";
}

// Runs the arm's packing cycle at the packing line's speed and records each event with the
// carry point's world position at that moment.
struct ArmEvent {
    // The event's integer parameter, 0 to 5. Even numbers are taken at a pick-up spot, odd ones
    // where the part is laid down.
    int state;
    // Seconds since the Pack trigger, in steps of 1/60.
    float time;
    glm::vec3 carry;
};

TEST_F(ArtTest, RobotArmPacksWithSixEventsInOrderAtTheRightSpots) {
    auto factory = Build("Prefab/Factory/Factory_1_1");
    Node* arm = factory->Find("Pack/robotHand/robotHand_1");
    ASSERT_NE(arm, nullptr);
    Node* carry = arm->Find(PackingArt::kCarryPath);
    ASSERT_NE(carry, nullptr);
    auto* anim = arm->GetComponent<engine::AnimatorController>();
    ASSERT_NE(anim, nullptr);
    // Doubles the playback, so the times measured below are those of the packing line and not the
    // lengths of the clips.
    anim->SetSpeed(2);
    std::vector<ArmEvent> events;
    float now = 0;
    // The carry point is read inside the callback, because by the time the loop looks at the
    // events the arm has moved on. The listener refers to locals of this test.
    anim->SetEventListener([&](const engine::AnimationEvent& e) {
        if (e.function == "AnimatorState")
            events.push_back({e.intParameter, now, carry->position()});
    });
    for (int i = 0; i < 60; ++i) anim->Advance(1.0f / 60);  // idling: nothing fires
    EXPECT_TRUE(events.empty());
    anim->SetTrigger("Pack");
    now = 0;
    // Both conditions are needed: Idle alone could be the state from before the trigger took
    // effect, and six events alone would leave the arm still on its way back. The limit of 300
    // steps is 5 seconds.
    for (int i = 0; i < 300 && !(events.size() == 6 && anim->IsInState("Idle")); ++i) {
        // Moved on before Advance, so an event is stamped with the end of the step in which it
        // fires.
        now += 1.0f / 60;
        anim->Advance(1.0f / 60);
    }
    ASSERT_EQ(events.size(), 6u);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(events[s].state, s);
        if (s > 0) {
            // Strictly later, so two events may not fire within the same step.
            EXPECT_GT(events[s].time, events[s - 1].time);
        }
    }
    // The whole cycle is shorter than the quickest box fill (5 s): a full box never waits.
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_LT(now, 5.0f);
    // The lid and the flower slide to the target point for 1 s before the arm picks them up.
    EXPECT_GE(events[2].time - events[0].time, 1.05f);
    EXPECT_GE(events[4].time - events[2].time, 1.05f);

    const float H = L::kBoxHeight, lid = L::kLidHeight, flower = L::kFlowerHeight;
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 box = factory->Find("CurBoxPoint")->position();
    const glm::vec3 target = factory->Find("Pack/TargetPoint")->position();
    const glm::vec3 line = L::kLayDownPoint;
    // The carry point is at the top of what the arm holds, so heights add up as the parcel grows:
    // the box is laid down at H, the lid at H + lid and the flower at H + lid + flower.
    const glm::vec3 want[6] = {box + up * H,         line + up * H,
                               target + up * lid,    line + up * (H + lid),
                               target + up * flower, line + up * (H + lid + flower)};
    for (int s = 0; s < 6; ++s)
        EXPECT_LT(glm::distance(events[s].carry, want[s]), 0.06f)
            << "event " << s << " at " << events[s].carry.x << "," << events[s].carry.y << ","
            << events[s].carry.z;

    // Packed boxes step along the robot's parent's +x: every place they wait is on the belt.
    Node* hand = factory->Find("Pack/robotHand");
    Node* belt = factory->Find("Pack/track_Long");
    // Steps are taken in the hand's space and then converted to the belt's, because the two may be
    // turned differently.
    const glm::vec3 laid = hand->InverseTransformPoint(line);
    for (int k = 0; k <= 3; ++k) {
        const glm::vec3 onBelt = belt->InverseTransformPoint(
            hand->TransformPoint(laid + glm::vec3(L::kBoxStep * k, 0, 0)));
        // In the belt's space x runs across it, y is the height above it and z runs along it. The
        // spots checked are the lay-down point and the next three steps.
        EXPECT_LT(std::abs(onBelt.x), 0.5f) << "box " << k << " off the belt";
        EXPECT_NEAR(onBelt.y, 0.0f, 0.05f);
        EXPECT_GT(onBelt.z, 1.0f);
    }
}

TEST_F(ArtTest, BoxesOpenFillPackAndShareTheirLidsAndFlowers) {
    for (int id = 1; id <= 5; ++id) {
        auto box = Build("Prefab/Box/box_" + std::to_string(id));
        Node* lid = box->Find("gift_box_lid");
        Node* flower = box->Find("flower");
        Node* points = box->Find("CandyPoints");
        ASSERT_TRUE(lid && flower && points) << id;
        ASSERT_GE(points->childCount(), 4u);
        // The number of candy points has to agree with SlotCount, and the check above asks for at
        // least four.
        EXPECT_EQ(static_cast<int>(points->childCount()), PackingArt::SlotCount(id));
        const engine::Bounds body =
            box->Find("Body")->GetComponent<engine::MeshRenderer>()->mesh->bounds();
        for (const auto& p : points->children()) {
            const glm::vec3 q = p->localPosition();
            // Keeps sweets 0.2 clear of the sides: with a half width of 1.0 a point may lie up to
            // 0.8 from the middle. Using max for both sides relies on a body centred on its
            // origin.
            EXPECT_LT(std::abs(q.x), body.max.x - 0.2f) << "box " << id;
            EXPECT_LT(std::abs(q.z), body.max.z - 0.2f) << "box " << id;
            EXPECT_GT(q.y, 0.2f);
            EXPECT_LT(q.y, L::kBoxHeight);
        }
        auto* anim = box->GetComponent<engine::AnimatorController>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->HasParameter("Pack"));
        EXPECT_TRUE(anim->HasParameter("IsPack"));
        // Walks through the states in order: Open after 0.1 s, Pack soon after the trigger, and
        // Packed one second later, so packing may take little more than a second.
        anim->Rebind();
        anim->Advance(0.1f);
        EXPECT_TRUE(anim->IsInState("Open"));
        anim->SetTrigger("Pack");
        anim->Advance(0.05f);
        EXPECT_TRUE(anim->IsInState("Pack"));
        anim->Advance(1.0f);
        EXPECT_TRUE(anim->IsInState("Packed"));
        EXPECT_NEAR(lid->localPosition().y, L::kBoxHeight, 1e-3f) << "the lid settles on the box";
        // A box shown again after a factory switch gets IsPack and looks packed at once.
        anim->Rebind();
        // Set before the first Advance after Rebind, so that the box goes to Packed within 0.05 s
        // and the Pack trigger is not needed.
        anim->SetBool("IsPack", true);
        anim->Advance(0.05f);
        EXPECT_TRUE(anim->IsInState("Packed"));

        auto looseLid = Build("Prefab/Box/gift_box_lid_" + std::to_string(id));
        auto looseFlower = Build("Prefab/Box/flower_" + std::to_string(id));
        // Compares pointers: the loose lid and flower must be the very same meshes as those in the
        // box, not just lookalikes.
        EXPECT_EQ(looseLid->GetComponent<engine::MeshRenderer>()->mesh,
                  lid->GetComponent<engine::MeshRenderer>()->mesh);
        EXPECT_EQ(looseFlower->GetComponent<engine::MeshRenderer>()->mesh,
                  flower->GetComponent<engine::MeshRenderer>()->mesh);
    }
}

TEST_F(ArtTest, EffectsAndFlyingRewardsHaveTheirParts) {
    auto pop = Build("Prefab/Particle/coinCount");
    EXPECT_NE(pop->GetComponent<engine::AnimatorController>(), nullptr);
    EXPECT_NE(pop->Find("Text"), nullptr);

    auto fly = Build("Prefab/Particle/FxFly");
    EXPECT_EQ(fly->layer(), engine::Layers::UI);
    // A flying reward is laid out as UI, so it needs a rect as well as the UI layer.
    EXPECT_NE(fly->rect(), nullptr);
    Node* icon = fly->Find("imgIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetComponent<engine::UIImage>(), nullptr);

    // The pool switches a burst on, then places it: it must burst where it was placed.
    Node* burst = engine::Instantiate(*engine::Assets::LoadTemplate("Prefab/Particle/FX_money"));
    auto* ps = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->loop) << "a burst returns to the pool after a second";
    const glm::vec3 spot{7, 2, -9};
    // Placed before any frame runs, which is the order the pool uses as well.
    burst->SetPosition(spot);
    RunFrames(2);
    ASSERT_FALSE(ps->particles().empty());
    for (const auto& p : ps->particles()) EXPECT_LT(glm::distance(p.position, spot), 1.0f);
    // Recycled and taken out again somewhere else: the next burst starts there.
    burst->SetActive(false);
    burst->SetActive(true);
    // The new spot is about 23 units from the first, so particles left over from the earlier burst
    // would fail the distance check too.
    burst->SetPosition(-spot);
    RunFrames(1);
    ASSERT_FALSE(ps->particles().empty());
    for (const auto& p : ps->particles()) EXPECT_LT(glm::distance(p.position, -spot), 1.0f);

    // A set drops duplicates, so a size of 3 means that each bonus has a prize mesh of its own.
    // The pointers are only compared, never followed, as each bonus tree is gone at the end of its
    // turn.
    std::set<const engine::Mesh*> prizes;
    for (int k = 1; k <= 3; ++k) {
        auto bonus = Build("Prefab/Bonus/Bonus_" + std::to_string(k));
        Node* prize = bonus->Find("Balloon/Prize");
        ASSERT_NE(prize, nullptr);
        prizes.insert(prize->GetComponent<engine::MeshRenderer>()->mesh.get());
    }
    EXPECT_EQ(prizes.size(), 3u);
}

TEST_F(ArtTest, PortalsBringTheirOwnCameraAwayFromTheFactories) {
    for (int w = 101; w <= 105; ++w) {
        auto portal = Build("Prefab/Portal/Portal_" + std::to_string(w));
        auto* cam = portal->GetComponentInChildren<engine::Camera>(true);
        ASSERT_NE(cam, nullptr) << w;
        EXPECT_LT(cam->node()->position().y, -100.0f) << "the factories would be in view";
        Node* ring = portal->Find("Stage/Ring");
        ASSERT_NE(ring, nullptr);
        const glm::vec3 v = cam->WorldToViewportPoint(ring->position());
        // A point behind the camera could still project into the ranges below, so the depth is
        // checked as well.
        EXPECT_GT(v.z, 0.0f);
        EXPECT_GT(v.x, 0.3f);
        EXPECT_LT(v.x, 0.7f);
        EXPECT_GT(v.y, 0.35f) << "the ring hides behind the new-world window";
    }
}

TEST_F(ArtTest, CopiesShareTheirMeshes) {
    auto a = Build("Prefab/Factory/Factory_1_1");
    auto fa = Build("Prefab/Floor/Floor_Candy1_4");
    // Taken after the first copies, which may fill the cache; the second pair must not add
    // anything to it.
    const size_t meshes = CommonArt::CachedMeshCount();
    auto b = Build("Prefab/Factory/Factory_1_1");
    auto fb = Build("Prefab/Floor/Floor_Candy1_4");
    EXPECT_EQ(CommonArt::CachedMeshCount(), meshes);
    // The steady count alone would miss a mesh made outside the cache, so the pointers of both
    // copies are compared too.
    EXPECT_EQ(a->Find("Env/Shell")->GetComponent<engine::MeshRenderer>()->mesh,
              b->Find("Env/Shell")->GetComponent<engine::MeshRenderer>()->mesh);
    EXPECT_EQ(fa->Find("Road/level_3/Machine")->GetComponent<engine::MeshRenderer>()->mesh,
              fb->Find("Road/level_3/Machine")->GetComponent<engine::MeshRenderer>()->mesh);
}

}  // namespace
