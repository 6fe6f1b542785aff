/*
 * Emits particles in a cone from the node's pose, then ages and moves them in world space until
 * their lifetime runs out. Play seeds the random state and fires a burst; each Simulate step first
 * advances the living particles, then adds what the emission rate and loop restarts call for.
 * Those new particles therefore first move on the next step. SizeOf and ColorOf derive the look
 * from a particle's age without changing it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Get().Remove(this);
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Get().Add(this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Get().Remove(this);
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float ParticleSystem::NextFloat() {
    // xorshift64*: cheap, and private to this emitter so bursts never disturb the game's
    // own random sequence beyond the one seed drawn per Play.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

void ParticleSystem::Play() {
    // The low bit is forced on because xorshift would stay at zero forever from a zero state.
    rng_ = base::Random::SceneryEngine()() | 1ull;
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        particles_.reserve(static_cast<size_t>(maxParticles));
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::mat4 world = node() ? node()->localToWorld() : glm::mat4(1.0f);
    const glm::quat rot = node() ? node()->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin(world[3]);
    // A spread of 180 gives -1, so cosT below covers the whole sphere; 0 gives 1, straight along
    // the node's +y.
    const float cosSpread = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kPi / 180.0f);
    for (int i = 0; i < count; ++i) {
        // At the cap the rest of the burst is dropped, not queued for later.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        Particle p;
        // Direction uniform over the spherical cap around +y.
        const float cosT = 1.0f - (1.0f - cosSpread) * NextFloat();
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = 2 * kPi * NextFloat();
        const glm::vec3 dir = rot * glm::vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
        glm::vec3 offset(0.0f);
        if (shapeRadius > 0) {
            const glm::vec3 d = glm::vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
            // The cube root spreads distances evenly through the sphere's volume; a plain random
            // radius would crowd the centre.
            offset = (glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 1, 0)) *
                     shapeRadius * std::cbrt(NextFloat());
        }
        p.position = origin + offset;
        p.velocity = dir * Range(startSpeed);
        // The floor keeps the age / lifetime divisions in SizeOf and ColorOf away from zero.
        p.lifetime = std::max(0.01f, Range(lifetime));
        p.size = Range(startSize);
        p.rotation = Range(startRotation);
        p.angularVelocity = Range(angularVelocity);
        p.color = glm::mix(startColor, startColor2, NextFloat());
        if (glm::dot(meshSpinAxis, meshSpinAxis) > 1e-8f) {
            p.spinAxis = glm::normalize(meshSpinAxis);
        } else {
            const glm::vec3 a = glm::vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
            p.spinAxis = glm::length(a) > 1e-3f ? glm::normalize(a) : glm::vec3(0, 1, 0);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const glm::vec3 g(0, -kGravity * gravityModifier, 0);
    // Clamped so a long step stops a particle instead of reversing it: drag 2 with dt 0.6 would
    // give -0.2.
    const float damp = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so it is still stepped this time.
            // Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    if (!emitting_) return;
    time_ += dt;
    if (emissionRate > 0) {
        // Carries fractions between steps: 10 per second at dt 0.016 adds 0.16, so the seventh
        // step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (time_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so 1.05 with duration 1 restarts at 0.05. A step spanning
            // several durations still fires one burst.
            time_ = std::fmod(time_, std::max(1e-3f, duration));
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With factors (1, 2, 0), t = 0.75 lies halfway from 2 to 0 and gives 1.
    const float k = t < 0.5f ? glm::mix(sizeOverLife.x, sizeOverLife.y, t * 2)
                             : glm::mix(sizeOverLife.y, sizeOverLife.z, t * 2 - 1);
    return p.size * k;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    // Full colour for the first half of the life, then towards endColor.
    const float t = std::clamp(p.age / p.lifetime * 2 - 1, 0.0f, 1.0f);
    return p.color * glm::mix(glm::vec4(1.0f), endColor, t);
}

}  // namespace engine
