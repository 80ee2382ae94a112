/*
 * Fires on a deposit unlock that passes two filters, a minimum ore count and, if set, one
 * particular deposit. Both are optional in the data.
 */
#include "game/tutorial/triggers/unlock_deposit_with_x_ores.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"
#include "game/data/deposit_data.h"

namespace Dravik::Tutorial::TutorialTriggers
{
void UnlockDepositWithXOres::Read(const engine::FieldReader& in)
{
    _minNumberOfOres = in.Optional<int>("_minNumberOfOres", 0);
    in.OptionalRef("_depositData", _depositData);
}

void UnlockDepositWithXOres::AddListeners()
{
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.UnlockDeposit.Subscribe<&UnlockDepositWithXOres::OnUnlockDeposit>(this);
    }
}

void UnlockDepositWithXOres::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.UnlockDeposit.Unsubscribe<&UnlockDepositWithXOres::OnUnlockDeposit>(this);
    }
}

void UnlockDepositWithXOres::OnUnlockDeposit(Data::DepositData* deposit)
{
    // The cast keeps the comparison signed. With a minimum of 3, a deposit of 2 ores is passed
    // over and one of 3 goes on.
    if (deposit == nullptr || static_cast<int>(deposit->Ores().size()) < _minNumberOfOres)
    {
        return;
    }
    // An unset reference skips this filter.
    if (_depositData && _depositData.Get() != deposit)
    {
        return;
    }
    Fire();
}
} // namespace Dravik::Tutorial::TutorialTriggers
