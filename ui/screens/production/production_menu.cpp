#include "ui/screens/production/production_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
void ProductionMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* ProductionMenu::Build(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<ProductionMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Production", "production");
    ScreenFrame::Placeholder(menu, "production", "Smelting and crafting arrive in the next update");
    menu.SetTabLabel(
        &Kit::Text(ScreenFrame::Content(menu), "_tabText", {0.0f, 0.85f}, {1.0f, 1.0f}, "body", "textSecondary", true));
    menu.ShowTab();
    return &root;
}

void ProductionMenu::OnMenuShowStarted()
{
    _currentTabSelected = 0;
    ShowTab();
}

void ProductionMenu::TabPressed(int tab)
{
    if (tab == _currentTabSelected)
    {
        return;
    }
    _currentTabSelected = tab;
    ShowTab();
    if (auto* sound = Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        sound->PlayAudio(UISoundType::SwitchCategory, false, true, std::nullopt);
    }
}

void ProductionMenu::ShowTab()
{
    if (_tabLabel != nullptr)
    {
        _tabLabel->SetText(_currentTabSelected == 0 ? "Smelter" : "Crafter");
    }
}
} // namespace Dravik::UI::Menus
