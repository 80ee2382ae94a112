/*
 * Runs one stock entry on screen: it paints the bound item's icon, name and numbers, and turns
 * presses into events. The owning list calls UpdateDisplayValues repeatedly, and that rewrites a
 * label only when its number has changed. A tap raises the selected event and leaves the highlight
 * to whoever then calls Select. A press starts the OnHold routine, which shares the _holding flag
 * with OnPointerUp and OnDisable: either of them clearing it ends the hold, and holding past the
 * time-out flips the item's automatic flag. Bind has to come before the updates have anything to
 * show.
 */
#include "ui/screens/resources/item_display.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/scheduling/routine.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/main_thread.h"
#include "game/state/i_resource_item.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

#include <algorithm>

namespace Dravik::UI
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

bool OnMainThread()
{
    // Without a registered MainThread service the answer is yes, so a setup that has none still
    // animates its holds.
    const auto* mainThread = Services().Resolve<Core::MainThread>();
    return mainThread == nullptr || mainThread->IsMainThread();
}
} // namespace

void PlayUiSound(int uiSoundType, bool stopOnSceneChange)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(static_cast<UISoundType>(uiSoundType), false, stopOnSceneChange, std::nullopt);
    }
}

ItemDisplay::ItemDisplay(Parts parts) : _parts(parts) {}

// A null item leaves the old icon and texts in place, but UpdateDisplayValues and UpdateAuto then
// do nothing. The cached numbers are not reset here, which is harmless because each text depends
// on its number alone.
void ItemDisplay::Bind(State::IResourceItem* item)
{
    Item = item;
    if (item == nullptr)
    {
        return;
    }
    if (_parts.image != nullptr)
    {
        // Icons are drawn in the resource's tint; the data's picture names have no atlas yet.
        engine::Color tint = item->Tint();
        if (_parts.icon != nullptr)
        {
            _parts.icon->SetText(Theme::Default().IconGlyph(item->Image()));
            _parts.icon->SetColor(tint);
            // Only the tile behind the glyph is faded, after the glyph has taken the full tint: an
            // alpha of 1.0 becomes 0.22. Without a glyph the image keeps the whole tint.
            tint.a *= 0.22f;
        }
        _parts.image->SetColor(tint);
    }
    ScreenTexts::BindName(_parts.name, item->Name());
}

std::string ItemDisplay::FormatValue(double value) const { return DisplayFormat::DisplayCost(value); }

void ItemDisplay::UpdateDisplayValues()
{
    if (Item == nullptr)
    {
        return;
    }
    const double amount = Item->Amount();
    // The cache starts at -1, so the first update of a stock of 0 still writes its text. Later
    // calls format nothing until the number moves.
    if (amount != lastAmount)
    {
        lastAmount = amount;
        SetLabelText(_parts.amount, DisplayFormat::DisplayAmount(amount));
    }
    const double value = Item->Value();
    if (value != lastValue)
    {
        lastValue = value;
        SetLabelText(_parts.value, FormatValue(value));
    }
    // Checked on each update, since the flag can be changed from elsewhere, such as the menu's
    // stop button. The call is virtual, so a card applies its own layout.
    UpdateAuto();
}

void ItemDisplay::UpdateAuto()
{
    if (Item == nullptr)
    {
        return;
    }
    const bool automatic = Item->Auto();
    if (_parts.autoMarker != nullptr && _parts.autoMarker->IsActiveSelf() != automatic)
    {
        _parts.autoMarker->SetActive(automatic);
    }
    // The amount is shown exactly when the marker is not, so finding its active state equal to the
    // flag means it is the wrong way round and has to be switched.
    if (_parts.amount != nullptr && _parts.amount->GetNode().IsActiveSelf() == automatic)
    {
        _parts.amount->GetNode().SetActive(!automatic);
    }
}

void ItemDisplay::Select(bool active)
{
    if (_parts.selected != nullptr)
    {
        _parts.selected->SetActive(active);
    }
    if (active)
    {
        // Sound goes with selecting only; a list that deselects its other entries in the same pass
        // stays quiet for them.
        PlayUiSound(static_cast<int>(UISoundType::SelectResource), false);
    }
    const engine::Color& colour = active ? _parts.selectedColorText : _parts.unSelectedColorText;
    for (engine::Label* label : {_parts.name, _parts.amount, _parts.value})
    {
        if (label != nullptr)
        {
            label->SetColor(colour);
        }
    }
    if (_parts.autoMarker != nullptr)
    {
        // The marker may be a plain label or a larger node; only one with a label on itself is
        // recoloured.
        if (auto* label = _parts.autoMarker->GetComponent<engine::Label>())
        {
            label->SetColor(colour);
        }
    }
}

void ItemDisplay::SetButtonOnHoldAnimation(float currentProgress)
{
    if (_parts.holdBackground == nullptr)
    {
        return;
    }
    engine::Color colour = _parts.holdBackground->GetColor();
    // Progress is clamped before scaling, so a late step cannot push the alpha past its maximum:
    // with a maximum of 0.8, progress 0.5 gives 0.4 and progress 1.3 gives 0.8. The colour's other
    // channels are kept.
    colour.a = _parts.maxAlphaOnHoldBackground * std::clamp(currentProgress, 0.0f, 1.0f);
    _parts.holdBackground->SetColor(colour);
}

// With a delay of 5 and a time-out of 8 the fill starts at 5; with a time-out of 3 it starts at
// once. A negative delay counts as 0.
float ItemDisplay::HoldAnimationDelay(float timeout) const
{
    // A delay at or past the time-out would divide by zero or less and the fill would never be seen.
    return _parts.onHoldAnimationDelay < timeout ? std::max(_parts.onHoldAnimationDelay, 0.0f) : 0.0f;
}

void ItemDisplay::OnPointerClick(engine::PointerEventData&)
{
    if (auto* hubs = Services().Resolve<Events::GameEvents>())
    {
        hubs->Resources.OnSelected(Item);
    }
}

void ItemDisplay::OnPointerDown(engine::PointerEventData&)
{
    if (auto* scheduler = Services().Resolve<Corvane::Scheduling::IScheduler>())
    {
        scheduler->Schedule(OnHold(engine::Handle<ItemDisplay>(this)));
    }
}

void ItemDisplay::OnPointerUp(engine::PointerEventData&) { _holding = false; }

void ItemDisplay::OnDisable()
{
    // A screen closed under the finger never sees its pointer up.
    _holding = false;
}

// Static and given a handle, because the entry can be destroyed while the routine is suspended.
// The handle is tested again after each yield, before any member is touched.
Corvane::Scheduling::Routine ItemDisplay::OnHold(engine::Handle<ItemDisplay> self)
{
    if (!self)
    {
        co_return;
    }
    self->_holding = true;
    const auto* config = Services().Resolve<Data::GameConfig>();
    const float timeout = config != nullptr ? config->HoldTimeout() : 0.0f;
    const engine::IClock& clock = self->GetNode().GetEngine()->Clock();
    const auto start = clock.LocalNow();
    if (self->_parts.holdBackground != nullptr)
    {
        self->_parts.holdBackground->GetNode().SetActive(true);
    }
    self->SetButtonOnHoldAnimation(0.0f);
    while (self && self->_holding)
    {
        // Replay steps run off the main thread as far as views are concerned: the entry is left alone there.
        if (OnMainThread())
        {
            const float elapsed = std::chrono::duration<float>(clock.LocalNow() - start).count();
            const float delay = self->HoldAnimationDelay(timeout);
            if (elapsed >= delay)
            {
                // For a delay of 5 and a time-out of 8, 6.5 seconds into the press gives 1.5 / 3 =
                // 0.5. When both are 0 the division is skipped and the fill is full.
                self->SetButtonOnHoldAnimation(timeout > delay ? (elapsed - delay) / (timeout - delay) : 1.0f);
            }
            if (elapsed > timeout && self->Item != nullptr)
            {
                self->Item->SetAuto(!self->Item->Auto());
                if (auto* hubs = Services().Resolve<Events::GameEvents>())
                {
                    hubs->Resources.OnAuto(self->Item);
                }
                // Ends the loop after this pass, so one press flips the flag once however long the
                // finger stays down.
                self->_holding = false;
                self->OnHoldToggled();
            }
        }
        co_yield nullptr;
    }
    // Reached after a release, a disable or a completed hold, and the fill is cleared in each
    // case. A destroyed entry has nothing left to clear.
    if (self)
    {
        self->SetButtonOnHoldAnimation(0.0f);
    }
}
} // namespace Dravik::UI
