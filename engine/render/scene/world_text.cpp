/*
 * Looks up the RenderSystem on each draw and forwards to its text drawer; a missing engine, system
 * or drawer, or empty text, draws nothing.
 */
#include "engine/render/scene/world_text.h"

#include "engine/core/engine.h"
#include "engine/render/scene/render_system.h"

namespace engine
{
void WorldText::Draw(Renderer& renderer, const PerspectiveCamera& camera)
{
    Engine* engine = GetEngine();
    RenderSystem* system = engine != nullptr ? engine->Get<RenderSystem>() : nullptr;
    // The drawer is tested first because calling an empty std::function throws.
    if (system != nullptr && system->WorldTextDrawer() && !text.empty())
    {
        system->WorldTextDrawer()(renderer, *this, camera);
    }
}
} // namespace engine
