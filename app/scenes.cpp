#include "scenes.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/showcase.h"

#include <memory>

namespace app
{
namespace
{
// Holds the engine's demo scene for as long as its scene lives: the program shows it until the game scene exists.
class ShowcaseHost : public engine::Component
{
public:
    void Awake() override
    {
        engine::Engine& engine = *GetEngine();
        _showcase = std::make_unique<engine::Showcase>(*GetScene(), engine.Require<engine::Renderer>(),
                                                       engine.Require<engine::RenderSystem>());
    }
    void OnDestroy() override { _showcase.reset(); }

private:
    std::unique_ptr<engine::Showcase> _showcase;
};
} // namespace

void RegisterScenes(engine::Engine& engine)
{
    engine.Scenes().Register("Showcase", [](engine::Scene& scene)
                             { scene.CreateNode("ShowcaseHost").AddComponent<ShowcaseHost>(); });
}

const char* FirstSceneName() { return "Showcase"; }
} // namespace app
