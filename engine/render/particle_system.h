// CPU particles: an emitter with rate, lifetime, speed, size and colour over life and gravity. One-shot effects emit
// for their duration and end once the last particle dies; looping emitters run until switched off.
#pragma once

#include "engine/render/billboard.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

namespace engine
{
struct ParticleSettings
{
    float rate = 20.0f;    // particles a second while emitting
    int burst = 0;         // emitted at once when played
    float duration = 1.0f; // seconds of emission for a one-shot effect
    bool looping = false;
    float lifetime = 1.0f; // seconds
    float speedMin = 1.0f; // world units a second
    float speedMax = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 25.0f; // half-angle of the emission cone
    float sizeStart = 0.2f;
    float sizeEnd = 0.0f;
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int maxParticles = 256;
    std::uint32_t seed = 1;
};

struct Particle
{
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem
{
public:
    explicit ParticleSystem(const ParticleSettings& settings = {});

    // Starts emitting from the beginning (a one-shot effect restarts its duration).
    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Advances the emission and every particle; new particles start at `origin`.
    void Update(float deltaSeconds, const glm::vec3& origin);
    // Quality: multiplies the rate, the burst and the cap (0..1).
    void SetScale(float scale);

    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    const ParticleSettings& Settings() const { return _settings; }
    std::size_t Capacity() const;

    // One camera-facing quad per particle, size and colour from its age.
    void AppendBillboards(std::vector<Billboard>& out) const;

private:
    void Emit(int count, const glm::vec3& origin);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::mt19937 _random;
    float _scale = 1.0f;
    bool _emitting = false;
    bool _pendingBurst = false;
    float _elapsed = 0.0f;
    float _carry = 0.0f; // fraction of a particle owed to the next update
};
} // namespace engine
