#include "ui/popups/daily_reward_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Dravik::UI::Popups
{
void DailyRewardPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* DailyRewardPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    auto& menu = root.AddComponent<DailyRewardPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "Daily Reward", "daily");
    Menus::ScreenFrame::Placeholder(menu, "daily", "Daily rewards arrive in the next update");
    return &root;
}
} // namespace Dravik::UI::Popups
