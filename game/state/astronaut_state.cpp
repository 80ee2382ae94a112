/*
 * Keeps one astronaut's cards, level and placement, and derives prices and strengths from the
 * upgrade table. Cards come in through GainCards, where collecting may use one up, and go out when
 * a level is bought. Placement is a deposit number here and an astronaut number on the deposit, so
 * leaving a deposit has to update both sides. The configuration and the game state are looked up
 * in the service locator at each use, and either may be absent.
 */
#include "game/state/astronaut_state.h"

#include "framework/events/game_events.h"
#include "framework/scheduling/watched.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/game_state.h"
#include "game/state/saved_reference.h"

namespace Dravik::State
{
namespace
{
using Registry = Corvane::Services::ServiceLocator;

const Data::GameConfig::AstronautUpgradeConfigs* Table()
{
    const auto* config = Registry::Instance().Resolve<Data::GameConfig>();
    return config != nullptr ? &config->AstronautUpgradeConfig() : nullptr;
}

// The entry at `index`, or null outside the table.
const Data::Astronauts::AstronautUpgradeConfig* Entry(std::int32_t index)
{
    const auto* table = Table();
    if (table == nullptr || index < 0 || static_cast<std::size_t>(index) >= table->size())
    {
        return nullptr;
    }
    return &(*table)[static_cast<std::size_t>(index)];
}
} // namespace

AstronautState::AstronautState(Data::Astronauts::AstronautData* astronaut)
    : _astronaut(SavedReference::Write(astronaut, "ASID")), Astronaut(astronaut)
{
}

// The saved text is declared before the pointer in the class and so is initialised first. Resolve
// relies on that; swapping the two declarations would make it read a string that does not exist
// yet.
AstronautState::AstronautState(std::string astronautReference)
    : _astronaut(std::move(astronautReference)),
      Astronaut(SavedReference::Resolve<Data::Astronauts::AstronautData>(_astronaut))
{
}

void AstronautState::SetCollected(bool collected)
{
    // The card that collects an astronaut is used up; setting false, or collecting again, takes none.
    if (collected && !_collected && _cardsOwned > 0)
    {
        _cardsOwned -= 1;
    }
    _collected = collected;
}

void AstronautState::SetLevel(std::int32_t level)
{
    // Setting the level it already has wakes no one.
    if (level != _level)
    {
        Corvane::Scheduling::WakeSleepers();
    }
    _level = level;
}

// With a table of three entries, level 2 finds entry 2 and can advance, while level 3 asks for
// entry 3, which is outside, and so is the last level.
bool AstronautState::HasNextLevel() const { return Entry(_level) != nullptr; }

std::int32_t AstronautState::CardsRequired() const
{
    const auto* next = Entry(_level);
    return next != nullptr ? next->RequiredCards() : 0;
}

float AstronautState::TraitMultiplier() const
{
    const auto* table = Table();
    if (table == nullptr || table->empty())
    {
        return 1.0f;
    }
    // The level is clamped at both ends: with three entries, levels 0, 1, 3 and 9 read entries 0,
    // 0, 2 and 2. Testing for less than 1 first keeps a negative level from turning into a huge
    // unsigned index and picking the last entry.
    const std::size_t index = _level < 1 ? 0 : std::min(static_cast<std::size_t>(_level - 1), table->size() - 1);
    return static_cast<float>((*table)[index].TraitMultiplier());
}

float AstronautState::NextTraitMultiplier() const
{
    const auto* next = Entry(_level);
    return next != nullptr ? static_cast<float>(next->TraitMultiplier()) : TraitMultiplier();
}

// HasNextLevel has to be part of the test: at the last level CardsRequired is 0, which any card
// count of zero or more would satisfy.
bool AstronautState::CanSpendCards() const { return HasNextLevel() && _cardsOwned >= CardsRequired(); }

bool AstronautState::SpendCards()
{
    if (!CanSpendCards())
    {
        return false;
    }
    // The price depends on the current level, so it must be taken before the level rises. With 7
    // cards and a price of 5, 2 remain.
    _cardsOwned -= CardsRequired();
    return true;
}

bool AstronautState::IncreaseLevel()
{
    // The cards are taken first, so a failed purchase leaves both the level and the cards as they
    // were.
    if (!SpendCards())
    {
        return false;
    }
    Corvane::Scheduling::WakeSleepers();
    _level += 1;
    return true;
}

int AstronautState::CollectAll(GameState& state)
{
    int collected = 0;
    for (const auto& astronaut : state.Astronauts)
    {
        // The card test matters because SetCollected stores the flag even when no card is owned.
        // An astronaut with 3 cards ends up collected with 2.
        if (astronaut != nullptr && !astronaut->Collected() && astronaut->CardsOwned() > 0)
        {
            astronaut->SetCollected(true);
            ++collected;
        }
    }
    return collected;
}

void AstronautState::GainCards(std::int32_t amount)
{
    // Added before the collection pass, which needs a positive count. A first gain of 5 ends as 4
    // cards and a collected astronaut, provided this object is in the registered state's list.
    _cardsOwned += amount;
    if (auto* state = Registry::Instance().Resolve<GameState>())
    {
        CollectAll(*state);
    }
    if (auto* events = Registry::Instance().Resolve<Events::GameEvents>())
    {
        // Raised last, so listeners see the counts after collection has used its card.
        events->Astronaut.AstronautCardsChanged.Raise();
    }
}

namespace
{
// With a trait of 1.5 and a multiplier of 2 the strength is 3. Only an exact 0 counts as a missing
// trait.
float Strength(float trait, float multiplier) { return trait == 0.0f ? 1.0f : trait * multiplier; }
} // namespace

float AstronautState::MiningStrength() const
{
    // An unresolved astronaut is passed on as trait 0 and so gets strength 1; the speed and cargo
    // strengths work the same way.
    return Strength(Astronaut != nullptr ? Astronaut->MiningRate() : 0.0f, TraitMultiplier());
}

float AstronautState::SpeedStrength() const
{
    return Strength(Astronaut != nullptr ? Astronaut->ShipSpeed() : 0.0f, TraitMultiplier());
}

float AstronautState::CargoStrength() const
{
    return Strength(Astronaut != nullptr ? Astronaut->CargoSize() : 0.0f, TraitMultiplier());
}

// Changes only the deposit's side of the link. The callers reset or replace this object's own
// number afterwards.
void AstronautState::ClearDeposit() const
{
    if (_associatedDepositNumber < 0)
    {
        return;
    }
    auto* state = Registry::Instance().Resolve<GameState>();
    // A number beyond the deposit list is ignored, as is a state that is not registered.
    if (state != nullptr && static_cast<std::size_t>(_associatedDepositNumber) < state->Deposits.size())
    {
        state->Deposits[static_cast<std::size_t>(_associatedDepositNumber)]->DeployedAstronaut = -1;
    }
}

void AstronautState::Deploy(std::int32_t number)
{
    // Must run while the old number is still stored. Moving from deposit 2 to 5 frees deposit 2
    // and then records 5. Deploying to the same deposit clears it too, so its astronaut has to be
    // set again.
    ClearDeposit();
    _deployed = true;
    _associatedDepositNumber = number;
}

void AstronautState::Withdraw()
{
    ClearDeposit();
    _associatedDepositNumber = -1;
    _deployed = false;
}

void AstronautState::WithdrawForGameSession()
{
    _associatedDepositNumber = -1;
    _deployed = false;
}

void AstronautState::OnAfterDeserialize()
{
    // With no serializer set, the pointer keeps its present value.
    if (SavedReference::Serializer() != nullptr)
    {
        Astronaut = SavedReference::Resolve<Data::Astronauts::AstronautData>(_astronaut);
    }
}

void AstronautState::Write(Json& out) const
{
    // These keys are the save format and Read asks for the same strings, so a rename has to be
    // made in both methods and leaves existing saves with the former name.
    out["_astronaut"] = _astronaut;
    out["_collected"] = _collected;
    out["_deployed"] = _deployed;
    out["_level"] = _level;
    out["_associatedDepositNumber"] = _associatedDepositNumber;
    out["_cardsOwned"] = _cardsOwned;
}

void AstronautState::Read(const Json& in)
{
    JsonFields::Read(in, "_astronaut", _astronaut);
    JsonFields::Read(in, "_collected", _collected);
    JsonFields::Read(in, "_deployed", _deployed);
    JsonFields::Read(in, "_level", _level);
    JsonFields::Read(in, "_associatedDepositNumber", _associatedDepositNumber);
    JsonFields::Read(in, "_cardsOwned", _cardsOwned);
    // Has to come last, because it resolves the pointer from the reference text read above.
    OnAfterDeserialize();
}
} // namespace Dravik::State
