/*
 * Connects each amount-based objective definition to its progress state and works out how far the
 * player has got. A definition reads its fields, then creates the matching state, whose Initialize
 * binds the definition, fixes the planet's multiplier and looks up what it measures. The "have",
 * planet value and ship speed states read the game state on each Current call, so their progress
 * can also fall. The "obtain" states instead add up event amounts in a saved counter, and must be
 * disposed to leave the hubs they subscribed to.
 */
#include "game/missions/objectives/amount_objectives.h"

#include "game/state/i_resource_item.h"

#include <algorithm>

namespace Dravik::Data::Missions::Objectives
{
// Writes the two functions that tie a definition to its state, so StateType and CreateInstance
// name the same class for each pair. Read stays outside because the fields differ.
#define OREBIT_OBJECTIVE_TYPES(Name, Kind)                                                                             \
    std::type_index Name::StateType() const { return typeid(State::Missions::Kind); }                                  \
    std::unique_ptr<State::Missions::IObjective> Name::CreateInstance() const                                          \
    {                                                                                                                  \
        return std::make_unique<State::Missions::Kind>();                                                              \
    }
OREBIT_OBJECTIVE_TYPES(HaveResourceData, HaveResourceState)
OREBIT_OBJECTIVE_TYPES(HaveSoftCurrencyData, HaveSoftCurrencyState)
OREBIT_OBJECTIVE_TYPES(ObtainResourceData, ObtainResourceState)
OREBIT_OBJECTIVE_TYPES(ObtainSoftCurrencyData, ObtainSoftCurrencyState)
OREBIT_OBJECTIVE_TYPES(PlanetValueData, PlanetValueState)
OREBIT_OBJECTIVE_TYPES(UpgradeShipSpeedData, UpgradeShipSpeedState)
#undef OREBIT_OBJECTIVE_TYPES

void HaveResourceData::Read(const engine::FieldReader& in)
{
    // The cash and planet value kinds read the amount alone; the two resource kinds also need the
    // reference.
    _amount = in.Required<float>("_amount");
    in.Ref("_resource", _resource);
}

void HaveSoftCurrencyData::Read(const engine::FieldReader& in) { _amount = in.Required<float>("_amount"); }

void ObtainResourceData::Read(const engine::FieldReader& in)
{
    _amount = in.Required<float>("_amount");
    in.Ref("_resource", _resource);
}

void ObtainSoftCurrencyData::Read(const engine::FieldReader& in) { _amount = in.Required<float>("_amount"); }

void PlanetValueData::Read(const engine::FieldReader& in) { _amount = in.Required<float>("_amount"); }

void UpgradeShipSpeedData::Read(const engine::FieldReader& in) { _level = in.Required<int>("_level"); }
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
namespace
{
// Goes from a definition to the player's entry for its resource. A missing definition or resource
// gives null, which callers keep as "nothing to measure".
IResourceItem* EntryOf(const Data::Missions::Objectives::AmountObjectiveData* data)
{
    Data::IngredientData* resource = data != nullptr ? data->Resource() : nullptr;
    return resource != nullptr ? resource->GetResourceItem(true) : nullptr;
}
} // namespace

// Reads the stock anew on each call, so spending the resource lowers the progress again.
double HaveResourceState::Current() const { return _resource != nullptr ? _resource->Amount() : 0.0; }

void HaveResourceState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    // The base must run first: it binds _data, which EntryOf reads on the next line.
    PrestigeObjectiveState::Initialize(data);
    _resource = EntryOf(_data);
}

double HaveSoftCurrencyState::Current() const { return _wallet != nullptr ? _wallet->SoftCurrency : 0.0; }

std::string HaveSoftCurrencyState::ProgressString() const
{
    return UI::DisplayFormat::DisplayCurrency(Current()) + "/" + UI::DisplayFormat::DisplayCurrency(Total());
}

void HaveSoftCurrencyState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    PrestigeObjectiveState::Initialize(data);
    const GameState* state = Game();
    // Points into the game state rather than copying the balance, so Current sees later changes;
    // the game state must outlive this use.
    _wallet = state != nullptr ? &state->Wallet : nullptr;
}

void ObtainResourceState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    // Leaves _amount untouched, so a count read from a save carries on instead of restarting.
    PrestigeObjectiveState::Initialize(data);
    _resource = EntryOf(_data);
    _events = Hubs();
    if (_events != nullptr)
    {
        // Both hubs keep this object's address, so it must stay in place until Dispose.
        _events->Resources.Delivered.Subscribe<&ObtainResourceState::Delivered>(this);
        _events->Resources.Produced.Subscribe<&ObtainResourceState::Produced>(this);
    }
}

void ObtainResourceState::Dispose()
{
    if (_events != nullptr)
    {
        _events->Resources.Delivered.Unsubscribe<&ObtainResourceState::Delivered>(this);
        _events->Resources.Produced.Unsubscribe<&ObtainResourceState::Produced>(this);
        // Null marks "not subscribed", so a second Dispose, such as the destructor's, does
        // nothing.
        _events = nullptr;
    }
}

// Deliveries and production feed one counter; which deposit delivered makes no difference.
void ObtainResourceState::Delivered(IResourceItem* entry, double amount, DepositState*) { Produced(entry, amount); }

void ObtainResourceState::Produced(IResourceItem* entry, double amount)
{
    // Entries are matched by address. The null check matters when _resource is null too, as a null
    // entry would otherwise count.
    if (entry != nullptr && entry == _resource)
    {
        _amount += amount;
    }
}

std::string ObtainSoftCurrencyState::ProgressString() const
{
    return UI::DisplayFormat::DisplayCurrency(Current()) + "/" + UI::DisplayFormat::DisplayCurrency(Total());
}

void ObtainSoftCurrencyState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    PrestigeObjectiveState::Initialize(data);
    _events = Hubs();
    if (_events != nullptr)
    {
        _events->Wallet.GainSoftCurrency.Subscribe<&ObtainSoftCurrencyState::Gained>(this);
    }
}

void ObtainSoftCurrencyState::Dispose()
{
    if (_events != nullptr)
    {
        _events->Wallet.GainSoftCurrency.Unsubscribe<&ObtainSoftCurrencyState::Gained>(this);
        _events = nullptr;
    }
}

// Only gains are added, so spending cash later doesn't reduce this progress, unlike
// HaveSoftCurrencyState.
void ObtainSoftCurrencyState::Gained(double amount) { _amount += amount; }

double PlanetValueState::Current() const { return _state != nullptr ? _state->PlanetValueLarge() : 0.0; }

void PlanetValueState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    PrestigeObjectiveState::Initialize(data);
    _state = Game();
}

double UpgradeShipSpeedState::Current() const
{
    int highest = 0;
    if (_state != nullptr)
    {
        // Inactive deposits are skipped: with active levels 4 and 7 and an inactive one at 12, the
        // result is 7.
        for (const auto& deposit : _state->Deposits)
        {
            if (deposit->Active)
            {
                highest = std::max(highest, deposit->ShipSpeedLevel.Get());
            }
        }
    }
    return static_cast<double>(highest);
}

double UpgradeShipSpeedState::Total() const
{
    const int level = _data != nullptr ? _data->Level() : 0;
    // Adds a fixed step per planet instead of multiplying: level 5 on planet 2 has _prestigeLevel
    // 3, so the total is 5 + 10 * 2 = 25.
    return static_cast<double>(level + _jump * (_prestigeLevel - 1));
}

void UpgradeShipSpeedState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    // This class doesn't derive from PrestigeObjectiveState, so it has to fetch the prestige level
    // itself below.
    ObjectiveState::Initialize(data);
    _state = Game();
    _prestigeLevel = Prestige();
}
} // namespace Dravik::State::Missions
