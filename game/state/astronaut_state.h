// The player's copy of one astronaut: collected or not, cards, level, and the deposit it stands on.
#pragma once

#include "game/state/json_fields.h"

#include <cstdint>
#include <string>

namespace Dravik::Data::Astronauts
{
class AstronautData;
} // namespace Dravik::Data::Astronauts

namespace Dravik::State
{
class GameState;

class AstronautState
{
public:
    AstronautState() = default;
    explicit AstronautState(Data::Astronauts::AstronautData* astronaut);
    explicit AstronautState(std::string astronautReference);

    std::int32_t Level() const { return _level; }
    // The strengths follow the level, and sleeping routines read them: a change wakes them.
    void SetLevel(std::int32_t level);
    bool Collected() const { return _collected; }
    // Stores the flag; collecting (false to true) uses up one card when there is one.
    void SetCollected(bool collected);
    std::int32_t CardsOwned() const { return _cardsOwned; }
    void SetCardsOwned(std::int32_t cards) { _cardsOwned = cards; }
    std::int32_t AssociatedDepositNumber() const { return _associatedDepositNumber; }
    void SetAssociatedDepositNumber(std::int32_t number) { _associatedDepositNumber = number; }
    bool IsDeployed() const { return _deployed; }

    // From the configuration's promotion table: entry Level for the price of the next level, entry Level - 1 for
    // the multiplier. At the last level there is no price (CardsRequired 0, nothing can be spent) and the next
    // multiplier is the current one; an empty table gives multiplier 1.
    bool HasNextLevel() const;
    std::int32_t CardsRequired() const;
    float TraitMultiplier() const;
    float NextTraitMultiplier() const;

    bool CanSpendCards() const;
    bool SpendCards();
    bool IncreaseLevel();
    // Adds cards, applies the collection rule to every astronaut of the registered state (so a first card
    // collects whether or not a screen listens), then raises AstronautEvents.AstronautCardsChanged.
    void GainCards(std::int32_t amount);
    // The collection rule: every astronaut not yet collected that owns a card is collected, using that card up.
    // Returns how many were collected.
    static int CollectAll(GameState& state);

    // 1 for a trait the astronaut lacks, else trait × TraitMultiplier.
    float MiningStrength() const;
    float SpeedStrength() const;
    float CargoStrength() const;

    // Leaves the deposit it stood on (that deposit names no astronaut any more) and records the new one; the
    // caller sets the new deposit's DeployedAstronaut.
    void Deploy(std::int32_t number);
    void Withdraw();
    // Clears the placement without touching deposits (the load repairs reset both sides themselves).
    void WithdrawForGameSession();

    void OnAfterDeserialize();
    void Write(Json& out) const;
    void Read(const Json& in);

    std::string _astronaut;
    bool _collected = false;
    bool _deployed = false;
    std::int32_t _level = 1;
    std::int32_t _associatedDepositNumber = -1;
    std::int32_t _cardsOwned = 0;

    Data::Astronauts::AstronautData* Astronaut = nullptr; // not saved

private:
    void ClearDeposit() const;
};
} // namespace Dravik::State
