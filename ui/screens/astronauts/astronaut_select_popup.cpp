/*
 * Runs the deposit picker: it fills a top slot with the deployed astronaut and a grid with the
 * collected ones, then keeps both in step with the game. Init has to be called for each opening,
 * because ClosePopup destroys the cards and drops the subscriptions. The cards change the state
 * themselves, and this class only reacts to the hub's events by refreshing the slot and the grid.
 * A choice or a planetary travel closes the picker, while a removal leaves it open.
 */
#include "ui/screens/astronauts/astronaut_select_popup.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_select_card.h"
#include "ui/screens/astronauts/popup_tint.h"

#include <algorithm>
#include <numeric>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void AstronautSelectPopup::Init(State::DepositState* depositState)
{
    // Cards of an earlier Init go first, or the new ones would be added beside them.
    DestroyCards();
    _depositState = depositState;
    gameState = Services().Resolve<State::GameState>();
    gameEvents = Services().Resolve<Events::GameEvents>();
    Populate();
    AddListeners();
}

// Returns null when the zone, the template or the component on the built node is absent, and the
// callers then go on without that card.
MenuElements::AstronautSelectCard* AstronautSelectPopup::MakeCard(engine::Node* zone)
{
    if (zone == nullptr || !_parts.astronautSelectCardTemplate)
    {
        return nullptr;
    }
    engine::Node* node = _parts.astronautSelectCardTemplate(*zone);
    return node != nullptr ? node->GetComponent<MenuElements::AstronautSelectCard>() : nullptr;
}

void AstronautSelectPopup::Populate()
{
    if (gameState == nullptr)
    {
        return;
    }
    const auto& astronauts = gameState->Astronauts;
    // Sorts indices and not the astronauts, because a card needs the astronaut's position in the
    // state. Display numbers 3, 1, 3 give the order 1, 0, 2, and the stable sort keeps the two
    // equal ones in state order.
    std::vector<std::size_t> sorted(astronauts.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    auto order = [&astronauts](std::size_t i)
    {
        return astronauts[i] != nullptr && astronauts[i]->Astronaut != nullptr
                   ? astronauts[i]->Astronaut->DisplayOrderNo()
                   : 0;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&order](std::size_t a, std::size_t b) { return order(a) < order(b); });

    deployedAstronaut = MakeCard(_parts.deployedZone);
    if (deployedAstronaut != nullptr)
    {
        deployedAstronaut->InitDeployedCard(_depositState);
    }
    for (std::size_t index : sorted)
    {
        const auto& astronaut = astronauts[index];
        // Entries without data sort as 0 above and are dropped here, along with those not yet
        // collected.
        if (astronaut == nullptr || !astronaut->Collected() || astronaut->Astronaut == nullptr)
        {
            continue;
        }
        MenuElements::AstronautSelectCard* card = MakeCard(_parts.chooseZone);
        if (card == nullptr)
        {
            continue;
        }
        // Each card names its own astronaut, whatever display numbers the astronauts share.
        card->Init(static_cast<int>(index), _depositState);
        availableAstronauts.push_back(card);
    }
    RepopulateAvailableAstronauts();
}

// Hides the card of the astronaut already on this deposit and shows the rest. Cards are only
// switched on or off, so a removed astronaut returns to its old place in the grid.
void AstronautSelectPopup::RepopulateAvailableAstronauts()
{
    // Without a deposit this is -1, which matches no card made from a list index, so all of them
    // stay visible.
    const int here = _depositState != nullptr ? _depositState->DeployedAstronaut.Get() : -1;
    for (MenuElements::AstronautSelectCard* card : availableAstronauts)
    {
        card->GetNode().SetActive(card->StateNumber() != here);
    }
}

void AstronautSelectPopup::ChooseAstronaut()
{
    if (deployedAstronaut != nullptr)
    {
        deployedAstronaut->InitDeployedCard(_depositState);
    }
    RepopulateAvailableAstronauts();
    ClosePopup();
}

// Stays open so that another astronaut can be chosen straight away.
void AstronautSelectPopup::RemoveAstronaut()
{
    if (deployedAstronaut != nullptr)
    {
        deployedAstronaut->InitDeployedCard(_depositState);
    }
    RepopulateAvailableAstronauts();
}

void AstronautSelectPopup::PlanetaryTravel()
{
    // The deposit being edited is gone with the old planet.
    _depositState = nullptr;
    ClosePopup();
}

void AstronautSelectPopup::ClosePopup()
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(UISoundType::Back, false, true, std::nullopt);
    }
    // Hiding is skipped if the popup has no manager or is not active, but the cleanup below still
    // runs.
    if (Manager() != nullptr && IsActive())
    {
        Manager()->HideMenu(*this, true);
        PopupTint::Hide(*Manager());
    }
    DestroyCards();
    RemoveListeners();
}

void AstronautSelectPopup::DestroyCards()
{
    // Destroyed at the end of the frame: a card whose own button closed the picker finishes its click first.
    if (deployedAstronaut != nullptr)
    {
        // The node outlives this call until the end of the frame, so the listeners come off now to
        // keep the card from reacting in between.
        deployedAstronaut->RemoveListeners();
        engine::Destroy(deployedAstronaut->GetNode());
        deployedAstronaut = nullptr;
    }
    for (MenuElements::AstronautSelectCard* card : availableAstronauts)
    {
        card->RemoveListeners();
        engine::Destroy(card->GetNode());
    }
    availableAstronauts.clear();
}

// The flag keeps a second Init without a close from subscribing twice, which would run each
// handler twice per event.
void AstronautSelectPopup::AddListeners()
{
    if (gameEvents == nullptr || _listening)
    {
        return;
    }
    gameEvents->Astronaut.ChooseAstronaut.Subscribe<&AstronautSelectPopup::ChooseAstronaut>(this);
    gameEvents->Astronaut.RemoveAstronaut.Subscribe<&AstronautSelectPopup::RemoveAstronaut>(this);
    gameEvents->Research.PlanetaryTravel.Subscribe<&AstronautSelectPopup::PlanetaryTravel>(this);
    _listening = true;
}

void AstronautSelectPopup::RemoveListeners()
{
    // Unsubscribes only while the locator still returns the hub that was subscribed to. If the hub
    // has been replaced or removed, the stored pointer is not followed and only the flag is
    // cleared.
    if (gameEvents != nullptr && _listening && gameEvents == Services().Resolve<Events::GameEvents>())
    {
        gameEvents->Astronaut.ChooseAstronaut.Unsubscribe<&AstronautSelectPopup::ChooseAstronaut>(this);
        gameEvents->Astronaut.RemoveAstronaut.Unsubscribe<&AstronautSelectPopup::RemoveAstronaut>(this);
        gameEvents->Research.PlanetaryTravel.Unsubscribe<&AstronautSelectPopup::PlanetaryTravel>(this);
    }
    _listening = false;
}

void AstronautSelectPopup::OnDestroy()
{
    // Covers a popup destroyed without being closed, since the hub would otherwise keep calling a
    // dead object.
    RemoveListeners();
    Menu::OnDestroy();
}
} // namespace Dravik::UI::Popups
