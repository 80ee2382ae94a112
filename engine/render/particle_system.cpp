/*
 * Simulates particles on the CPU and turns the living ones into billboards. Play arms the emitter,
 * and each Update ages and moves the existing particles, drops the dead, then emits new ones from
 * the burst and the rate. Emit stops at the scaled capacity, and the surplus is dropped rather
 * than owed.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine
{
ParticleSystem::ParticleSystem(const ParticleSettings& settings) : _settings(settings), _random(settings.seed)
{
    _particles.reserve(Capacity());
}

std::size_t ParticleSystem::Capacity() const
{
    // 256 particles at scale 0.5 give 128; a negative maximum gives 0.
    return static_cast<std::size_t>(std::max(0.0f, std::floor(static_cast<float>(_settings.maxParticles) * _scale)));
}

void ParticleSystem::Play()
{
    _emitting = true;
    // The burst waits for the next Update, which is where the origin is known.
    _pendingBurst = _settings.burst > 0;
    _elapsed = 0.0f;
    _carry = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    _emitting = false;
    _pendingBurst = false;
    if (clear)
    {
        _particles.clear();
    }
}

// Lowering the scale removes no living particles; Emit adds none until their number falls below
// the new cap.
void ParticleSystem::SetScale(float scale) { _scale = std::clamp(scale, 0.0f, 1.0f); }

void ParticleSystem::Update(float deltaSeconds, const glm::vec3& origin)
{
    float dt = std::max(deltaSeconds, 0.0f);
    // Runs before emission, so new particles appear exactly at the origin with age 0. Removing the
    // dead next frees room for them under the cap.
    for (Particle& p : _particles)
    {
        p.age += dt;
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_emitting)
    {
        return;
    }
    if (_pendingBurst)
    {
        _pendingBurst = false;
        Emit(static_cast<int>(std::round(static_cast<float>(_settings.burst) * _scale)), origin);
    }
    // A one-shot effect emits only for the part of this step that lies inside its duration.
    float emitTime = dt;
    if (!_settings.looping)
    {
        // With duration 1, 0.9 elapsed and a step of 0.25, only 0.1 seconds emit.
        emitTime = std::clamp(_settings.duration - _elapsed, 0.0f, dt);
    }
    _elapsed += dt;
    // At rate 20 and steps of 0.016 each update adds 0.32: the fourth reaches 1.28, emits one
    // particle and keeps 0.28.
    _carry += _settings.rate * _scale * emitTime;
    int count = static_cast<int>(std::floor(_carry));
    _carry -= static_cast<float>(count);
    Emit(count, origin);
    if (!_settings.looping && _elapsed >= _settings.duration)
    {
        _emitting = false;
    }
}

void ParticleSystem::Emit(int count, const glm::vec3& origin)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 axis = glm::length(_settings.direction) > 0.0f ? glm::normalize(_settings.direction) : glm::vec3(0, 1, 0);
    // The cross product with a nearly parallel helper would be close to zero and could not be
    // normalized, so a steep axis uses x instead of y.
    glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 side = glm::normalize(glm::cross(axis, helper));
    glm::vec3 other = glm::cross(axis, side);
    float spread = glm::radians(std::clamp(_settings.spreadDegrees, 0.0f, 180.0f));
    std::size_t capacity = Capacity();
    for (int i = 0; i < count && _particles.size() < capacity; ++i)
    {
        // Uniform over the cone's cap of the unit sphere.
        float cosTheta = 1.0f - unit(_random) * (1.0f - std::cos(spread));
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = unit(_random) * 6.28318530718f;
        glm::vec3 dir = axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
        float speed = _settings.speedMin + (_settings.speedMax - _settings.speedMin) * unit(_random);
        // The minimum lifetime keeps the division by it in AppendBillboards valid.
        _particles.push_back({origin, dir * speed, 0.0f, std::max(_settings.lifetime, 1e-3f)});
    }
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& out) const
{
    for (const Particle& p : _particles)
    {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = glm::mix(_settings.sizeStart, _settings.sizeEnd, t);
        Billboard b;
        b.position = p.position;
        b.size = {size, size};
        b.color = glm::mix(_settings.colorStart, _settings.colorEnd, t);
        out.push_back(b);
    }
}
} // namespace engine
