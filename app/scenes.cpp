#include "scenes.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/renderer.h"

#include <glm/vec4.hpp>

namespace app
{
namespace
{
// Draws the space backdrop until the game's own scenes exist.
class PlaceholderBackdrop : public engine::Component
{
public:
    explicit PlaceholderBackdrop(engine::GlWindow& window) : _window(window) {}

    void OnEnable() override
    {
        _hook = GetEngine()->AddFrameHook(engine::FramePhase::AfterLateUpdate,
                                          [this](engine::Engine& engine) { Draw(engine); });
    }
    void OnDisable() override { GetEngine()->RemoveFrameHook(_hook); }

private:
    void Draw(engine::Engine& engine)
    {
        engine::Renderer* renderer = engine.Get<engine::Renderer>();
        if (renderer == nullptr)
        {
            return;
        }
        glm::ivec2 size = _window.DrawableSize();
        renderer->BeginFrame(size.x, size.y, glm::vec4(0.043f, 0.063f, 0.149f, 1.0f));
        renderer->DrawBackground(glm::vec4(0.043f, 0.063f, 0.149f, 1.0f), glm::vec4(0.106f, 0.137f, 0.314f, 1.0f));
        renderer->EndFrame();
    }

    engine::GlWindow& _window;
    engine::Engine::HookId _hook = 0;
};
} // namespace

void RegisterScenes(engine::Engine& engine, engine::GlWindow& window)
{
    engine.Scenes().Register("Placeholder", [&window](engine::Scene& scene)
                             { scene.CreateNode("Backdrop").AddComponent<PlaceholderBackdrop>(window); });
}

const char* FirstSceneName() { return "Placeholder"; }
} // namespace app
