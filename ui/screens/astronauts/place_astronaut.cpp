/*
 * Draws the portrait and name of the astronaut on one deposit into two labels, or an empty slot
 * when there is none. UpdateImage and deposit taps both end in DepositTapped, which stores the
 * deposit. The choose handler takes no arguments, so it redraws for that stored deposit. Each draw
 * asks AstronautRules again who is deployed, so no astronaut is cached here. The event
 * subscriptions last from OnEnable to OnDisable.
 */
#include "ui/screens/astronauts/place_astronaut.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

namespace Corvane::UI
{
namespace
{
namespace Look = Dravik::UI::AstronautLook;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void PlaceAstronaut::OnEnable()
{
    _gameEvents = Services().Resolve<Dravik::Events::GameEvents>();
    _gameState = Services().Resolve<Dravik::State::GameState>();
    if (_gameEvents != nullptr)
    {
        _gameEvents->Astronaut.ChooseAstronaut.Subscribe<&PlaceAstronaut::UpdatePlacedAstronautImage>(this);
        _gameEvents->Astronaut.RemoveAstronaut.Subscribe<&PlaceAstronaut::RemovePlacedAstronautImage>(this);
        _gameEvents->Deposit.Tapped.Subscribe<&PlaceAstronaut::DepositTapped>(this);
    }
}

void PlaceAstronaut::OnDisable()
{
    // The hub may have been replaced or removed since OnEnable. The stored pointer is therefore
    // compared with the one now registered before it is used, and a hub that no longer matches is
    // only forgotten.
    if (_gameEvents != nullptr && _gameEvents == Services().Resolve<Dravik::Events::GameEvents>())
    {
        _gameEvents->Astronaut.ChooseAstronaut.Unsubscribe<&PlaceAstronaut::UpdatePlacedAstronautImage>(this);
        _gameEvents->Astronaut.RemoveAstronaut.Unsubscribe<&PlaceAstronaut::RemovePlacedAstronautImage>(this);
        _gameEvents->Deposit.Tapped.Unsubscribe<&PlaceAstronaut::DepositTapped>(this);
    }
    _gameEvents = nullptr;
}

void PlaceAstronaut::UpdateImage(Dravik::State::DepositState* depositState)
{
    // Covers a call that comes before OnEnable has found the state. With a null state,
    // DepositTapped would draw the empty slot even for an occupied deposit.
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<Dravik::State::GameState>();
    }
    DepositTapped(depositState);
}

void PlaceAstronaut::DepositTapped(Dravik::State::DepositState* deposit)
{
    // Stored before the test, and also when null, because a later choose event has only this
    // pointer to tell which deposit to draw.
    _depositState = deposit;
    if (deposit != nullptr && _gameState != nullptr && Dravik::Core::AstronautRules::DeployedOn(*_gameState, *deposit))
    {
        UpdatePlacedAstronautImage();
    }
    else
    {
        RemovePlacedAstronautImage();
    }
}

void PlaceAstronaut::UpdatePlacedAstronautImage()
{
    const Dravik::State::AstronautState* astronaut =
        _depositState != nullptr && _gameState != nullptr
            ? Dravik::Core::AstronautRules::DeployedOn(*_gameState, *_depositState)
            : nullptr;
    // A choose event can arrive with no deposit stored or with nobody deployed on it; the slot
    // then shows as empty.
    if (astronaut == nullptr)
    {
        RemovePlacedAstronautImage();
        return;
    }
    const auto& data = *astronaut->Astronaut;
    if (_astronautImage != nullptr)
    {
        _astronautImage->SetText(Look::PortraitGlyph(data.Image()));
        _astronautImage->SetColor(Look::RarityColor(data.Rarity()));
    }
    if (_nameText != nullptr)
    {
        if (auto* binding = _nameText->GetNode().GetComponent<engine::LocalizedLabel>())
        {
            // Undoes the disabling done when the slot was last emptied, so the name follows its
            // localization entry again.
            binding->SetEnabled(true);
        }
        Dravik::UI::ScreenTexts::Bind(*_nameText, Look::Table, Look::NameKey(data.Name()), data.Name()).RefreshString();
    }
}

void PlaceAstronaut::RemovePlacedAstronautImage()
{
    if (_astronautImage != nullptr)
    {
        _astronautImage->SetText(_astronautImagePlaceHolder);
        _astronautImage->SetColor(Dravik::UI::Theme::Default().Color("textSecondary"));
    }
    if (_nameText != nullptr)
    {
        if (auto* binding = _nameText->GetNode().GetComponent<engine::LocalizedLabel>())
        {
            // Switched off before the text is cleared, since an enabled binding could write the
            // last astronaut's name back into the empty slot.
            binding->SetEnabled(false);
        }
        _nameText->SetText("");
    }
}
} // namespace Corvane::UI
