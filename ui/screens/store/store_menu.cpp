#include "ui/screens/store/store_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "ui/shell/screen_frame.h"

namespace Corvane::UI::Menus
{
void StoreMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* StoreMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<StoreMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Store", "store");
    Dravik::UI::Menus::ScreenFrame::Placeholder(menu, "store", "Packs and offers arrive in the next update");
    return &root;
}

engine::FrameRoutine StoreMenu::RefreshSpecialOffers()
{
    while (true)
    {
        ++_refreshes;
        co_await engine::WaitSeconds(RefreshSeconds);
    }
}
} // namespace Corvane::UI::Menus
