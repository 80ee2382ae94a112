/*
 * Fills the details popup for one astronaut and handles its promotion. Populate takes the state
 * number, sets the parts that stay fixed, such as portrait, name and rarity, and calls
 * ShowProgress for those a promotion changes. OnPromote lets AstronautRules do the promotion, runs
 * ShowProgress again and raises the level-up event that listening cards refresh on. The popup is
 * reused from one astronaut to the next, so Populate has to run before each showing, and
 * ClosePopup undoes the button binding made by ShowProgress.
 */
#include "ui/screens/astronauts/astronaut_details_popup.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/astronauts/popup_tint.h"
#include "ui/screens/deposit/screen_texts.h"

#include <algorithm>

namespace Dravik::UI::Popups
{
namespace
{
using Core::AstronautRules;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Without a registered sound manager this is silent and the caller carries on.
void Play(UISoundType sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

void SetShown(engine::Node* node, bool shown)
{
    if (node != nullptr)
    {
        node->SetActive(shown);
    }
}

std::string Strength(float value) { return "x" + DisplayFormat::FormatNumberAstronautStrength(value); }
} // namespace

void AstronautDetailsPopup::Populate(int astronautStateNo)
{
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    // Only the number is kept; ShowProgress and OnPromote look the astronaut up again from it.
    _astronautStateNumber = astronautStateNo;
    State::AstronautState* astronaut =
        _gameState != nullptr ? AstronautRules::At(*_gameState, astronautStateNo) : nullptr;
    // Icons left from the last astronaut must go first, since the loop below only switches icons
    // on.
    for (engine::Label* icon : _parts.traitIcons)
    {
        SetShown(icon != nullptr ? &icon->GetNode() : nullptr, false);
    }
    if (astronaut == nullptr || astronaut->Astronaut == nullptr)
    {
        return;
    }
    const Data::Astronauts::AstronautData& data = *astronaut->Astronaut;
    for (const auto& trait : astronaut->Astronaut->GetTraitData())
    {
        // The trait's enum value picks the icon slot; values beyond the array are skipped.
        const auto index = static_cast<std::size_t>(trait.Trait());
        if (index < _parts.traitIcons.size() && _parts.traitIcons[index] != nullptr)
        {
            _parts.traitIcons[index]->SetText(AstronautLook::TraitGlyph(trait.Trait()));
            SetShown(&_parts.traitIcons[index]->GetNode(), true);
        }
    }
    if (_parts.backgroundImage != nullptr)
    {
        _parts.backgroundImage->SetText(AstronautLook::PortraitGlyph(data.Image()));
        _parts.backgroundImage->SetColor(AstronautLook::RarityColor(data.Rarity()));
    }
    if (_parts.astronautName != nullptr)
    {
        ScreenTexts::Bind(*_parts.astronautName, AstronautLook::Table, AstronautLook::NameKey(data.Name()), data.Name())
            .RefreshString();
    }
    if (_parts.astronautRarity != nullptr)
    {
        const char* rarity = AstronautLook::RarityKey(data.Rarity());
        ScreenTexts::Bind(*_parts.astronautRarity, AstronautLook::Table, rarity, rarity);
        _parts.astronautRarity->SetColor(AstronautLook::RarityColor(data.Rarity()));
    }
    ShowProgress();
    engine::Node* badge = _parts.depositNumberText != nullptr ? _parts.depositNumberText->GetNode().Parent() : nullptr;
    if (astronaut->IsDeployed() && astronaut->AssociatedDepositNumber() >= 0)
    {
        _parts.depositNumberText->SetText("#" + std::to_string(astronaut->AssociatedDepositNumber() + 1));
        SetShown(badge, true);
    }
    else
    {
        // The badge may still be showing from the astronaut viewed before.
        SetShown(badge, false);
    }
}

// Kept apart from Populate so that a promotion can refresh level, cards and strength without
// setting the portrait and texts again.
void AstronautDetailsPopup::ShowProgress()
{
    State::AstronautState* astronaut =
        _gameState != nullptr ? AstronautRules::At(*_gameState, _astronautStateNumber) : nullptr;
    if (astronaut == nullptr)
    {
        return;
    }
    const int owned = astronaut->CardsOwned();
    const int required = astronaut->CardsRequired();
    const bool top = !astronaut->HasNextLevel();
    engine::Node* bar = _parts.progressBarImage != nullptr ? _parts.progressBarImage->GetNode().Parent() : nullptr;
    // Two exclusive layouts: the progress bar while cards are lacking or the top level is reached,
    // else the promote button. With 10 cards required, 7 owned shows "7/10" and a fill of 0.7; 10
    // owned swaps the bar for the button.
    if (top || owned < required)
    {
        SetShown(_parts.promoteBtn != nullptr ? &_parts.promoteBtn->GetNode() : nullptr, false);
        SetShown(_parts.progressText != nullptr ? &_parts.progressText->GetNode() : nullptr, true);
        SetShown(bar, true);
        cardsCollected = top ? "MAX" : std::to_string(owned) + "/" + std::to_string(required);
        if (_parts.progressText != nullptr)
        {
            _parts.progressText->SetText(cardsCollected);
        }
        if (_parts.progressBarImage != nullptr)
        {
            // The top level is tested first, so the card counts are not divided there and the bar
            // is simply full.
            _parts.progressBarImage->SetFillAmount(
                top || required <= 0 ? 1.0f
                                     : std::clamp(static_cast<float>(owned) / static_cast<float>(required), 0.f, 1.f));
        }
    }
    else
    {
        if (_parts.promoteBtnCost != nullptr)
        {
            _parts.promoteBtnCost->SetText(
                DisplayFormat::DisplayCurrency(static_cast<float>(AstronautRules::PromotionCost(*astronaut))));
        }
        SetShown(_parts.promoteBtn != nullptr ? &_parts.promoteBtn->GetNode() : nullptr, true);
        // ShowProgress can run several times while the popup is open. Without the flag each run
        // would add another listener, and one click would then promote more than once.
        if (_parts.promoteBtn != nullptr && !_promoteBound)
        {
            _parts.promoteBtn->OnClick().AddListener(this, &AstronautDetailsPopup::OnPromote);
            _promoteBound = true;
        }
        SetShown(_parts.progressText != nullptr ? &_parts.progressText->GetNode() : nullptr, false);
        SetShown(bar, false);
    }
    levelNo = astronaut->Level();
    if (_parts.levelText != nullptr)
    {
        _parts.levelText->SetText(top ? "Level " + std::to_string(levelNo) + " (max)"
                                      : "Level " + std::to_string(levelNo));
    }
    if (_parts.currentTraitStrength != nullptr)
    {
        _parts.currentTraitStrength->SetText(Strength(AstronautRules::ShownStrength(*astronaut)));
    }
    if (_parts.nextTraitStrength != nullptr)
    {
        // There is no next level at the top, so the text is emptied; this also clears the value
        // shown before the last promotion.
        _parts.nextTraitStrength->SetText(top ? "" : Strength(AstronautRules::NextShownStrength(*astronaut)));
    }
}

void AstronautDetailsPopup::OnPromote()
{
    State::AstronautState* astronaut =
        _gameState != nullptr ? AstronautRules::At(*_gameState, _astronautStateNumber) : nullptr;
    // The astronaut is only non-null when _gameState is, so the dereference in the second test is
    // reached with a valid state. Any result other than Promoted plays the refusal sound and
    // leaves the display unchanged.
    if (astronaut == nullptr || AstronautRules::Promote(*_gameState, *astronaut) != AstronautRules::Promotion::Promoted)
    {
        Play(UISoundType::CannotPurchase);
        return;
    }
    // Redraws from the new level: if the cards now owned cover the next requirement the button
    // stays with its new cost, otherwise the bar returns.
    ShowProgress();
    if (auto* hubs = Services().Resolve<Events::GameEvents>())
    {
        // Lets the cards that listen, such as those of the open collection, show the new level;
        // this popup has already refreshed itself.
        hubs->Astronaut.OnLevelUp();
    }
    Play(UISoundType::StorePurchaseSuccess);
}

// Hides the popup and then its tint, if a menu manager is set. The button is unbound either way.
void AstronautDetailsPopup::ClosePopup()
{
    Play(UISoundType::Back);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
        PopupTint::Hide(*Manager());
    }
    if (_parts.promoteBtn != nullptr)
    {
        _parts.promoteBtn->OnClick().RemoveListener(this, &AstronautDetailsPopup::OnPromote);
    }
    // Goes together with the removal above: were the flag left set, the next ShowProgress would
    // skip binding and the button would not respond.
    _promoteBound = false;
}
} // namespace Dravik::UI::Popups
