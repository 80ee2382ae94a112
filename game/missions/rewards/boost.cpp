/*
 * Reads a boost reward and pays it by raising an event with the boost and amount, without using
 * the passed game state.
 */
#include "game/missions/rewards/boost.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace Dravik::Data::Missions::Rewards
{
std::string Boost::Image() const { return _boost ? _boost->Image() : std::string(); }

void Boost::Claim(State::GameState&)
{
    auto* events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
    // Without an event hub or a boost reference the claim does nothing.
    if (events != nullptr && _boost)
    {
        events->Boosts.OnGained(_boost.Get(), _amount);
    }
}

void Boost::Read(const engine::FieldReader& in)
{
    _amount = in.Optional<int>("_amount", 1);
    in.Ref("_boost", _boost);
}
} // namespace Dravik::Data::Missions::Rewards
