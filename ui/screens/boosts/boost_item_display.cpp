/*
 * Binds a row to one boost in Initialize, then polls the game state in Update and rewrites the
 * labels and buttons from it. While the boost runs, Update handles the remaining time and returns
 * early; otherwise it shows a price or charges and then the extras of the cash and idle-time
 * kinds. On an idle-time row the main button's text belongs to a localized binding, so the idle
 * branches leave that label alone. Presses only raise events, and their outcome shows up through
 * the state on a later frame.
 */
#include "ui/screens/boosts/boost_item_display.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/cash_boost.h"
#include "game/boosts/i_boost_screens.h"
#include "game/boosts/idle_time_boost.h"
#include "game/core/wallet.h"
#include "game/state/boost_state.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"
#include "ui/screens/boosts/boost_time_text.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

#include <algorithm>
#include <typeinfo>

namespace Dravik::UI
{
namespace
{
using Data::Boosts::CashBoost;
using Data::Boosts::IdleTimeBoost;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void SetText(engine::Label* label, const std::string& text)
{
    // Update calls this every frame, so the label is touched only when its text really differs.
    if (label != nullptr && label->Text() != text)
    {
        label->SetText(text);
    }
}

void SetShown(engine::Node* node, bool shown)
{
    if (node != nullptr && node->IsActiveSelf() != shown)
    {
        node->SetActive(shown);
    }
}

void SetInteractable(engine::Button* button, bool interactable)
{
    if (button != nullptr)
    {
        button->SetInteractable(interactable);
    }
}

// The cap as a share of its maximum; a maximum of 0 or less is a full gauge, never a division by zero.
float IdleFill(float idleTime, float maxIdleTime)
{
    if (maxIdleTime <= 0.0f)
    {
        return 1.0f;
    }
    // 6 of 8 hours fills 0.75 of the gauge; 9 of 8 is held at 1.
    return std::clamp(idleTime / maxIdleTime, 0.0f, 1.0f);
}
} // namespace

void BoostItemDisplay::Initialize(State::BoostState* boost)
{
    _state = Services().Resolve<State::GameState>();
    _boost = boost;
    _lastTimeLeft = -1;
    Data::Boosts::BoostData* type = boost != nullptr ? boost->Type : nullptr;
    // A boost without a type leaves the row unbound: Update returns at once, and on a first call
    // the events stay unresolved, so presses do nothing.
    if (type == nullptr)
    {
        return;
    }
    // Kinds are matched by their exact class: a kind derived from one of these is not it.
    _idleTime = typeid(*type) == typeid(IdleTimeBoost);
    // These two flags are what make the later static_casts to the idle-time and cash kinds valid,
    // so they must be set from the same type object.
    _cash = typeid(*type) == typeid(CashBoost);
    if (_parts._image != nullptr)
    {
        _parts._image->SetText(Theme::Default().IconGlyph(type->Image()));
    }
    SetShown(_parts._upgradeImageText != nullptr ? &_parts._upgradeImageText->GetNode() : nullptr, _idleTime);
    SetShown(_parts._fillImage != nullptr ? &_parts._fillImage->GetNode() : nullptr, _idleTime);
    for (engine::Node* frame : _parts.gaugeFrames)
    {
        SetShown(frame, _idleTime);
    }
    if (_idleTime)
    {
        const auto& idle = static_cast<const IdleTimeBoost&>(*type);
        if (_parts._cost != nullptr)
        {
            // Starts as the loading text; UpdateIdleTime switches the entry once it knows whether
            // the button is free or a video is ready.
            localizedCost = &ScreenTexts::Bind(*_parts._cost, Table, LoadingKey, LoadingKey);
        }
        if (_parts._image != nullptr)
        {
            _parts._image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        if (_parts._fillImage != nullptr && _state != nullptr)
        {
            _parts._fillImage->SetFillAmount(IdleFill(_state->IdleTime, idle.MaxIdleTime()));
        }
        SetText(_parts._costIdleTime, boost->Cost());
    }
    else
    {
        SetText(_parts._cost, boost->Cost());
    }
    if (_cash)
    {
        // Kept so that Update can tell when the reward has changed since it was put into the
        // description.
        cashBoostReward = static_cast<const CashBoost&>(*type).GetCashRewardValue();
    }
    const std::string& name = type->AssetName();
    if (_parts._title != nullptr)
    {
        ScreenTexts::Bind(*_parts._title, Table, name, type->Name());
    }
    if (_parts._description != nullptr)
    {
        localizedDescription =
            &ScreenTexts::Bind(*_parts._description, Table, name + " Description", type->Description());
        if (_cash)
        {
            localizedDescription->SetArguments({cashBoostReward});
        }
    }
    _events = Services().Resolve<Events::GameEvents>();
}

void BoostItemDisplay::Update()
{
    if (_boost == nullptr || _boost->Type == nullptr || _state == nullptr)
    {
        return;
    }
    Data::Boosts::BoostData& type = *_boost->Type;
    // Time() is in seconds and is turned into ticks to match the boost's Ticks, which count the
    // part already run. A 60-second boost that has run for 15 seconds has 45 left.
    const std::int64_t duration = static_cast<std::int64_t>(type.Time() * static_cast<float>(State::Ticks::PerSecond));
    if (_boost->Active())
    {
        const std::int64_t remaining = duration - _boost->Ticks;
        // Whole seconds, not the seconds part: a replay that skips exactly a minute still changes the text.
        const std::int64_t seconds = BoostTimeText::WholeSeconds(remaining);
        // Nothing else needs doing within the same second, because the icon and button were set
        // when the second last changed. The first frame of a run always gets past this, since -1
        // can't equal a count that is never negative.
        if (_lastTimeLeft == seconds)
        {
            return;
        }
        _lastTimeLeft = seconds;
        SetText(_parts._cost, BoostTimeText::Remaining(remaining));
        SetShown(_parts._relicsIcon, false);
        SetInteractable(_parts._boostBtn, false);
        return;
    }
    // The run is over: the next one writes its time at once, even if it starts on the same second.
    _lastTimeLeft = -1;
    // Without charges the price is shown and the wallet decides whether the button works. With
    // charges, say 3, the label reads "(3)" and the button works whatever the balance.
    if (_boost->Amount <= 0)
    {
        SetShown(_parts._relicsIcon, true);
        // Skipped on the idle-time row, where this label holds the ad state; writing the price
        // here would overwrite it.
        if (!_idleTime)
        {
            SetText(_parts._cost, _boost->Cost());
        }
        SetInteractable(_parts._boostBtn, Core::Wallet::CanSpendHC(_state->Wallet, type.Cost()));
    }
    else
    {
        SetShown(_parts._relicsIcon, false);
        if (!_idleTime)
        {
            SetText(_parts._cost, "(" + std::to_string(_boost->Amount) + ")");
        }
        SetInteractable(_parts._boostBtn, true);
    }
    if (_cash)
    {
        const std::string reward = static_cast<const CashBoost&>(type).GetCashRewardValue();
        // The arguments are set and the string rebuilt only when the reward text changes, not on
        // each frame.
        if (reward != cashBoostReward)
        {
            cashBoostReward = reward;
            if (localizedDescription != nullptr)
            {
                localizedDescription->SetArguments({cashBoostReward});
                localizedDescription->RefreshString();
            }
        }
    }
    if (_idleTime)
    {
        // Has to come after the charge and price branch, because it overrides the relic icon and
        // the main button's state set there.
        UpdateIdleTime();
    }
}

void BoostItemDisplay::UpdateIdleTime()
{
    auto& idle = static_cast<IdleTimeBoost&>(*_boost->Type);
    SetText(_parts._upgradeImageText, BoostTimeText::IdleTime(static_cast<double>(_state->IdleTime)));
    if (_parts._fillImage != nullptr)
    {
        _parts._fillImage->SetFillAmount(IdleFill(_state->IdleTime, idle.MaxIdleTime()));
    }
    const auto* ads = Services().Resolve<Data::Boosts::IRewardedAds>();
    // Owning no-ads wins over the ad state, so the button reads as free even when no video is
    // ready. A missing ad service counts as still loading.
    const char* key = _state->RemoveAds                            ? FreeKey
                      : ads != nullptr && ads->IsRewardedAdReady() ? WatchAdKey
                                                                   : LoadingKey;
    const bool belowMaximum = idle.CanExecuteSecondButton(*_state, *_boost);
    // This compares pointers, not text. It works because the key was picked just above from these
    // same constants.
    SetInteractable(_parts._boostBtn, key != LoadingKey && belowMaximum);
    if (localizedCost != nullptr && localizedCost->String().Key() != key)
    {
        localizedCost->SetEntry(Table, key);
    }
    SetShown(_parts._relicsIcon, false);
    SetText(_parts._costIdleTime, _boost->Cost());
    // The relic button ignores the ad state: it needs enough relics and a cap still below its
    // maximum.
    SetInteractable(_parts._boostBtnIdleTime, Core::Wallet::CanSpendHC(_state->Wallet, idle.Cost()) && belowMaximum);
}

void BoostItemDisplay::OnActivate()
{
    if (_events == nullptr || _boost == nullptr)
    {
        return;
    }
    _events->UI.OnBoostTriggered(_boost);
    if (_idleTime)
    {
        // The next frame decides again (a video may now be playing).
        SetInteractable(_parts._boostBtn, false);
    }
}

void BoostItemDisplay::OnActivateSecondButton()
{
    if (_events != nullptr && _boost != nullptr)
    {
        _events->UI.OnBoostTriggeredSecondButton(_boost);
    }
}
} // namespace Dravik::UI
