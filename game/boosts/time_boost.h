// Advances the game at once by a stretch of time, replayed like time away, behind a popup shown for at least a
// second.
#pragma once

#include "game/boosts/boost_kind.h"

#include <cstdint>

namespace Dravik::Data::Boosts
{
class TimeBoost : public BoostKind
{
public:
    static constexpr float MinimumPopupSeconds = 1.0f;

    float AdvanceTime() const { return _advanceTime; } // seconds
    void SetAdvanceTime(float seconds) { _advanceTime = seconds; }
    // seconds × 10,000,000 in single precision, truncated (3,600 s give 35,999,997,952).
    static std::int64_t TicksOf(float seconds);

    // Returns at once; the replay runs through the offline system and the popup hides when it is over.
    void Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    float _advanceTime = 3600.0f;
};
} // namespace Dravik::Data::Boosts
