// The astronaut rules every screen and system uses: a first card collects an astronaut, promotion pays science
// points and cards (both checked before either is spent), placement keeps a deposit and its astronaut pointing at
// each other, and the strength an astronaut shows is its first trait's.
#pragma once

#include <cstdint>

namespace Dravik::State
{
class AstronautState;
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::Core
{
class AstronautRules
{
public:
    enum class Promotion
    {
        Promoted,
        TopLevel, // the last row of the promotion table: there is nothing to promote to
        TooFewCards,
        TooFewSciencePoints,
    };

    // Collects every astronaut that is not collected and owns a card (the card is used up); returns how many.
    static int Collect(State::GameState& state);

    // The science points of the next level; 0 at the top level.
    static int PromotionCost(const State::AstronautState& astronaut);
    static Promotion CanPromote(const State::GameState& state, const State::AstronautState& astronaut);
    // Spends the points and the cards and raises the level, or changes nothing and says why.
    static Promotion Promote(State::GameState& state, State::AstronautState& astronaut);

    // The shown strength: the first trait's strength times the level's multiplier (the next level's for Next).
    // 0 for an astronaut without a definition or traits.
    static float ShownStrength(const State::AstronautState& astronaut);
    static float NextShownStrength(const State::AstronautState& astronaut);
    // The astronaut's state, or null for an index outside GameState.Astronauts.
    static State::AstronautState* At(State::GameState& state, std::int32_t index);
    // The deposit's index in GameState.Deposits, or -1 when it is not (or no longer) one of them.
    static std::int32_t DepositIndex(const State::GameState& state, const State::DepositState* deposit);
    // The astronaut on the deposit, or null (none, or a link that points outside the list or at a state without
    // a definition).
    static State::AstronautState* DeployedOn(State::GameState& state, const State::DepositState& deposit);

    // Places a collected astronaut on a deposit of the state: the deposit's former astronaut leaves, the
    // astronaut leaves the deposit it served. False (and nothing changed) for a deposit that is not in the state,
    // an index outside the list or an astronaut not collected.
    static bool Deploy(State::GameState& state, std::int32_t astronautIndex, State::DepositState* deposit);
    // Takes the astronaut off its deposit (both links cleared).
    static bool Withdraw(State::GameState& state, std::int32_t astronautIndex);
};
} // namespace Dravik::Core
