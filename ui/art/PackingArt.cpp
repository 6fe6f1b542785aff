/*
 * Builds the gift-packing scene in code: boxes with lids and flowers, the robot arm that packs
 * them, its two belts and the yard props. One table of looks drives both the meshes and the
 * product slots, and one set of arm stops drives both the arm's animation and the carry points
 * given to callers, so each pair stays in step. Clips find their nodes by name path, so a renamed
 * node must be renamed in its clips too. Register offers the box, lid and flower builders as
 * templates, while AddPackingLine and AddYardDressing add nodes straight under the parent they are
 * given.
 */
#include "ui/art/PackingArt.h"

#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ConveyorArt.h"
#include "ui/art/LayoutArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;
using L = LayoutArt;

namespace {

// Set on the slot nodes rather than on the products, so whatever is parented to a slot shrinks by
// inheritance.
constexpr float kSlotScale = 0.8f;

// Boxes are square or round so that the quarter turns of the arm never show.
enum class Shape { Square, Round };
// Check shape before using size: 2.6 on a square box is the full width, while 1.3 on a round one
// is only half of it.
struct BoxLook {
    Shape shape;
    float size;  // square: width; round: radius
    // Zero on square boxes, since only the round branches read it. Both 8 and 20 divide by four,
    // so a quarter turn puts facets exactly onto facets.
    int sides;   // round: lathe segments (8 = octagonal tin)
    glm::vec4 body, ribbon, petals;
};
// Box ids count from 1. An id outside the range is clamped instead of failing: 0 gives the first
// look and a too large id the last.
const BoxLook& Look(int id) {
    // Row order is the box id, and Slots also tests ids 2 and 4 directly, so reordering rows means
    // changing it as well. If kBoxes grows without a new row, the extra entry is zero-filled: a
    // square box of size 0.
    static const BoxLook looks[PackingArt::kBoxes] = {
        {Shape::Square, 2.0f, 0, Palette::Pink, Palette::Mint, Palette::Lemon},
        {Shape::Round, 1.1f, 20, Palette::Sky, Palette::Pink, Palette::Cream},
        {Shape::Square, 2.6f, 0, Palette::Lavender, Palette::Lemon, Palette::Pink},
        {Shape::Round, 1.3f, 8, Palette::Mint, Rgb(0xFF8FA8), Palette::Lavender},
        {Shape::Round, 1.25f, 20, Palette::Lemon, Palette::Lavender, Palette::Sky},
    };
    return looks[std::clamp(id, 1, PackingArt::kBoxes) - 1];
}

// Product slots (x, z) inside a box, at mid height.
std::vector<glm::vec2> Slots(int id) {
    // The order of this list matters, because Box numbers its Point_ nodes by it.
    const BoxLook& k = Look(id);
    std::vector<glm::vec2> out;
    if (k.shape == Shape::Square) {
        // Small squares get a 2 by 2 grid, larger ones 3 by 3. Width 2.0 gives a step of (2.0 -
        // 0.45) / 2 = 0.775 and so slots at -0.3875 and +0.3875; width 2.6 gives nine slots about
        // 0.717 apart.
        const int n = k.size < 2.3f ? 2 : 3;
        // The 0.45 covers both walls (2 x 0.14) and leaves 0.17 of air, so the outer products
        // don't cut into the sides.
        const float step = (k.size - 0.45f) / n;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                out.push_back({(i - (n - 1) * 0.5f) * step, (j - (n - 1) * 0.5f) * step});
        return out;
    }
    // Round boxes hold a ring plus one in the middle, except box 2, which is too narrow and leaves
    // the centre empty. That makes 6 slots for box 2, 1 + 7 = 8 for box 4 and 1 + 6 = 7 for box 5.
    const int ring = id == 2 ? 6 : (id == 4 ? 7 : 6);
    if (id != 2) out.push_back({0, 0});
    const float r = id == 2 ? k.size * 0.55f : k.size * 0.62f;
    for (int i = 0; i < ring; ++i) {
        // The ring starts half a step round: with six slots the first sits at 30 degrees, the next
        // at 90.
        const float a = 2 * kPi * i / ring + kPi / ring;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// The box is hollow, open at the top and stands on y = 0. The base must stay at zero, because the
// packing squash scales this part about its origin and would otherwise lift it off the belt.
void BodyMesh(MeshBuilder& b, int id) {
    const BoxLook& k = Look(id);
    const float H = L::kBoxHeight;
    if (k.shape == Shape::Square) {
        const float w = k.size, t = 0.14f;
        b.SetGradient(Shade(k.body, -0.1f), Shade(k.body, 0.1f))
            .SetTransform({0, 0.08f, 0})
            .RoundedBox({w, 0.16f, w}, 0.06f, 2);
        // Each wall is pushed out along its own z first and then turned about the centre, so the
        // four sides share one set of numbers. Moving it by w / 2 - t / 2 keeps the outer face
        // flush with the box width.
        for (int side = 0; side < 4; ++side) {
            const float a = 90.0f * side;
            b.SetGradient(Shade(k.body, -0.1f), Shade(k.body, 0.12f))
                .SetTransform({0, H / 2, 0}, {0, a, 0})
                .PushTransform({0, 0, w / 2 - t / 2})
                .RoundedBox({w, H, t}, 0.06f, 2)
                .PopTransform();
            // The strip's centre lies 0.005 outside the wall and it is 0.03 thick, so it sinks
            // 0.01 in and stands 0.02 proud. Lying level with the wall, the two surfaces would
            // flicker.
            b.SetColor(k.ribbon)
                .SetTransform({0, H / 2, 0}, {0, a, 0})
                .PushTransform({0, 0, w / 2 + 0.005f})
                .Box({0.32f, H - 0.02f, 0.03f})
                .PopTransform();
        }
        // Inner floor, fitted between the walls and lighter than the body so the inside reads as a
        // separate surface.
        b.SetColor(Shade(k.body, 0.35f))
            .SetTransform({0, 0.2f, 0})
            .Box({w - 2 * t, 0.04f, w - 2 * t});
        return;
    }
    const float R = k.size, t = 0.12f;
    const int n = k.sides;
    // The profile lists radius and height: out along the bottom, up the outside, over the rim,
    // then down the inside to a floor at 0.18. The octagonal tin is turned by half of its 45
    // degree facet, which brings flat sides rather than corners under the ribbons.
    b.SetGradient(Shade(k.body, -0.1f), Shade(k.body, 0.12f))
        .SetTransform({0, 0, 0}, {0, n == 8 ? 22.5f : 0.0f, 0})
        .Lathe({{0, 0}, {R - 0.05f, 0}, {R, 0.05f}, {R, H}, {R - t, H}, {R - t, 0.18f}, {0, 0.18f}},
               n);
    b.SetColor(k.ribbon)
        .SetTransform({0, H * 0.5f, 0}, {0, n == 8 ? 22.5f : 0.0f, 0})
        .Cylinder(R + 0.02f, 0.26f, n, false);
    // A flat of an octagon lies at cos(22.5) = 0.924 of the radius, so 0.93 sets the strip just on
    // its surface. At the full radius it would hang in the air.
    for (int i = 0; i < 4; ++i)
        b.SetColor(k.ribbon)
            .SetTransform({0, H / 2, 0}, {0, 90.0f * i, 0})
            .PushTransform({0, 0, R * (n == 8 ? 0.93f : 1.0f)})
            .Box({0.26f, H - 0.02f, 0.04f})
            .PopTransform();
}

// The lid's origin is its underside, so placing it at the body's height rests it on the rim.
// Square and round lids alike reach 0.07 past the body on each side.
void LidMesh(MeshBuilder& b, int id) {
    const BoxLook& k = Look(id);
    const float h = L::kLidHeight;
    if (k.shape == Shape::Square) {
        const float w = k.size + 0.14f;
        b.SetGradient(Shade(k.body, -0.05f), Shade(k.body, 0.2f))
            .SetTransform({0, h / 2, 0})
            .RoundedBox({w, h, w}, 0.08f, 2);
        // Two bars crossing at the centre make all four ribbon arms. They are a little taller and
        // longer than the lid, so they show on its top and sides.
        for (int i = 0; i < 2; ++i)
            b.SetColor(k.ribbon)
                .SetTransform({0, h / 2 + 0.01f, 0}, {0, 90.0f * i, 0})
                .Box({0.34f, h + 0.03f, w + 0.03f});
        return;
    }
    const float R = k.size + 0.07f;
    const float turn = k.sides == 8 ? 22.5f : 0.0f;
    b.SetGradient(Shade(k.body, -0.05f), Shade(k.body, 0.2f))
        .SetTransform({0, h / 2, 0}, {0, turn, 0})
        .Cylinder(R, h, k.sides);
    b.SetColor(Shade(k.body, 0.3f))
        .SetTransform({0, h, 0}, {0, turn, 0})
        .Torus(R - 0.05f, 0.05f, k.sides, 4);
    for (int i = 0; i < 2; ++i)
        b.SetColor(k.ribbon)
            .SetTransform({0, h / 2 + 0.01f, 0}, {0, 90.0f * i, 0})
            .Box({0.3f, h + 0.03f, 2 * R * (k.sides == 8 ? 0.93f : 1.0f) + 0.03f});
}

// The flower is modelled in a builder of its own and appended to the caller's at the end, so that
// one scale enlarges all its parts together.
void FlowerMesh(MeshBuilder& out, int id) {
    const BoxLook& k = Look(id);
    MeshBuilder b;
    // Ribbon loops under the flower, then five petals round a yellow heart.
    for (int i = 0; i < 2; ++i)
        b.SetColor(k.ribbon)
            .SetTransform({(i ? 1 : -1) * 0.28f, 0.12f, 0}, {0, 0, (i ? -1 : 1) * 20.0f},
                          {1.0f, 0.55f, 0.7f})
            .Torus(0.2f, 0.07f, 8, 4);
    for (int i = 0; i < 5; ++i) {
        // Five petals at 72 degrees close the circle. Each is flattened, tilted and pushed out
        // before the turn, so they all lean the same way relative to the centre.
        const float a = 72.0f * i;
        b.SetGradient(Shade(k.petals, -0.05f), Shade(k.petals, 0.3f))
            .SetTransform({0, 0.3f, 0}, {0, a, 0})
            .PushTransform({0, 0, 0.17f}, {-25, 0, 0}, {0.75f, 0.35f, 1.0f})
            .Sphere(0.2f, 6, 4)
            .PopTransform();
    }
    b.SetColor(kGold).SetTransform({0, 0.38f, 0}).Sphere(0.12f, 6, 4);
    // To resize the flower, change this scale; the offsets above are in its unscaled units.
    // L::kFlowerHeight sets the arm's carry heights separately and does not follow it.
    out.SetTransform(glm::vec3(0), glm::vec3(0), glm::vec3(1.45f)).Append(b.Build());
}

// One machine is built on first use and shared by every box. Its clips move and scale the lid and
// flower but never show or hide them, and no transition leads out of Packed, so a packed box does
// not reopen through it.
std::shared_ptr<const engine::AnimatorStateMachine> BoxMachine() {
    static const auto machine = [] {
        const float H = L::kBoxHeight, h = L::kLidHeight;
        // Open and Packed hold the rest pose, so leaving the squash always lands on it.
        auto rest = [&](const char* name) {
            // Both keys are equal, so looping this clip simply holds the pose. The heights must
            // match those Box gives the lid and flower.
            auto clip = std::make_shared<engine::AnimationClip>(name, 1.0f, true);
            clip->Scale("Body", {{0, {1, 1, 1}}, {1, {1, 1, 1}}})
                .Position("gift_box_lid", {{0, {0, H, 0}}, {1, {0, H, 0}}})
                .Position("flower", {{0, {0, H + h, 0}}, {1, {0, H + h, 0}}});
            return clip;
        };
        auto open = rest("BoxOpen");
        auto packed = rest("BoxPacked");
        // The lid going on: the box squashes and springs back.
        auto pack = std::make_shared<engine::AnimationClip>("BoxPack", 0.5f);
        // Pairs of time in seconds and height factor. The last is 1, the same as the rest pose, so
        // moving on to Packed causes no jump.
        const std::vector<std::pair<float, float>> squash{
            {0, 1}, {0.12f, 0.82f}, {0.28f, 1.08f}, {0.4f, 0.97f}, {0.5f, 1}};
        std::vector<std::pair<float, glm::vec3>> body, lid, flower;
        for (auto [t, s] : squash) {
            // Half of the height lost goes into width, which makes the box look soft: at 0.82 high
            // it is 1 + 0.18 x 0.5 = 1.09 wide, and at 1.08 high it narrows to 0.96.
            const float wide = 1 + (1 - s) * 0.5f;
            body.push_back({t, {wide, s, wide}});
            // The lid is a sibling of the body and does not inherit its scale, so it has to follow
            // the moving rim here. The flower does the same, with the unscaled lid height on top.
            lid.push_back({t, {0, H * s, 0}});
            flower.push_back({t, {0, H * s + h, 0}});
        }
        pack->Scale("Body", body, engine::Interpolation::Smooth)
            .Position("gift_box_lid", lid, engine::Interpolation::Smooth)
            .Position("flower", flower, engine::Interpolation::Smooth);
        auto m = std::make_shared<engine::AnimatorStateMachine>();
        // The Pack trigger plays the squash, whereas the IsPack flag takes an open box straight to
        // Packed without it.
        m->AddTrigger("Pack")
            .AddBool("IsPack")
            .AddState("Open", open)
            .AddState("Pack", pack)
            .AddState("Packed", packed)
            .AddTransition("Open", "Pack", {engine::AnimatorCondition::If("Pack")})
            .AddTransition("Open", "Packed", {engine::AnimatorCondition::If("IsPack")})
            .AddTransition("Pack", "Packed", {}, 1.0f);
        return m;
    }();
    return machine;
}

// Joins part and id into the mesh name, such as Box/Lid3. A box's own lid and the loose one from
// BuildLid ask for the same name with the same builder, and the flowers do likewise.
std::shared_ptr<engine::Mesh> BoxPart(const char* part, int id, void (*fn)(MeshBuilder&, int)) {
    return CommonArt::Mesh(std::string("Box/") + part + std::to_string(id),
                           [=](MeshBuilder& b) { fn(b, id); });
}

// --- the robot arm --------------------------------------------------------------------

constexpr float kTurretY = 0.35f;
// How far the boxParent anchor hangs below the lift; BuildArm places it with this same constant.
constexpr float kCarryBelowLift = 0.75f;
constexpr float kTravel = 3.2f;  // carry height while the arm swings
// Turns a wanted carry height into the lift's local y. The turret adds 0.35 and the anchor hangs
// 0.75 lower, so the lift sits at carry + 0.4: the travel height 3.2 becomes 3.6.
float LiftFor(float carry) {
    return carry - kTurretY + kCarryBelowLift;
}

// Carry heights above the robot's base at each event, and the arm's yaw there.
struct Stop {
    float yaw, carry;
};
// Carry height is the top of the thing held, hence the box, lid or flower height added to each
// surface. The state numbers are also the arguments of the clip's events, so their order must not
// change.
Stop EventStop(int state) {
    const float H = L::kBoxHeight, lid = L::kLidHeight, flower = L::kFlowerHeight;
    const float atBox = L::kBoxPoint.y - L::kGroundY + H;
    const float onLine = L::kLayDownPoint.y - L::kGroundY + H;
    const float feeder = L::kTargetPoint.y - L::kGroundY;
    switch (state) {
        case 0:
            // Written as 360 and not 0 because the yaw is interpolated as a plain number: from the
            // resting 225 the arm turns 135 degrees, where 0 would send it 225 degrees the other
            // way.
            return {360, atBox};  // PickUp: the full box at the chute's end
        case 1:
            return {180, onLine};  // LayDown: onto the outgoing conveyor
        case 2:
            return {270, feeder + lid};  // PickUpLid: at the feeder's end
        case 3:
            return {180, onLine + lid};  // LayDownLid: onto the box
        case 4:
            return {270, feeder + flower};  // PickUpFlower
        default:
            return {180, onLine + lid + flower};  // LayDownFlower
    }
}

// The yaw and lift keys are added in pairs at equal times; events holds one time per stop, in stop
// order.
struct ArmTimeline {
    std::vector<std::pair<float, glm::vec3>> yaw, lift;
    std::vector<float> events;
    float length = 0;
};

// Plays the six stops as swing, lower, touch and rise. The first swing takes 0.15 + 135 / 200 =
// 0.825 s and the lowering 0.3, so the first event falls at 1.125 s; the whole clip comes to about
// 8.835 s.
ArmTimeline PackTimeline() {
    ArmTimeline tl;
    float t = 0, yaw = 225;
    // Reads t and yaw by reference, so both must be updated before the call.
    auto key = [&](float carry) {
        tl.yaw.push_back({t, {0, yaw, 0}});
        tl.lift.push_back({t, {0, LiftFor(carry), 0}});
    };
    key(kTravel);
    // Hover times keep each visit after the lid or flower has reached the feeder's end.
    const float hover[6] = {0, 0, 0, 0, 0.2f, 0};
    for (int s = 0; s < 6; ++s) {
        const Stop stop = EventStop(s);
        // Swing time grows with the angle, at 200 degrees a second plus 0.15 s. The yaw changes
        // only here and in the return at the end, always between two keys at travel height, so the
        // arm never sweeps sideways while it is down.
        t += 0.15f + std::abs(stop.yaw - yaw) / 200.0f;
        yaw = stop.yaw;
        key(kTravel);
        // A second key with the same pose makes the arm wait above the stop.
        if (hover[s] > 0) {
            t += hover[s];
            key(kTravel);
        }
        t += 0.3f;
        key(stop.carry);
        // The event marks the moment the arm arrives. The second key 0.08 s later holds it there,
        // so the grab or release happens while it is still.
        tl.events.push_back(t);
        t += 0.08f;
        key(stop.carry);
        t += 0.28f;
        key(kTravel);
    }
    // Back to the yaw and height where Idle begins, so the change of state does not snap.
    t += 0.4f;
    yaw = 225;
    key(kTravel);
    tl.length = t;
    return tl;
}

std::shared_ptr<const engine::AnimatorStateMachine> ArmMachine() {
    static const auto machine = [] {
        const ArmTimeline tl = PackTimeline();
        // The first and last keys are equal so the loop has no seam; between them the lift bobs by
        // 0.08 and the lamp swells.
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 2.0f, true);
        idle->Euler("Turret", {{0, {0, 225, 0}}, {2, {0, 225, 0}}})
            .Position("Turret/Lift",
                      {{0, {0, LiftFor(kTravel), 0}},
                       {1, {0, LiftFor(kTravel) + 0.08f, 0}},
                       {2, {0, LiftFor(kTravel), 0}}},
                      engine::Interpolation::Smooth)
            .Scale("Turret/Lift/Lamp",
                   {{0, {1, 1, 1}}, {1, {1.25f, 1.25f, 1.25f}}, {2, {1, 1, 1}}});
        auto pack = std::make_shared<engine::AnimationClip>("Pack", tl.length);
        pack->Euler("Turret", tl.yaw, engine::Interpolation::Smooth)
            .Position("Turret/Lift", tl.lift, engine::Interpolation::Smooth);
        // Needs exactly one time per stop from PackTimeline; s travels with the event to tell the
        // receiver which stop was reached.
        for (int s = 0; s < 6; ++s) pack->Event(tl.events[s], PackingArt::kEventFunction, s);
        auto m = std::make_shared<engine::AnimatorStateMachine>();
        m->AddTrigger(PackingArt::kPackTrigger)
            .AddState("Idle", idle)
            .AddState(PackingArt::kPackState, pack)
            .AddTransition("Idle", PackingArt::kPackState,
                           {engine::AnimatorCondition::If(PackingArt::kPackTrigger)})
            .AddTransition(PackingArt::kPackState, "Idle", {}, 1.0f);
        return m;
    }();
    return machine;
}

// Motion is split down the chain: the turret only turns, the lift inside it only rises and falls,
// and the wrist sits at full reach along the lift's +z. Yaw 0 therefore points at +z, which
// EventCarryPoints relies on.
std::unique_ptr<Node> BuildArm() {
    const float R = L::kRobotReach;
    auto arm = Node::CreateDetached("robotHand_1");
    CommonArt::Part(arm.get(), "Base", CommonArt::Mesh("Robot/Base", [](MeshBuilder& b) {
                        b.SetColor(Shade(Palette::Lavender, -0.15f))
                            .SetTransform({0, 0.1f, 0})
                            .Cylinder(0.95f, 0.2f, 20);
                        b.SetGradient(Palette::Lavender, Shade(Palette::Lavender, 0.2f))
                            .SetTransform({0, 0.28f, 0})
                            .Cylinder(0.75f, 0.2f, 20);
                    }));
    Node* turret = CommonArt::Part(
        arm.get(), "Turret",
        CommonArt::Mesh(
            "Robot/Turret",
            [](MeshBuilder& b) {
                b.SetGradient(Shade(Palette::Mint, -0.1f), Shade(Palette::Mint, 0.2f))
                    .SetTransform({0, 0.35f, 0})
                    .Capsule(0.72f, 1.1f, 16, 4);
                b.SetColor(Palette::Cream).SetTransform({0, 0.55f, 0}).Torus(0.7f, 0.09f, 16, 4);
                // The column spans 0.6 to 4.2. The collar is 0.8 tall and reaches 4.08 at the top
                // of the idle bob, so raising kTravel by much needs a longer column.
                b.SetColor(Shade(Palette::Lavender, 0.1f))
                    .SetTransform({0, 2.4f, 0})
                    .Cylinder(0.3f, 3.6f, 12);
                b.SetColor(Palette::Pink).SetTransform({0, 4.3f, 0}).Sphere(0.4f, 12, 7);
            }),
        CommonArt::Paint(), {0, kTurretY, 0}, {0, 225, 0});
    Node* lift = CommonArt::Part(
        turret, "Lift",
        CommonArt::Mesh(
            "Robot/Lift",
            [R](MeshBuilder& b) {
                // Collar with a friendly face, then the boom out to the wrist.
                b.SetGradient(Palette::Pink, Shade(Palette::Pink, 0.25f))
                    .SetTransform({0, 0, 0})
                    .RoundedBox({1.15f, 0.8f, 1.15f}, 0.3f, 4);
                // The eyes are on the -z side, opposite the boom, where it cannot hide them.
                for (float x : {-0.22f, 0.22f}) {
                    b.SetColor(Palette::White).SetTransform({x, 0.08f, -0.57f}).Sphere(0.13f, 8, 5);
                    b.SetColor(Palette::Chocolate)
                        .SetTransform({x, 0.08f, -0.67f})
                        .Sphere(0.07f, 6, 4);
                }
                // The boom runs from 0.275 to R + 0.225, so one end is buried in the collar and
                // the other passes under the wrist, leaving no gap at either joint.
                b.SetColor(Palette::Cream)
                    .SetTransform({0, 0, R / 2 + 0.25f})
                    .RoundedBox({0.55f, 0.45f, R - 0.05f}, 0.18f, 2);
                b.SetColor(Palette::Mint)
                    .SetTransform({0, 0, R / 2 + 0.25f})
                    .RoundedBox({0.6f, 0.14f, R - 0.6f}, 0.06f, 2);
            }),
        CommonArt::Paint(), {0, LiftFor(kTravel), 0});
    CommonArt::Part(
        lift, "Lamp",
        CommonArt::Mesh("Robot/Lamp",
                        [](MeshBuilder& b) { b.SetColor(Palette::Lemon).Sphere(0.13f, 8, 6); }),
        CommonArt::Glow(), {0, 0.38f, 0});
    Node* wrist = CommonArt::Part(
        lift, "Wrist",
        CommonArt::Mesh(
            "Robot/Wrist",
            [](MeshBuilder& b) {
                b.SetColor(Palette::Lavender)
                    .SetTransform({0, -0.05f, 0})
                    .Cylinder(0.38f, 0.5f, 14);
                b.SetColor(Shade(Palette::Lavender, -0.1f))
                    .SetTransform({0, -0.35f, 0})
                    .Cylinder(0.1f, 0.35f, 8);
                // A round suction pad with three small claws.
                b.SetColor(Palette::Pink).SetTransform({0, -0.6f, 0}).Cylinder(0.55f, 0.16f, 16);
                for (int i = 0; i < 3; ++i)
                    b.SetColor(Shade(Palette::Lavender, -0.05f))
                        .SetTransform({0, -0.62f, 0}, {0, 120.0f * i, 0})
                        .PushTransform({0, -0.08f, 0.5f}, {-15, 0, 0})
                        .Capsule(0.08f, 0.36f, 6, 2)
                        .PopTransform();
            }),
        CommonArt::Paint(), {0, 0, R});
    // Held items hang from this anchor. It lies just under the suction pad, whose lower face is at
    // -0.68, so an item's top does not cut into the pad.
    CommonArt::Anchor(wrist, "boxParent", {0, -kCarryBelowLift, 0});
    arm->AddComponent<engine::AnimatorController>(ArmMachine());
    return arm;
}

// The lid and flower are built in their packed places from the start. The child names Body,
// gift_box_lid and flower are the paths that BoxMachine animates.
std::unique_ptr<Node> Box(int id) {
    auto root = Node::CreateDetached("box_" + std::to_string(id));
    const float H = L::kBoxHeight;
    CommonArt::Part(root.get(), "Body", BoxPart("Body", id, BodyMesh), CommonArt::Candy());
    CommonArt::Part(root.get(), "gift_box_lid", BoxPart("Lid", id, LidMesh), CommonArt::Candy(),
                    {0, H, 0});
    CommonArt::Part(root.get(), "flower", BoxPart("Flower", id, FlowerMesh), CommonArt::Thin(),
                    {0, H + L::kLidHeight, 0});
    // Children are named Point_1 upwards with no gaps, as many as SlotCount reports.
    Node* points = CommonArt::Anchor(root.get(), "CandyPoints");
    int i = 0;
    // Sweets sit in their slots at the slot's scale: a little smaller, so they fit the box.
    for (const glm::vec2& s : Slots(id))
        CommonArt::Anchor(points, "Point_" + std::to_string(++i), {s.x, 0.5f, s.y})
            ->SetLocalScale(glm::vec3(kSlotScale));
    root->AddComponent<engine::AnimatorController>(BoxMachine());
    return root;
}

}  // namespace

// Counts the same list that Box lays out, so the number always agrees with the nodes: 4, 6, 9, 8
// and 7 for boxes 1 to 5.
int PackingArt::SlotCount(int boxID) {
    return static_cast<int>(Slots(boxID).size());
}

std::unique_ptr<Node> PackingArt::BuildBox(int boxID) {
    return Box(boxID);
}

// A loose lid carries its mesh on the root itself, with the origin at its underside, unlike the
// lid inside a box, which is a child node.
std::unique_ptr<Node> PackingArt::BuildLid(int boxID) {
    auto root = Node::CreateDetached("gift_box_lid_" + std::to_string(boxID));
    root->AddComponent<engine::MeshRenderer>(BoxPart("Lid", boxID, LidMesh), CommonArt::Candy());
    return root;
}

std::unique_ptr<Node> PackingArt::BuildFlower(int boxID) {
    auto root = Node::CreateDetached("flower_" + std::to_string(boxID));
    root->AddComponent<engine::MeshRenderer>(BoxPart("Flower", boxID, FlowerMesh),
                                             CommonArt::Thin());
    return root;
}

// Uses the same stops as the animation, so the points follow any change to them. They are in the
// arm's own space: yaw 360 gives (0, carry, reach), and 270 gives (-reach, carry, 0).
std::vector<glm::vec3> PackingArt::EventCarryPoints() {
    std::vector<glm::vec3> out;
    for (int s = 0; s < 6; ++s) {
        const Stop stop = EventStop(s);
        const float a = glm::radians(stop.yaw);
        out.push_back({L::kRobotReach * std::sin(a), stop.carry, L::kRobotReach * std::cos(a)});
    }
    return out;
}

void PackingArt::AddPackingLine(Node* building) {
    CommonArt::Anchor(building, "CurBoxPoint", L::kBoxPoint);
    Node* pack = CommonArt::Anchor(building, "Pack");
    // The robot's own parent is where packed boxes wait; its +x runs down the outgoing line.
    Node* hand = CommonArt::Anchor(pack, "robotHand", L::kRobotBase, {0, 90, 0});
    hand->Adopt(BuildArm());
    CommonArt::Anchor(pack, "StartPoint", L::kStartPoint);
    CommonArt::Anchor(pack, "TargetPoint", L::kTargetPoint);

    ConveyorArt::Belt out;
    out.name = "track_Long";
    out.length = 23;
    out.width = 3.0f;
    out.slatSpacing = 1.25f;
    out.loopSeconds = 0.25f;  // 5 units a second: the boxes' pace
    out.frame = Palette::Sky;
    out.bed = Shade(Palette::Sky, -0.35f);
    out.slat = Shade(Palette::Sky, 0.1f);
    Node* line = pack->Adopt(ConveyorArt::BuildBelt(out));
    line->SetLocalPosition({L::kLayDownPoint.x, L::kLayDownPoint.y, L::kLayDownPoint.z - 21.0f});
    // The long belt starts with its animator off, so its slats stand still until something enables
    // it. The feeder's animator is left as built.
    line->GetComponent<engine::AnimatorController>()->SetEnabled(false);

    ConveyorArt::Belt feeder;
    feeder.name = "LidFeeder";
    feeder.length = 5.0f;
    feeder.width = 1.9f;
    feeder.slatSpacing = 0.6f;
    // By the same sum as the long belt, 0.6 / 0.3 makes the feeder run at 2 units a second.
    feeder.loopSeconds = 0.3f;
    feeder.frame = Palette::Mint;
    feeder.bed = Shade(Palette::Chocolate, 0.1f);
    feeder.slat = Shade(Palette::Chocolate, 0.35f);
    Node* feed = pack->Adopt(ConveyorArt::BuildBelt(feeder));
    // Runs from the start point to the target point (its slats move along its -z).
    feed->SetLocalPosition({L::kTargetPoint.x + 1.0f, L::kTargetPoint.y, L::kTargetPoint.z});
    // A turn of -90 degrees points the belt's -z along the parent's +x, which is the way the lids
    // travel.
    feed->SetLocalEulerAngles({0, -90, 0});
}

void PackingArt::AddYardDressing(Node* env) {
    // The waiting box's turntable and the lid dispenser behind the start point.
    CommonArt::Part(env, "BoxPad",
                    CommonArt::Mesh("Yard/BoxPad",
                                    [](MeshBuilder& b) {
                                        // The disc is raised by half its height so that it stands
                                        // on the ground, and the ring lies on its top; both follow
                                        // kBoxPadHeight.
                                        b.SetColor(Shade(Palette::Lavender, -0.1f))
                                            .SetTransform({0, L::kBoxPadHeight / 2, 0})
                                            .Cylinder(1.7f, L::kBoxPadHeight, 24);
                                        b.SetColor(Palette::Cream)
                                            .SetTransform({0, L::kBoxPadHeight, 0})
                                            .Torus(1.45f, 0.06f, 24, 4);
                                    }),
                    CommonArt::Paint(), {L::kBoxPoint.x, L::kGroundY, L::kBoxPoint.z});
    // Centred 1.4 behind the start point and 0.8 deep on that side, so its front stays 0.6 short
    // of where lids appear.
    CommonArt::Part(
        env, "LidDispenser",
        CommonArt::Mesh(
            "Yard/Dispenser",
            [](MeshBuilder& b) {
                b.SetGradient(Shade(Palette::Mint, -0.1f), Shade(Palette::Mint, 0.15f))
                    .SetTransform({0, 1.1f, 0})
                    .RoundedBox({1.6f, 2.2f, 2.2f}, 0.3f, 4);
                // The dark mouth is on the +x face, towards the feeder. At 0.81 it pokes just
                // through the 0.8 half width and stays visible.
                b.SetColor(Palette::Chocolate)
                    .SetTransform({0.81f, 0.75f, 0})
                    .RoundedBox({0.05f, 0.75f, 1.7f}, 0.02f, 2);
                b.SetColor(Palette::Pink).SetTransform({0, 2.35f, 0}).Cylinder(0.6f, 0.3f, 16);
                b.SetColor(Palette::Lemon)
                    .SetTransform({0, 2.6f, 0})
                    .Extrude(MeshBuilder::HeartOutline(0.7f, 20), 0.18f, 0.04f, 1);
            }),
        CommonArt::Paint(), {L::kStartPoint.x - 1.4f, L::kGroundY, L::kStartPoint.z});
}

// Only files the builders under their names; nothing is built until a template is asked for.
void PackingArt::Register() {
    for (int id = 1; id <= kBoxes; ++id) {
        const std::string s = std::to_string(id);
        // The id is captured by value because the lambda runs after the loop has ended.
        engine::Assets::RegisterTemplate("Prefab/Box/box_" + s, [=] { return BuildBox(id); });
        engine::Assets::RegisterTemplate("Prefab/Box/gift_box_lid_" + s,
                                         [=] { return BuildLid(id); });
        engine::Assets::RegisterTemplate("Prefab/Box/flower_" + s, [=] { return BuildFlower(id); });
    }
}
