// The store screen in the program's own scene "Game" on the real data: the real store system, the HUD and the
// offer popups. Offers are started by moving the engine's clock, which the store's passes read, past a family's
// first trigger and letting the refresh run.
#pragma once

#include "engine/core/manual_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/state/store_state.h"
#include "game/store/store_system.h"
#include "real_game.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/store/no_ads_item.h"
#include "ui/screens/store/package_zone.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"
#include "ui/screens/store/sl_astronaut_package.h"
#include "ui/screens/store/store_item.h"
#include "ui/screens/store/store_menu.h"

#include <string>

namespace StoreTests
{
using Corvane::UI::Menus::StoreMenu;
using Dravik::UI::MenuElements::StoreMenu::NoAdsItem;
using Dravik::UI::MenuElements::StoreMenu::PackageZone;
using Dravik::UI::MenuElements::StoreMenu::SLAstronautPackage;
using Dravik::UI::MenuElements::StoreMenu::StoreItem;
using Dravik::UI::Popups::PopupPackageOffer;
using Dravik::UI::Popups::PopupSLAOffer;

class StoreFixture : public ScreenTests::RealGame
{
protected:
    // Every family's first trigger has passed (the package family's is the latest, one day).
    static constexpr double PastEveryFirstTrigger = 86400.0 + 60.0;

    void BootStore()
    {
        Boot();
        store = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Store::StoreSystem>();
        ASSERT_NE(store, nullptr) << "the session did not start the store system";
        store->SetSoundPlayer([this](UISoundType sound) { storeSounds.push_back(sound); });
    }

    StoreMenu& Menu() { return service->GetMenu<StoreMenu>(); }
    Dravik::UI::Menus::SharedMenu& Hud() { return service->GetMenu<Dravik::UI::Menus::SharedMenu>(); }
    Dravik::State::StoreState& Store() { return state->Store; }

    // Wall-clock time passes (the offers follow it), then a few frames let a refresh run.
    void Later(double seconds, double frames = 1.5)
    {
        driver.Clock().AdvanceSeconds(seconds);
        driver.Advance(frames);
    }

    // Opens the store from the bottom bar and lets it slide in.
    void OpenStore()
    {
        engine::Node* button = ShownButton("_storeButton");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        driver.Advance(1.0);
        ASSERT_TRUE(Menu().IsStoreOpen());
    }

    void CloseStore()
    {
        service->ToggleMenu<StoreMenu>();
        driver.Advance(1.0);
        ASSERT_FALSE(Menu().IsStoreOpen());
    }

    // Scrolls the store so that the section holding the node sits just below the view's top, as the relics
    // shortcut does.
    void ScrollTo(const engine::Node& node, float offset = -90.0f)
    {
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
        engine::RectTransform* content = Menu().GetParts().verticalScrollRectContent;
        const engine::Node* section = &node;
        while (section->Parent() != nullptr && section->Parent() != &content->GetNode())
        {
            section = section->Parent();
        }
        const float y = engine::RequireRect(const_cast<engine::Node&>(*section)).AnchoredPosition().y;
        content->SetAnchoredPosition({content->AnchoredPosition().x, offset - y});
        driver.Step(2);
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
    }

    // Scrolls the store until the node's centre is in the middle of the view.
    void Centre(const engine::Node& node)
    {
        engine::UiSystem& ui = engine::UiSystem::For(driver.GetEngine());
        ui.UpdateLayout();
        engine::RectTransform* content = Menu().GetParts().verticalScrollRectContent;
        const glm::vec2 view = engine::testing::ScreenPoint(*content->GetNode().Parent());
        const float before = engine::testing::ScreenPoint(node).y;
        content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(0.0f, 100.0f));
        ui.UpdateLayout();
        const float perUnit = (engine::testing::ScreenPoint(node).y - before) / 100.0f;
        ASSERT_NE(perUnit, 0.0f);
        const float now = engine::testing::ScreenPoint(node).y;
        content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(0.0f, (view.y - now) / perUnit));
        driver.Step(2);
        ui.UpdateLayout();
    }

    // Taps a buy button of the open store, scrolled into view first.
    void Buy(engine::Node& button)
    {
        Centre(button);
        TapOn(button);
        driver.Step(2);
    }

    // Closes whichever offer popups came up, waiting for the one that follows another.
    void ClosePopups()
    {
        for (int round = 0; round < 3; ++round)
        {
            for (Halbrook::UI::Menu* popup : {static_cast<Halbrook::UI::Menu*>(&service->GetMenu<PopupPackageOffer>()),
                                              static_cast<Halbrook::UI::Menu*>(&service->GetMenu<PopupSLAOffer>())})
            {
                if (popup->IsActive())
                {
                    service->HideMenu(*popup, false);
                }
            }
            driver.Advance(10.5);
        }
    }

    template <class TState> StoreItem* TileOf()
    {
        for (StoreItem* tile : Menu().StoreItems())
        {
            if (dynamic_cast<TState*>(tile->ProductState()) != nullptr)
            {
                return tile;
            }
        }
        ADD_FAILURE() << "no tile of that kind";
        return nullptr;
    }

    engine::Node& ButtonOf(engine::Node& view, const char* name)
    {
        engine::Node* node = view.Find(name);
        EXPECT_NE(node, nullptr) << view.Path() << " has no " << name;
        return *node;
    }

    std::string Text(const engine::Label* label) const { return label != nullptr ? label->Text() : std::string(); }
    engine::Node& NodeOf(const engine::Button* button) { return button->GetNode(); }

    Dravik::Store::StoreSystem* store = nullptr;
    std::vector<UISoundType> storeSounds;
};
} // namespace StoreTests
