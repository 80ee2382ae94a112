#include "ui/screens/store/store_menu.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/shell/screen_frame.h"

namespace Corvane::UI::Menus
{
void StoreMenu::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* StoreMenu::Build(engine::Node& parent)
{
    engine::Node& root = Dravik::UI::Menus::ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<StoreMenu>();
    Dravik::UI::Menus::ScreenFrame::SetUpMainScreen(menu, "Store", "store");
    // Bound whether or not the tables were up when the screen was built: the title follows the language.
    Dravik::UI::ScreenTexts::Fixed(*root.Find("Header/_titleText")->GetComponent<engine::Label>(), "Store");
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
