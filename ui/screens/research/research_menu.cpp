#include "ui/screens/research/research_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Dravik::UI::Menus
{
void ResearchMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* ResearchMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<ResearchMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Research", "research");
    Dravik::UI::Menus::ScreenFrame::Placeholder(menu, "research", "The research tree arrives in the next update");
    return &root;
}
} // namespace Dravik::UI::Menus
