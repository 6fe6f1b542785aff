#pragma once
// A small burst emitter (coins, money bursts, sparkles). Particles live in world space and
// are simulated in Update, headless, from a random stream seeded off base::Random at each
// Play, so a seeded run repeats exactly. Drawn as camera-facing sprites or as small meshes.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

struct Image;

class ParticleSystem : public Component {
public:
    enum class RenderMode { Billboard, Mesh };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 spinAxis{0, 1, 0};
        glm::vec4 color{1.0f};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;         // degrees
        float angularVelocity = 0;  // degrees per second
    };

    ~ParticleSystem() override;

    // --- emission -----------------------------------------------------------------------
    int burstCount = 12;     // emitted at once by Play (and at each loop)
    float emissionRate = 0;  // further particles per second while playing
    float duration = 1.0f;   // how long one play emits
    bool loop = false;
    bool playOnEnable = true;  // pooled effects start when they are taken out
    int maxParticles = 64;
    bool useUnscaledTime = false;

    // --- start values (random in [x, y]) ------------------------------------------------
    glm::vec2 lifetime{0.8f, 1.2f};
    glm::vec2 startSpeed{3.0f, 5.0f};
    glm::vec2 startSize{0.3f, 0.4f};
    glm::vec2 startRotation{0.0f, 360.0f};  // degrees
    glm::vec2 angularVelocity{0.0f, 0.0f};  // degrees per second
    float spreadAngle = 30.0f;              // cone around the node's +y; 180 = every direction
    float shapeRadius = 0.0f;               // start inside a sphere of this radius
    glm::vec4 startColor{1.0f};
    glm::vec4 startColor2{1.0f};  // each particle picks a colour between the two

    // --- over the lifetime --------------------------------------------------------------
    float gravityModifier = 1.0f;                // times 9.81 downwards
    float drag = 0.0f;                           // share of the velocity lost per second
    glm::vec3 sizeOverLife{1.0f, 1.0f, 1.0f};    // size factor at birth, mid-life, death
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplied in towards the end (fade out)

    // --- look ---------------------------------------------------------------------------
    RenderMode renderMode = RenderMode::Billboard;
    const Image* texture = nullptr;  // billboard sprite; null = a soft round dot
    glm::vec4 uvRect{0, 0, 1, 1};    // x, y, width, height in the texture (origin top-left)
    bool additive = false;           // glowing sparkles
    std::shared_ptr<Mesh> mesh;      // RenderMode::Mesh
    std::shared_ptr<Material> material;
    glm::vec3 meshSpinAxis{0.0f};  // zero: each particle tumbles about its own axis

    // --- control ------------------------------------------------------------------------
    // Starts emitting with a burst; particles already in flight carry on (quick repeated
    // bursts pile up instead of popping away).
    void Play();
    // Stops emitting; the particles in flight finish unless `clear`.
    void Stop(bool clear = false);
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    void Emit(int count);
    void Clear() { particles_.clear(); }
    // Advances the simulation (Update calls it with the frame time).
    void Simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float NextFloat();  // [0, 1)
    float Range(const glm::vec2& r) { return r.x + (r.y - r.x) * NextFloat(); }

    std::vector<Particle> particles_;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
