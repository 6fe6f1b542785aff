/*
 * Builds a conveyor belt as a detached node with a still "Frame" mesh, a "Slats" mesh and an
 * animator that moves the slats. Meshes are requested from CommonArt::Mesh under a text key made
 * from the belt's shape and colours, while state machines are kept in a static map and shared by
 * belts of equal spacing and loop time. The clip finds its target by the child name "Slats", so
 * the part and the clip track must keep the same name.
 */
#include "ui/art/ConveyorArt.h"

#include <cmath>

#include <unordered_map>

#include "engine/animation/AnimatorController.h"
#include "engine/render/DrawList.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;

namespace {
// Name and loopSeconds stay out of the key because neither changes the geometry. A new Belt field
// that does change it must be added here.
std::string Key(const ConveyorArt::Belt& b, const char* part) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Belt/%s/%.2f/%.2f/%.2f/%08x%08x%08x%d", part, b.length, b.width,
                  b.slatSpacing, engine::PackColor(b.bed), engine::PackColor(b.slat),
                  engine::PackColor(b.frame), b.rails ? 1 : 0);
    return buf;
}
}  // namespace

std::unique_ptr<Node> ConveyorArt::BuildBelt(const Belt& belt) {
    auto root = Node::CreateDetached(belt.name);
    const float L = belt.length, W = belt.width;
    auto frame = CommonArt::Mesh(Key(belt, "Frame"), [&](MeshBuilder& b) {
        b.SetColor(belt.bed).SetTransform({0, -0.12f, L / 2}).Box({W, 0.2f, L});
        b.SetColor(Shade(belt.frame, -0.1f))
            .SetTransform({0, -0.32f, L / 2})
            .RoundedBox({W + 0.3f, 0.3f, L + 0.2f}, 0.1f, 2);
        // Rollers hide the slats as they wrap round the ends.
        for (float z : {0.0f, L})
            b.SetColor(Shade(belt.frame, 0.25f))
                .SetTransform({0, -0.1f, z}, {0, 0, 90})
                .Cylinder(0.3f, W + 0.36f, 12);
        if (belt.rails)
            for (float side : {-1.0f, 1.0f})
                b.SetColor(belt.frame)
                    .SetTransform({side * (W / 2 + 0.1f), 0.05f, L / 2})
                    .RoundedBox({0.22f, 0.35f, L}, 0.08f, 2);
    });
    CommonArt::Part(root.get(), "Frame", frame, CommonArt::Paint(), glm::vec3(0), glm::vec3(0),
                    false);

    // For L = 10 and spacing 1.2 the count is 8, giving nine slats from z = 0.6 to 10.2. The
    // minimum of 1 covers belts shorter than one spacing.
    const int count = std::max(1, static_cast<int>(std::floor(L / belt.slatSpacing)));
    auto slats = CommonArt::Mesh(Key(belt, "Slats"), [&](MeshBuilder& b) {
        // One slat more than fits: the loop slides the row by one spacing.
        for (int i = 0; i <= count; ++i) {
            const float z = (i + 0.5f) * belt.slatSpacing;
            // Matters for very short belts: with L = 0.5 and spacing 1 the second slat would sit
            // at z = 1.5, past the limit of 1.0, so one is drawn.
            if (z > L + belt.slatSpacing * 0.5f) break;
            b.SetColor(belt.slat)
                .SetTransform({0, -0.01f, z})
                .Box({W - 0.1f, 0.04f, belt.slatSpacing * 0.45f});
        }
    });
    CommonArt::Part(root.get(), "Slats", slats, CommonArt::Paint(), glm::vec3(0), glm::vec3(0),
                    false);

    static std::unordered_map<std::string, std::shared_ptr<engine::AnimatorStateMachine>> machines;
    char key[64];
    std::snprintf(key, sizeof key, "%.3f/%.3f", belt.slatSpacing, belt.loopSeconds);
    // A reference into the map, so the assignment below also stores the new machine for later
    // belts.
    auto& m = machines[key];
    if (!m) {
        auto clip = std::make_shared<engine::AnimationClip>(kLoopClip, belt.loopSeconds, true);
        // After a shift of one spacing each slat stands where its neighbour began, so the jump
        // back to zero can't be seen.
        clip->Position("Slats", {{0, {0, 0, 0}}, {belt.loopSeconds, {0, 0, -belt.slatSpacing}}});
        m = engine::AnimatorStateMachine::SingleClip(clip);
    }
    root->AddComponent<engine::AnimatorController>(m);
    return root;
}
