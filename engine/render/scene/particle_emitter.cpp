/*
 * Steps a particle system from the node's world position and submits its particles as a single
 * billboard batch.
 */
#include "engine/render/scene/particle_emitter.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"

namespace engine
{
void ParticleEmitter::Start()
{
    if (playOnStart)
    {
        _system.Play();
    }
}

void ParticleEmitter::Update()
{
    Engine* engine = GetEngine();
    if (engine == nullptr)
    {
        return;
    }
    // Read every update, so a changed quality level takes effect on running emitters; without a
    // render system the last scale stays.
    if (const RenderSystem* system = engine->Get<RenderSystem>())
    {
        _system.SetScale(system->Quality().particleScale);
    }
    _system.Update(engine->GetTime().DeltaTime(), GetNode().Position());
}

void ParticleEmitter::Draw(Renderer& renderer, const PerspectiveCamera&)
{
    if (_system.Particles().empty())
    {
        return;
    }
    // The member vector is reused to keep its capacity between frames.
    _billboards.clear();
    _system.AppendBillboards(_billboards);
    renderer.DrawBillboards(_billboards, texture, blend, GetNode().Layer());
}
} // namespace engine
