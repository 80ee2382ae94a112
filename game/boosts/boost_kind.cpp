/*
 * Supplies neutral defaults, so a boost kind overrides just what it needs: both buttons are
 * allowed, while re-applying, undoing and the second button do nothing.
 */
#include "game/boosts/boost_kind.h"

namespace Dravik::Data::Boosts
{
BoostKind* BoostKind::Of(BoostData* data) { return dynamic_cast<BoostKind*>(data); }

bool BoostKind::CanExecute(State::GameState&, State::BoostState&) { return true; }

bool BoostKind::CanExecuteSecondButton(State::GameState&, State::BoostState&) { return true; }

void BoostKind::UpdateValues(State::GameState&) {}

void BoostKind::Reset(State::GameState&) {}

void BoostKind::ExecuteSecondButton(State::GameState&) {}
} // namespace Dravik::Data::Boosts
