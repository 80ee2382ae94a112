/*
 * Builds the astronaut collection as two groups of cards, found and not yet found, sorts them and
 * stacks headings and grids from the top down. The cards are made on load and rebuilt from scratch
 * when the menu opens with astronauts still to find, or when the number found changes while it is
 * open. Found cards listen to events only between showing and hiding. New cards start without
 * listeners, so a rebuild has to be followed by ActivateAstronautsCards.
 */
#include "ui/screens/astronauts/astronaut_menu.h"

#include "engine/core/node.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_card.h"

#include <algorithm>
#include <string>

namespace Corvane::UI::Menus
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Stretches the node over its parent's width and hangs it from the top edge. Upward is positive,
// so the distance down is negated.
void Place(engine::Node* node, float top, float height)
{
    if (node == nullptr)
    {
        return;
    }
    engine::RectTransform& rect = engine::RequireRect(*node);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
}
} // namespace

void AstronautMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    // Has to come before LoadAstronauts, which builds nothing without the game state.
    _gameState = Services().Resolve<Dravik::State::GameState>();
    LoadAstronauts();
}

// Appends to the card lists without emptying them; ReLoadAstronauts clears them before calling
// this again.
void AstronautMenu::LoadAstronauts()
{
    collectedAstronauts = 0;
    if (_gameState == nullptr || !_parts.astronautCardTemplate)
    {
        return;
    }
    totalAstronauts = static_cast<int>(_gameState->Astronauts.size());
    for (int n = 0; n < totalAstronauts; ++n)
    {
        // The index n is also the number handed to the card. An empty entry counts as not
        // collected.
        const auto& astronaut = _gameState->Astronauts[static_cast<std::size_t>(n)];
        const bool collected = astronaut != nullptr && astronaut->Collected();
        engine::Node* parent = collected ? _parts.foundAstronautsParent : _parts.notFoundAstronautsParent;
        engine::Node* node = parent != nullptr ? _parts.astronautCardTemplate(*parent) : nullptr;
        AstronautCard* card = node != nullptr ? node->GetComponent<AstronautCard>() : nullptr;
        if (card == nullptr)
        {
            continue;
        }
        if (collected)
        {
            card->Init(n);
            _foundAstronautsCard.push_back(card);
            ++collectedAstronauts;
        }
        else
        {
            card->Init(n, false);
            _notFoundAstronautsCard.push_back(card);
        }
    }
    const bool anyFound = collectedAstronauts > 0;
    if (_parts.foundAstronautsLabel != nullptr)
    {
        _parts.foundAstronautsLabel->SetActive(anyFound);
    }
    for (engine::Node* zone : _parts.emptyZones)
    {
        zone->SetActive(anyFound);
    }
    // With everyone found there is nothing left to watch for, so the heading goes and no
    // subscription is made. Otherwise the menu subscribes once: a rebuild comes through here
    // again, and the stored hub stops a second subscription.
    if (collectedAstronauts == totalAstronauts)
    {
        if (_parts.notFoundAstronautsLabel != nullptr)
        {
            _parts.notFoundAstronautsLabel->SetActive(false);
        }
    }
    else if (auto* hubs = Services().Resolve<Dravik::Events::GameEvents>();
             hubs != nullptr && _cardsChangedHub == nullptr)
    {
        hubs->Astronaut.AstronautCardsChanged.Subscribe<&AstronautMenu::AstronautCardsChanged>(this);
        _cardsChangedHub = hubs;
    }
    SortAstronautsDisplayOrder(_foundAstronautsCard);
    SortAstronautsDisplayOrder(_notFoundAstronautsCard);
    if (_parts.foundAstronautsLocalizedText != nullptr)
    {
        _parts.foundAstronautsLocalizedText->SetArguments(
            {std::to_string(collectedAstronauts), std::to_string(totalAstronauts)});
        _parts.foundAstronautsLocalizedText->RefreshString();
    }
    // Comes last because it reads the headings' active state and the sizes of both card lists.
    Layout();
}

void AstronautMenu::Layout()
{
    auto rows = [this](std::size_t cards)
    {
        // Rounds up to whole rows: if Columns were 3, 7 cards would give (7 + 2) / 3 = 3 rows, and
        // no cards (0 + 2) / 3 = 0, so an empty group takes no height.
        const auto count = static_cast<float>((cards + Columns - 1) / Columns);
        return count * (_parts.cardHeight + _parts.spacing);
    };
    float top = 0.0f;
    // A hidden heading takes no room, so what follows moves up.
    if (_parts.foundAstronautsLabel != nullptr && _parts.foundAstronautsLabel->IsActiveSelf())
    {
        Place(_parts.foundAstronautsLabel, top, _parts.headingHeight);
        top += _parts.headingHeight;
    }
    Place(_parts.foundAstronautsParent, top, rows(_foundAstronautsCard.size()));
    top += rows(_foundAstronautsCard.size());
    if (_parts.notFoundAstronautsLabel != nullptr && _parts.notFoundAstronautsLabel->IsActiveSelf())
    {
        Place(_parts.notFoundAstronautsLabel, top, _parts.headingHeight);
        top += _parts.headingHeight;
    }
    Place(_parts.notFoundAstronautsParent, top, rows(_notFoundAstronautsCard.size()));
    top += rows(_notFoundAstronautsCard.size());
    if (_parts.content != nullptr)
    {
        // After the last group, top is the height of everything stacked, which the content must
        // span.
        engine::RequireRect(*_parts.content).SetSizeDelta({0.0f, top});
    }
}

void AstronautMenu::SortAstronautsDisplayOrder(std::vector<AstronautCard*>& cards)
{
    // The sort is stable, so cards with equal order numbers keep the order of the game state.
    // Cards must have been through Init, as the order number is looked up from their astronaut.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const AstronautCard* a, const AstronautCard* b)
                     { return a->GetAsonautDisplayOrderNumber() < b->GetAsonautDisplayOrderNumber(); });
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        // The grid follows sibling order, so sorting the list alone would change nothing on
        // screen.
        cards[i]->GetNode().SetSiblingIndex(static_cast<std::ptrdiff_t>(i));
    }
}

void AstronautMenu::OnMenuShowStarted()
{
    // Astronauts may have been found while the menu was closed. With no card left in the not-found
    // group a rebuild could change nothing.
    if (!_notFoundAstronautsCard.empty())
    {
        ReLoadAstronauts();
    }
    ActivateAstronautsCards();
    _isAstronautsMenuOpen = true;
}

void AstronautMenu::OnMenuHideEnded()
{
    _isAstronautsMenuOpen = false;
    DisableAstronautsCards();
}

void AstronautMenu::ReLoadAstronauts()
{
    // Cards go out of their grids at once (the grid lays out only the new ones), and are destroyed at the end of
    // the frame, so a card whose own click led here finishes that click first.
    for (auto* list : {&_foundAstronautsCard, &_notFoundAstronautsCard})
    {
        for (AstronautCard* card : *list)
        {
            // The node lives on until the end of the frame, so the card must stop hearing events
            // now.
            card->RemoveListeners();
            engine::Node& node = card->GetNode();
            node.SetActive(false);
            engine::Destroy(node);
        }
        // The pointers would dangle once the nodes are destroyed, and LoadAstronauts adds to these
        // lists.
        list->clear();
    }
    LoadAstronauts();
}

void AstronautMenu::ActivateAstronautsCards()
{
    for (AstronautCard* card : _foundAstronautsCard)
    {
        // The card heard no events while the menu was closed, so it catches up before it starts
        // listening.
        card->UpdateInfo();
        card->AddListeners();
    }
}

void AstronautMenu::DisableAstronautsCards()
{
    for (AstronautCard* card : _foundAstronautsCard)
    {
        card->RemoveListeners();
    }
}

// Stays subscribed while the menu is closed, but only rebuilds when it is open; OnMenuShowStarted
// catches up otherwise.
void AstronautMenu::AstronautCardsChanged()
{
    if (_gameState == nullptr)
    {
        return;
    }
    // The model collects on every card gain; this catches a change raised without one.
    Dravik::Core::AstronautRules::Collect(*_gameState);
    int collected = 0;
    for (const auto& astronaut : _gameState->Astronauts)
    {
        collected += astronaut != nullptr && astronaut->Collected() ? 1 : 0;
    }
    // Going from 4 found to 5 moves a card between groups and needs a rebuild. If the count stays
    // at 4, the found cards refresh themselves through their own listeners.
    if (collected != collectedAstronauts && _isAstronautsMenuOpen)
    {
        ReLoadAstronauts();
        ActivateAstronautsCards();
    }
}

void AstronautMenu::OnDestroy()
{
    // Unsubscribes only if the stored hub is still the registered one; a replaced hub is compared
    // by address and not used.
    if (_cardsChangedHub != nullptr && _cardsChangedHub == Services().Resolve<Dravik::Events::GameEvents>())
    {
        _cardsChangedHub->Astronaut.AstronautCardsChanged.Unsubscribe<&AstronautMenu::AstronautCardsChanged>(this);
    }
    _cardsChangedHub = nullptr;
    Menu::OnDestroy();
}
} // namespace Corvane::UI::Menus
