#include "ui/screens/boosts/boosts_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Corvane::UI::Menus
{
void BoostsMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* BoostsMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<BoostsMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Boosts", "boosts");
    Dravik::UI::Menus::ScreenFrame::Placeholder(menu, "boosts", "Boosts arrive in the next update");
    return &root;
}
} // namespace Corvane::UI::Menus
