/*
 * Shows one astronaut in the deposit picker and turns a press of its button into a deploy or a
 * withdrawal. Init and InitDeployedCard both drop the old listeners first, look up the game state,
 * fill the widgets through ShowAstronaut and attach the one click handler that fits. The handlers
 * change the state through AstronautRules and tell the GameEvents hub only if the change went
 * through.
 */
#include "ui/screens/astronauts/astronaut_select_card.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_card.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
namespace
{
using Core::AstronautRules;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Show(engine::Node* node, bool shown)
{
    if (node != nullptr)
    {
        node->SetActive(shown);
    }
}
} // namespace

// Takes off both handlers because the card does not record which of the two it attached.
void AstronautSelectCard::Unbind()
{
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().RemoveListener(this, &AstronautSelectCard::OnButtonChoose);
        _parts.button->OnClick().RemoveListener(this, &AstronautSelectCard::OnButtonRemove);
    }
}

// The caller must make sure that the number leads to a state with astronaut data, since both
// pointers are followed here without a check.
void AstronautSelectCard::ShowAstronaut(int astronautStateNo, const char* buttonKey)
{
    _astronautStateNumber = astronautStateNo;
    _astronautState = AstronautRules::At(*_gameState, astronautStateNo);
    const Data::Astronauts::AstronautData& data = *_astronautState->Astronaut;
    if (_parts.nameText != nullptr)
    {
        ScreenTexts::Bind(*_parts.nameText, AstronautLook::Table, AstronautLook::NameKey(data.Name()), data.Name())
            .RefreshString();
    }
    if (_parts.strengthText != nullptr)
    {
        _parts.strengthText->SetText(
            "x" + DisplayFormat::FormatNumberAstronautStrength(AstronautRules::ShownStrength(*_astronautState)));
    }
    if (_parts.buttonText != nullptr)
    {
        ScreenTexts::Bind(*_parts.buttonText, AstronautLook::Table, buttonKey, buttonKey);
    }
    if (_parts.astronautCard != nullptr)
    {
        // The embedded card is pointed at its astronaut before it starts to listen, so its
        // handlers never run for the previous one.
        _parts.astronautCard->Init(astronautStateNo);
        _parts.astronautCard->AddListeners();
    }
}

void AstronautSelectCard::Init(int astronautStateNo, State::DepositState* depositState)
{
    // Makes a repeated Init harmless: otherwise a second click handler would be added and one
    // press would deploy twice.
    RemoveListeners();
    _gameState = Services().Resolve<State::GameState>();
    _depositState = depositState;
    // An index without a usable astronaut ends here, after the listeners are gone, so the button
    // then does nothing when pressed.
    if (_gameState == nullptr || AstronautRules::At(*_gameState, astronautStateNo) == nullptr ||
        AstronautRules::At(*_gameState, astronautStateNo)->Astronaut == nullptr)
    {
        return;
    }
    ShowAstronaut(astronautStateNo, "Choose");
    if (_parts.deployedAstronautBG != nullptr)
    {
        _parts.deployedAstronautBG->SetColor(Theme::Default().Color("card"));
    }
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().AddListener(this, &AstronautSelectCard::OnButtonChoose);
    }
}

void AstronautSelectCard::InitDeployedCard(State::DepositState* depositState)
{
    RemoveListeners();
    _gameState = Services().Resolve<State::GameState>();
    _depositState = depositState;
    // Cleared before the lookup, so an empty slot reports -1 and keeps no trace of an astronaut
    // just removed.
    _astronautState = nullptr;
    _astronautStateNumber = -1;
    if (_parts.deployedAstronautBG != nullptr)
    {
        _parts.deployedAstronautBG->SetColor(Theme::Default().Color("selectedBackground"));
    }
    // Without a game state or a deposit the slot counts as empty, so the rule is never called with
    // a null reference.
    const State::AstronautState* deployed = _gameState != nullptr && depositState != nullptr
                                                ? AstronautRules::DeployedOn(*_gameState, *depositState)
                                                : nullptr;
    const bool filled = deployed != nullptr;
    if (filled)
    {
        ShowAstronaut(depositState->DeployedAstronaut, "Remove");
        if (_parts.button != nullptr)
        {
            _parts.button->OnClick().AddListener(this, &AstronautSelectCard::OnButtonRemove);
        }
    }
    // An empty slot hides everything except the background, which stays visible in the selected
    // colour to mark the place.
    Show(_parts.astronautCard != nullptr ? &_parts.astronautCard->GetNode() : nullptr, filled);
    Show(_parts.strengthText != nullptr ? &_parts.strengthText->GetNode() : nullptr, filled);
    Show(_parts.nameText != nullptr ? &_parts.nameText->GetNode() : nullptr, filled);
    Show(_parts.button != nullptr ? &_parts.button->GetNode() : nullptr, filled);
}

void AstronautSelectCard::AddListeners()
{
    if (_parts.astronautCard != nullptr)
    {
        _parts.astronautCard->AddListeners();
    }
}

void AstronautSelectCard::RemoveListeners()
{
    Unbind();
    if (_parts.astronautCard != nullptr)
    {
        _parts.astronautCard->RemoveListeners();
    }
}

void AstronautSelectCard::OnButtonChoose()
{
    // A refused deploy leaves quietly and sends no event, so the picker stays open as it was.
    if (_gameState == nullptr || !AstronautRules::Deploy(*_gameState, _astronautStateNumber, _depositState))
    {
        return;
    }
    if (auto* hubs = Services().Resolve<Events::GameEvents>())
    {
        hubs->Astronaut.OnChooseAstronaut();
    }
}

void AstronautSelectCard::OnButtonRemove()
{
    // Only the astronaut's number is needed here, whereas Deploy also takes the deposit.
    if (_gameState == nullptr || !AstronautRules::Withdraw(*_gameState, _astronautStateNumber))
    {
        return;
    }
    if (auto* hubs = Services().Resolve<Events::GameEvents>())
    {
        hubs->Astronaut.OnRemoveAstronaut();
    }
}

void AstronautSelectCard::OnDestroy() { RemoveListeners(); }
} // namespace Dravik::UI::MenuElements
