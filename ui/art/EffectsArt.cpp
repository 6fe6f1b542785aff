/*
 * Builds the node trees of the coin pop-up, the flying icon, the money burst and the reward
 * balloons, and registers a builder for each under its template path. The mesh functions draw into
 * a MeshBuilder, and CommonArt::Mesh caches the result under a string key, so a mesh that differs
 * in shape or colour needs its own key. The animation state machines are function-local statics,
 * made on first use and shared by every controller. Their clips address child nodes by name, so
 * track names and node names must change together. Each builder returns a detached tree that the
 * caller owns.
 */
#include "ui/art/EffectsArt.h"

#include <cmath>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/art/CommonArt.h"
#include "ui/art/DeferredBurstArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;

namespace {

// The burst's coins fly for under a second at a few pixels across: they go without the
// raised rim and with fewer sides (about 90 triangles instead of 250).
void CoinMesh(MeshBuilder& b, float r, bool rim = true) {
    // The quarter turn about x tips the cylinder's axis from y to z, so the coin stands upright.
    // It is 0.28 r thick, which puts its face 0.14 r from the centre; the rim and the star sit at
    // -0.15 r so that they stand out of that face.
    b.SetGradient(Shade(kGold, -0.12f), Shade(kGold, 0.2f))
        .SetTransform({0, 0, 0}, {90, 0, 0})
        .Cylinder(r, r * 0.28f, rim ? 18 : 12);
    if (rim)
        b.SetColor(Shade(kGold, 0.35f))
            .SetTransform({0, 0, -r * 0.15f}, {90, 0, 0})
            .Torus(r * 0.72f, r * 0.07f, 18, 4);
    b.SetColor(Shade(kGold, -0.25f))
        .SetTransform({0, 0, -r * 0.15f})
        .Extrude(MeshBuilder::StarOutline(5, r * 0.42f, r * 0.2f), r * 0.05f);
}

// Both tracks rise 1.3 units in the first 0.45 s and only 0.5 more by 1.2 s, so the pop-up jumps
// and then drifts. The keys hold whole positions, hence the repeated x of -0.6 and 0.3: they have
// to match where BuildEarnPopup puts the children, or coin and amount would shift sideways when
// the clip starts.
std::shared_ptr<const engine::AnimatorStateMachine> EarnMachine() {
    static const auto machine = [] {
        auto clip = std::make_shared<engine::AnimationClip>(EffectsArt::kEarnClip, 1.2f);
        clip->Position("Coin",
                       {{0, {-0.6f, 0, 0}}, {0.45f, {-0.6f, 1.3f, 0}}, {1.2f, {-0.6f, 1.8f, 0}}},
                       engine::Interpolation::Smooth)
            .Scale("Coin", {{0, {0.2f, 0.2f, 0.2f}}, {0.2f, {1.3f, 1.3f, 1.3f}}, {0.4f, {1, 1, 1}}},
                   engine::Interpolation::Smooth)
            .Euler("Coin", {{0, {0, 0, 0}}, {1.2f, {0, 360, 0}}})
            .Position("Text",
                      {{0, {0.3f, 0, 0}}, {0.45f, {0.3f, 1.3f, 0}}, {1.2f, {0.3f, 1.8f, 0}}},
                      engine::Interpolation::Smooth);
        return engine::AnimatorStateMachine::SingleClip(clip);
    }();
    return machine;
}

std::shared_ptr<const engine::AnimatorStateMachine> FloatMachine() {
    static const auto machine = [] {
        auto clip = std::make_shared<engine::AnimationClip>("BonusFloat", 2.4f, true);
        // First and last keys are equal in both tracks, so the bob and the sway join up without a
        // jump when the clip repeats.
        clip->Position("Balloon", {{0, {0, 0, 0}}, {1.2f, {0, 0.18f, 0}}, {2.4f, {0, 0, 0}}},
                       engine::Interpolation::Smooth)
            .Euler("Balloon", {{0, {0, 0, -4}}, {1.2f, {0, 0, 4}}, {2.4f, {0, 0, -4}}},
                   engine::Interpolation::Smooth);
        return engine::AnimatorStateMachine::SingleClip(clip);
    }();
    return machine;
}

// A striped balloon with a little basket; the reward hangs below.
void BalloonMesh(MeshBuilder& b, const glm::vec4& a, const glm::vec4& c) {
    const float gores = 8;
    // The angle around the y axis is mapped to 0..8, and the fraction within each gore picks the
    // colour: a for the first half, c for the second, which makes 16 stripes. At angle 0, g is 4
    // and gives a; at 22.5 degrees g is 4.5 and gives c. A whole number of gores keeps the pattern
    // unbroken where atan2 wraps.
    b.SetColorFunction([=](const glm::vec3& p, const glm::vec3&) {
         float g = (std::atan2(p.z, p.x) / (2 * kPi) + 0.5f) * gores;
         return g - std::floor(g) < 0.5f ? a : c;
     })
        .SetTransform({0, 1.2f, 0}, glm::vec3(0), {1, 1.12f, 1})
        .Sphere(0.9f, 32, 12);
    b.SetColor(Shade(a, -0.2f)).SetTransform({0, 0.22f, 0}).Cone(0.18f, 0.22f, 10, 0.32f);
    // Four ropes at 45, 135, 225 and 315 degrees, towards the basket's corners. They end at y =
    // -0.35, a little below the basket's top at -0.48 + 0.16 = -0.32, so no gap shows.
    for (int i = 0; i < 4; ++i) {
        const float ang = kPi / 4 + i * kPi / 2;
        b.SetColor(Palette::Cream)
            .ResetTransform()
            .Tube({{0.3f * std::cos(ang), 0.12f, 0.3f * std::sin(ang)},
                   {0.26f * std::cos(ang), -0.35f, 0.26f * std::sin(ang)}},
                  0.025f, 4, false);
    }
    b.SetGradient(Shade(Palette::Chocolate, 0.1f), Shade(Palette::Chocolate, 0.35f))
        .SetTransform({0, -0.48f, 0})
        .RoundedBox({0.6f, 0.32f, 0.6f}, 0.08f, 2);
}

// The prizes hang just under the basket, drawn large: they say what the reward is.
void MagnetMesh(MeshBuilder& out) {
    const glm::vec4 red = Rgb(0xFF7A90);
    MeshBuilder b;
    // The magnet is modelled at its own scale in a separate builder, then appended moved and
    // enlarged as one piece. The legs stand at x = ±0.32, the radius of the half ring, so they
    // continue its ends; the white tips are slightly wider than the legs (0.135 against 0.13) to
    // cover them where the two overlap.
    b.SetColor(red).SetTransform({0, -0.3f, 0}, {90, 0, 0}).Torus(0.32f, 0.13f, 16, 8, 180);
    for (float x : {-0.32f, 0.32f}) {
        b.SetColor(red).SetTransform({x, -0.13f, 0}).Cylinder(0.13f, 0.34f, 10, false);
        b.SetColor(Palette::White).SetTransform({x, 0.08f, 0}).Cylinder(0.135f, 0.14f, 10);
    }
    out.SetTransform({0, -0.75f, -0.1f}, glm::vec3(0), glm::vec3(1.5f)).Append(b.Build());
}

void BoltMesh(MeshBuilder& b) {
    const std::vector<glm::vec2> bolt{{0.1f, 0.5f},     {-0.3f, -0.05f}, {-0.02f, -0.05f},
                                      {-0.18f, -0.55f}, {0.3f, 0.1f},    {0.02f, 0.1f},
                                      {0.22f, 0.5f}};
    // Scaled by 1.6, the outline's top at 0.5 lands at -1.45 + 0.8 = -0.65, just under the
    // basket's bottom at -0.64.
    b.SetGradient(Rgb(0xFFC94A), Shade(Palette::Lemon, 0.2f))
        .SetTransform({0, -1.45f, -0.1f}, glm::vec3(0), glm::vec3(1.6f))
        .Extrude(bolt, 0.2f, 0.05f, 1);
}

void CashMesh(MeshBuilder& out) {
    MeshBuilder b;
    // Coins 0.12 high are stacked every 0.14, leaving a thin gap between them, and the middle one
    // is pushed 0.05 sideways so the pile looks hand-stacked.
    for (int i = 0; i < 3; ++i) {
        b.SetGradient(Shade(kGold, -0.12f), Shade(kGold, 0.2f))
            .SetTransform({0.05f * (i % 2), -0.62f + i * 0.14f, 0})
            .Cylinder(0.36f, 0.12f, 16);
    }
    b.SetColor(Palette::Mint)
        .SetTransform({0, -0.12f, -0.1f}, {0, 0, 12})
        .RoundedBox({0.8f, 0.4f, 0.06f}, 0.05f, 2);
    b.SetColor(Shade(Palette::Mint, -0.3f))
        .SetTransform({0, -0.12f, -0.135f}, {0, 0, 12})
        .Cylinder(0.1f, 0.01f, 8);
    out.SetTransform({0, -0.7f, -0.1f}, glm::vec3(0), glm::vec3(1.5f)).Append(b.Build());
}

}  // namespace

std::unique_ptr<Node> EffectsArt::BuildEarnPopup() {
    auto root = Node::CreateDetached("coinCount");
    Node* coin = CommonArt::Part(
        root.get(), "Coin",
        CommonArt::Mesh("Fx/EarnCoin", [](MeshBuilder& b) { CoinMesh(b, 0.42f); }),
        CommonArt::Glow(), {-0.6f, 0, 0}, glm::vec3(0), false);
    // A dozen pop-ups rise over the floors at once, each a few dozen pixels across.
    auto* renderer = coin->GetComponent<engine::MeshRenderer>();
    // The rimless coin needs a key of its own: under "Fx/EarnCoin" the cache would hand back the
    // full mesh.
    renderer->farMesh =
        CommonArt::Mesh("Fx/EarnCoin/far", [](MeshBuilder& b) { CoinMesh(b, 0.42f, false); });
    renderer->farBelow = CommonArt::kFarBelow;
    CommonArt::Anchor(root.get(), "Text", {0.3f, 0, 0});
    root->AddComponent<engine::AnimatorController>(EarnMachine());
    return root;
}

std::unique_ptr<Node> EffectsArt::BuildFlyIcon() {
    auto root = engine::RectTransform::CreateDetachedNode("FxFly");
    root->rect()->SetSizeDelta({kFlyIconSize, kFlyIconSize});
    auto icon = engine::RectTransform::CreateDetachedNode("imgIcon");
    icon->rect()->SetSizeDelta({kFlyIconSize, kFlyIconSize});
    auto* img = icon->AddComponent<engine::UIImage>();
    img->preserveAspect = true;
    // The icon takes no pointer hits, so it doesn't block the controls it flies over.
    img->raycastTarget = false;
    root->Adopt(std::move(icon));
    return root;
}

std::unique_ptr<Node> EffectsArt::BuildMoneyBurst() {
    auto root = Node::CreateDetached("FX_money");
    auto* coins = root->AddComponent<engine::ParticleSystem>();
    coins->renderMode = engine::ParticleSystem::RenderMode::Mesh;
    coins->mesh = CommonArt::Mesh("Fx/BurstCoin", [](MeshBuilder& b) { CoinMesh(b, 0.5f, false); });
    coins->material = CommonArt::Glow();
    coins->playOnEnable = false;  // DeferredBurstArt plays it once it has been placed
    coins->burstCount = 12;
    // Room for three overlapping bursts of 12 coins.
    coins->maxParticles = 40;
    coins->duration = 0.2f;
    coins->lifetime = {0.7f, 0.95f};
    coins->startSpeed = {3.5f, 6.0f};
    coins->startSize = {0.45f, 0.6f};
    coins->spreadAngle = 38;
    coins->gravityModifier = 1.3f;
    coins->sizeOverLife = {1.0f, 1.0f, 0.6f};
    coins->endColor = {1, 1, 1, 1};
    Node* sparkle = CommonArt::Anchor(root.get(), "Sparkle");
    auto* glitter = sparkle->AddComponent<engine::ParticleSystem>();
    glitter->playOnEnable = false;
    glitter->burstCount = 18;
    glitter->maxParticles = 40;
    glitter->duration = 0.2f;
    glitter->lifetime = {0.4f, 0.7f};
    glitter->startSpeed = {2.0f, 4.5f};
    glitter->startSize = {0.25f, 0.45f};
    glitter->spreadAngle = 80;
    glitter->gravityModifier = 0.3f;
    glitter->startColor = Palette::Lemon;
    glitter->startColor2 = Palette::White;
    glitter->additive = true;
    // Both particle systems have playOnEnable off and rely on this component to start them.
    root->AddComponent<DeferredBurstArt>();
    return root;
}

std::unique_ptr<Node> EffectsArt::BuildBonus(int kind) {
    struct Look {
        glm::vec4 a, c;
        void (*prize)(MeshBuilder&);
    };
    static const Look looks[3] = {{Palette::Mint, Palette::Cream, MagnetMesh},
                                  {Palette::Lavender, Palette::Lemon, BoltMesh},
                                  {Palette::Pink, Palette::Cream, CashMesh}};
    // Kinds outside 1..3 take the nearest look, so 0 gets the magnet and 7 the cash. The node name
    // and mesh keys below still use the number as passed.
    const Look& look = looks[std::clamp(kind, 1, 3) - 1];
    auto root = Node::CreateDetached("Bonus_" + std::to_string(kind));
    // The clip moves this inner node, not the root, so whoever places the root doesn't compete
    // with the animation. Envelope and prize hang from it and sway together.
    Node* balloon = CommonArt::Anchor(root.get(), "Balloon");
    // The stripe colours are baked into the mesh, so the key carries the kind; with one shared
    // key, all balloons would wear the colours of the first one built.
    CommonArt::Part(balloon, "Envelope",
                    CommonArt::Mesh("Bonus/Balloon" + std::to_string(kind),
                                    [&](MeshBuilder& b) { BalloonMesh(b, look.a, look.c); }),
                    CommonArt::Candy());
    CommonArt::Part(balloon, "Prize",
                    CommonArt::Mesh("Bonus/Prize" + std::to_string(kind),
                                    [&](MeshBuilder& b) { look.prize(b); }),
                    CommonArt::Candy());
    root->AddComponent<engine::AnimatorController>(FloatMachine());
    return root;
}

void EffectsArt::Register() {
    engine::Assets::RegisterTemplate("Prefab/Particle/coinCount", [] { return BuildEarnPopup(); });
    engine::Assets::RegisterTemplate("Prefab/Particle/FxFly", [] { return BuildFlyIcon(); });
    engine::Assets::RegisterTemplate("Prefab/Particle/FX_money", [] { return BuildMoneyBurst(); });
    // k is captured by value because the builder is called after the loop has ended.
    for (int k = 1; k <= 3; ++k)
        engine::Assets::RegisterTemplate("Prefab/Bonus/Bonus_" + std::to_string(k),
                                         [=] { return BuildBonus(k); });
}
