#include "ui/screens/crates/crates_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Dravik::UI::Menus
{
void CratesMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* CratesMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<CratesMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Crates", "crates");
    Dravik::UI::Menus::ScreenFrame::Placeholder(menu, "crates", "Crates arrive in the next update");
    return &root;
}
} // namespace Dravik::UI::Menus
