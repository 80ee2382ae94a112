/*
 * Draws one astronaut card from the game state and keeps it current while it listens to events.
 * One Init overload dresses the card as still to be found; the other marks it found and ends in
 * UpdateInfo, which the level-up and card-count events run again later. Both overloads drop
 * existing listeners, so AddListeners has to follow Init. The astronaut is looked up by number on
 * each use, not kept as a pointer, and parts left null are skipped.
 */
#include "ui/screens/astronauts/astronaut_card.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_details_popup.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/astronauts/popup_tint.h"
#include "ui/shell/menu_service.h"

#include <algorithm>
#include <string>

namespace Dravik::UI::MenuElements
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Null is accepted, so optional parts can be passed straight in; a node already in the wanted
// state is not touched.
void Show(engine::Node* node, bool shown)
{
    if (node != nullptr && node->IsActiveSelf() != shown)
    {
        node->SetActive(shown);
    }
}

void Show(engine::Label* label, bool shown) { Show(label != nullptr ? &label->GetNode() : nullptr, shown); }

void SetText(engine::Label* label, const std::string& text)
{
    if (label != nullptr && label->Text() != text)
    {
        label->SetText(text);
    }
}
} // namespace

// Null before an Init has resolved the game state, so callers check the result.
State::AstronautState* AstronautCard::Astronaut() const
{
    return _gameState != nullptr ? Core::AstronautRules::At(*_gameState, _astronautStateNumber) : nullptr;
}

void AstronautCard::ShowTraits(const engine::Color& tint)
{
    for (engine::Label* icon : _parts.traitIcons)
    {
        // Hide all icons first: a second Init may bring an astronaut with fewer traits, and the
        // old icons would stay.
        Show(icon, false);
    }
    State::AstronautState* astronaut = Astronaut();
    if (astronaut == nullptr || astronaut->Astronaut == nullptr)
    {
        return;
    }
    for (const auto& trait : astronaut->Astronaut->GetTraitData())
    {
        // The trait's enum value is the slot in traitIcons. A negative value would wrap to a huge
        // index, so this one comparison guards both ends.
        const auto index = static_cast<std::size_t>(trait.Trait());
        if (index < _parts.traitIcons.size() && _parts.traitIcons[index] != nullptr)
        {
            engine::Label& icon = *_parts.traitIcons[index];
            icon.SetText(AstronautLook::TraitGlyph(trait.Trait()));
            icon.SetColor(tint);
            Show(&icon, true);
        }
    }
}

// The unnamed flag is not read: choosing this overload is what gives the not-found look, whether
// true or false is passed.
void AstronautCard::Init(int astronautStateNo, bool)
{
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    RemoveListeners();
    _astronautStateNumber = astronautStateNo;
    // While this is false UpdateInfo returns early, so a refresh cannot bring back the level,
    // progress and strength hidden below.
    _found = false;
    ShowTraits(_parts.toBeFoundTraitColor);
    if (State::AstronautState* astronaut = Astronaut(); astronaut != nullptr && astronaut->Astronaut != nullptr)
    {
        SetText(_parts.backgroundImage, AstronautLook::PortraitGlyph(astronaut->Astronaut->Silhouette()));
    }
    if (_parts.backgroundImage != nullptr)
    {
        _parts.backgroundImage->SetColor(AstronautLook::SilhouetteColor());
    }
    Show(_parts.levelText, false);
    Show(_parts.progressText, false);
    // The parent is hidden, not just the fill image, so the bar's frame goes with it.
    Show(_parts.progressBarImage != nullptr ? _parts.progressBarImage->GetNode().Parent() : nullptr, false);
    Show(_parts.levelUpIndicator, false);
    Show(_parts.depositNumberText != nullptr ? _parts.depositNumberText->GetNode().Parent() : nullptr, false);
    Show(_parts.strengthText, false);
}

void AstronautCard::Init(int astronautStateNo)
{
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    RemoveListeners();
    _astronautStateNumber = astronautStateNo;
    // Must be set before the UpdateInfo call at the end, which does nothing for a card not marked
    // as found.
    _found = true;
    // UpdateInfo shows the strength again; it stays hidden if the astronaut cannot be looked up.
    Show(_parts.strengthText, false);
    ShowTraits(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    State::AstronautState* astronaut = Astronaut();
    if (astronaut != nullptr && astronaut->Astronaut != nullptr && _parts.backgroundImage != nullptr)
    {
        _parts.backgroundImage->SetText(AstronautLook::PortraitGlyph(astronaut->Astronaut->Image()));
        _parts.backgroundImage->SetColor(AstronautLook::RarityColor(astronaut->Astronaut->Rarity()));
    }
    UpdateInfo();
}

void AstronautCard::UpdateInfo()
{
    State::AstronautState* astronaut = Astronaut();
    if (astronaut == nullptr || !_found)
    {
        return;
    }
    levelNo = astronaut->Level();
    const bool top = !astronaut->HasNextLevel();
    const int owned = astronaut->CardsOwned();
    const int required = astronaut->CardsRequired();
    SetText(_parts.levelText, top ? "Lv " + std::to_string(levelNo) + " MAX" : "Lv " + std::to_string(levelNo));
    Show(_parts.levelText, true);
    Show(_parts.progressText, true);
    // With 3 cards owned of 10 the text is "3/10" and the bar fills to 0.3; with 14 of 10 the text
    // is "14/10" and the fill is clamped to 1. At the top level only the owned count is shown.
    SetText(_parts.progressText, top ? std::to_string(owned) : std::to_string(owned) + "/" + std::to_string(required));
    Show(_parts.progressBarImage != nullptr ? _parts.progressBarImage->GetNode().Parent() : nullptr, true);
    // At the top level, or with nothing required, the bar is full: never a division by zero.
    const float fill =
        top || required <= 0 ? 1.0f : std::clamp(static_cast<float>(owned) / static_cast<float>(required), 0.0f, 1.0f);
    const bool promotable = astronaut->CanSpendCards();
    if (_parts.progressBarImage != nullptr)
    {
        _parts.progressBarImage->SetFillAmount(fill);
        _parts.progressBarImage->SetColor(promotable || top ? _parts.completeColor : _parts.incompleteColor);
    }
    Show(_parts.levelUpIndicator, promotable);
    // UpdateInfo runs on every card event, so a bounce already playing is kept; starting another
    // would put two tweens on the same node. The loop repeats by itself, which is why OnDestroy
    // kills it.
    if (promotable && !levelUpTween.IsPlaying() && _parts.levelUpIndicator != nullptr &&
        _parts.levelUpIndicator->ChildCount() > 0)
    {
        engine::Node& bounce = *_parts.levelUpIndicator->Children().begin();
        levelUpTween = engine::PunchAnchoredPosition(engine::RequireRect(bounce), glm::vec2(0.0f, 5.0f), 2.0f, 10, 1.0f)
                           .SetLoops(-1, engine::LoopType::Restart);
    }
    UpdateAssociatedDepositNumber();
    Show(_parts.strengthText, true);
    SetText(_parts.strengthText,
            "x" + DisplayFormat::FormatNumberAstronautStrength(Core::AstronautRules::ShownStrength(*astronaut)));
}

// Runs as part of UpdateInfo and also directly as the handler for choosing and removing an
// astronaut, where only the badge can have changed.
void AstronautCard::UpdateAssociatedDepositNumber()
{
    State::AstronautState* astronaut = Astronaut();
    engine::Node* badge = _parts.depositNumberText != nullptr ? _parts.depositNumberText->GetNode().Parent() : nullptr;
    const bool deployed = astronaut != nullptr && astronaut->IsDeployed() && astronaut->AssociatedDepositNumber() >= 0;
    if (deployed)
    {
        // Deposit numbers count from zero in the state and from one on screen: deposit 0 reads
        // "#1". A negative number counts as not deployed.
        SetText(_parts.depositNumberText, "#" + std::to_string(astronaut->AssociatedDepositNumber() + 1));
    }
    Show(badge, deployed);
}

// _listening doubles as the guard against subscribing twice. Without the event hubs nothing is
// connected, not even the button, so a later call can still do the whole job.
void AstronautCard::AddListeners()
{
    if (_listening != nullptr)
    {
        return;
    }
    auto* hubs = Services().Resolve<Events::GameEvents>();
    if (hubs == nullptr)
    {
        return;
    }
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().AddListener(this, &AstronautCard::OnButtonClick);
    }
    hubs->Astronaut.ChooseAstronaut.Subscribe<&AstronautCard::UpdateAssociatedDepositNumber>(this);
    hubs->Astronaut.RemoveAstronaut.Subscribe<&AstronautCard::UpdateAssociatedDepositNumber>(this);
    hubs->Astronaut.LevelUp.Subscribe<&AstronautCard::LevelUp>(this);
    hubs->Astronaut.AstronautCardsChanged.Subscribe<&AstronautCard::AstronautCardsUpdated>(this);
    // Remember which hubs were used, so that RemoveListeners can tell whether they are still the
    // registered ones.
    _listening = hubs;
}

// May run when nothing was added, as on a card's first Init.
void AstronautCard::RemoveListeners()
{
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().RemoveListener(this, &AstronautCard::OnButtonClick);
    }
    // Only from the hubs subscribed to: a scene change may have replaced them.
    if (_listening != nullptr && _listening == Services().Resolve<Events::GameEvents>())
    {
        _listening->Astronaut.ChooseAstronaut.Unsubscribe<&AstronautCard::UpdateAssociatedDepositNumber>(this);
        _listening->Astronaut.RemoveAstronaut.Unsubscribe<&AstronautCard::UpdateAssociatedDepositNumber>(this);
        _listening->Astronaut.LevelUp.Unsubscribe<&AstronautCard::LevelUp>(this);
        _listening->Astronaut.AstronautCardsChanged.Unsubscribe<&AstronautCard::AstronautCardsUpdated>(this);
    }
    // Cleared even when the hubs were replaced and nothing was unsubscribed; otherwise
    // AddListeners would refuse to join the new ones.
    _listening = nullptr;
}

// The event does not say which astronaut was promoted, so every listening card refreshes itself.
void AstronautCard::LevelUp() { UpdateInfo(); }

void AstronautCard::AstronautCardsUpdated() { UpdateInfo(); }

// A click does nothing until the details popup has been loaded.
void AstronautCard::OnButtonClick()
{
    auto* service = Services().Resolve<MenuService>();
    if (service == nullptr || !service->Loader().IsMenuLoaded(typeid(Popups::AstronautDetailsPopup)))
    {
        return;
    }
    auto& popup = service->GetMenu<Popups::AstronautDetailsPopup>();
    // Filled before it is shown, so the popup does not open with the previously viewed astronaut.
    popup.Populate(_astronautStateNumber);
    PopupTint::ShowBehind(*service, popup);
    service->ShowMenu(popup, true);
}

// The key AstronautMenu sorts by. A card without astronaut data gives 0.
int AstronautCard::GetAsonautDisplayOrderNumber() const
{
    State::AstronautState* astronaut = Astronaut();
    return astronaut != nullptr && astronaut->Astronaut != nullptr ? astronaut->Astronaut->DisplayOrderNo() : 0;
}

// The event hubs and the button hold a pointer to this card, and the tween moves its child node,
// so both are released before the card goes.
void AstronautCard::OnDestroy()
{
    RemoveListeners();
    levelUpTween.Kill();
}
} // namespace Dravik::UI::MenuElements
