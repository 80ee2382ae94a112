/*
 * Gives the card form of a stock entry its own look and its two direct actions, selling everything
 * and stopping automatic selling. Refreshing and holding still run through ItemDisplay, which
 * calls back into the overrides here for value text, marker state and the toggle sound. Both
 * buttons change the item first and raise the event afterwards, so listeners read the new state.
 */
#include "ui/screens/resources/item_display_alternate.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "framework/sound/ui_sound_type.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"

namespace Dravik::UI
{
namespace
{
Events::GameEvents* Hubs() { return Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>(); }
} // namespace

void ItemDisplayAlternate::Bind(State::IResourceItem* item)
{
    ItemDisplay::Bind(item);
    if (item == nullptr)
    {
        return;
    }
    if (_parts.tint != nullptr)
    {
        _parts.tint->SetColor(item->Tint());
    }
    if (_parts.holdBackground != nullptr)
    {
        engine::Color colour = item->Tint();
        // The fill's alpha carries the hold progress, so only the hue is taken from the item;
        // copying the tint's alpha would make the fill visible without a press.
        colour.a = _parts.holdBackground->GetColor().a;
        _parts.holdBackground->SetColor(colour);
    }
    // Starting with the marker off lets UpdateAuto, reached through UpdateDisplayValues below, see
    // a difference for an automatic item and then hide its number labels.
    if (_parts.autoMarker != nullptr)
    {
        _parts.autoMarker->SetActive(false);
    }
    UpdateDisplayValues();
}

std::string ItemDisplayAlternate::FormatValue(double value) const
{
    return DisplayFormat::DisplayCurrencyWithSign(value, true);
}

// The marker's own active state serves as the record of what was last shown: when it agrees with
// the item, the labels are not touched. A card without a marker therefore never hides its labels.
void ItemDisplayAlternate::UpdateAuto()
{
    if (Item == nullptr || _parts.autoMarker == nullptr || Item->Auto() == _parts.autoMarker->IsActiveSelf())
    {
        return;
    }
    const bool automatic = Item->Auto();
    _parts.autoMarker->SetActive(automatic);
    for (engine::Label* label : {_parts.amount, _parts.value})
    {
        if (label != nullptr)
        {
            label->GetNode().SetActive(!automatic);
        }
    }
}

// Unlike the row, the card keeps its text colours and shows selection through the highlight node
// alone.
void ItemDisplayAlternate::Select(bool active)
{
    if (_parts.selected != nullptr)
    {
        _parts.selected->SetActive(active);
    }
    if (active)
    {
        PlaySound();
    }
}

void ItemDisplayAlternate::PlaySound() { PlayUiSound(static_cast<int>(UISoundType::SelectResource), false); }

void ItemDisplayAlternate::SellButtonPressed()
{
    auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
    if (Item == nullptr || state == nullptr)
    {
        return;
    }
    // Kept before the stock is zeroed, since the payment below needs it: 12.5 units at a value of
    // 4 pay 50.
    const double sold = Item->Amount();
    // The stock is taken before Sell is raised, as the slider panel does, so handlers see the same state.
    Item->SetAmount(0.0);
    if (auto* hubs = Hubs())
    {
        hubs->Resources.OnSell(Item);
    }
    Core::Wallet::Gain(state->Wallet, sold * Item->Value());
    PlayUiSound(static_cast<int>(UISoundType::SellResources), true);
}

void ItemDisplayAlternate::StopAutoSell()
{
    if (Item == nullptr)
    {
        return;
    }
    // Sets the flag off instead of flipping it, so pressing the button twice cannot turn automatic
    // selling back on.
    Item->SetAuto(false);
    if (auto* hubs = Hubs())
    {
        // The same event as the screen's stop panel, so automatic selling hears it; then the entry is selected.
        hubs->Resources.OnAuto(Item);
        hubs->Resources.OnSelected(Item);
    }
    PlaySound();
}

void ItemDisplayAlternate::OnDisable()
{
    // Drops the highlight so that a card shown again does not look selected; the base call then
    // ends any running hold.
    if (_parts.selected != nullptr)
    {
        _parts.selected->SetActive(false);
    }
    ItemDisplay::OnDisable();
}
} // namespace Dravik::UI
