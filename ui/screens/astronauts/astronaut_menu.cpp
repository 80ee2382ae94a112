#include "ui/screens/astronauts/astronaut_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Corvane::UI::Menus
{
void AstronautMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* AstronautMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<AstronautMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Astronauts", "astronauts");
    Dravik::UI::Menus::ScreenFrame::Placeholder(menu, "astronauts", "Your crew arrives in the next update");
    return &root;
}
} // namespace Corvane::UI::Menus
