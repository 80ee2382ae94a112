// Particles at a node: a ParticleSystem stepped each Update from the node's world position, drawn as one batch of
// camera-facing quads. The render system's quality level scales its emission.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/render/scene/renderable.h"

#include <vector>

namespace engine
{
class ParticleEmitter : public Clonable<ParticleEmitter, Renderable>
{
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(const ParticleSettings& settings) : _system(settings) {}

    bool playOnStart = false;
    TextureId texture = 0; // 0: plain white
    BlendMode blend = BlendMode::Additive;

    void Play() { _system.Play(); }
    void Stop(bool clear = false) { _system.Stop(clear); }
    bool IsEmitting() const { return _system.IsEmitting(); }
    bool IsAlive() const { return _system.IsAlive(); }
    const ParticleSystem& System() const { return _system; }

    void Draw(Renderer& renderer, const PerspectiveCamera& camera) override;

protected:
    void Start() override;
    void Update() override;

private:
    ParticleSystem _system;
    std::vector<Billboard> _billboards;
};
} // namespace engine
