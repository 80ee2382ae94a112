#include "ui/popups/settings_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Dravik::UI::Popups
{
void SettingsPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* SettingsPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    auto& menu = root.AddComponent<SettingsPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "Settings", "settings");
    Menus::ScreenFrame::Placeholder(menu, "settings", "Sound and music settings arrive in the next update");
    return &root;
}
} // namespace Dravik::UI::Popups
