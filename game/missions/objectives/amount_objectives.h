// The objectives measured in amounts: hold or obtain a resource or cash, reach a planet value or a ship-speed
// level. Totals grow with the planet (prestige); the "obtain" kinds count what arrives after they start.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/ingredient_data.h"
#include "game/missions/objectives/objective_context.h"
#include "game/missions/objectives/objective_data.h"
#include "game/missions/objectives/objective_state.h"

namespace Dravik::State
{
// A forward declaration is enough here because the header only handles pointers to it; the source
// file includes the full type.
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::Data::Missions::Objectives
{
// An amount and, for the resource kinds, the resource.
class AmountObjectiveData : public ObjectiveData
{
public:
    float Amount() const { return _amount; }
    // May be null, and the cash and planet value kinds don't use it; callers check before
    // following it.
    IngredientData* Resource() const { return _resource.Get(); }
    // Fills a definition from code instead of a FieldReader. Leaving out the resource replaces an
    // earlier one with a null reference rather than keeping it.
    void Set(float amount, IngredientData* resource = nullptr)
    {
        _amount = amount;
        _resource = engine::AssetRef<IngredientData>(resource != nullptr ? resource->AssetName() : "", resource);
    }

protected:
    float _amount = 0.0f;
    engine::AssetRef<IngredientData> _resource;
};

// The generated classes add no fields of their own. They are separate types because the type
// decides which state CreateInstance builds and how Read loads the definition.
#define OREBIT_OBJECTIVE_DATA(Name, Base)                                                                              \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        std::type_index StateType() const override;                                                                    \
        std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;                                  \
        void Read(const engine::FieldReader& in) override;                                                             \
    };

OREBIT_OBJECTIVE_DATA(HaveResourceData, AmountObjectiveData)
OREBIT_OBJECTIVE_DATA(HaveSoftCurrencyData, AmountObjectiveData)
OREBIT_OBJECTIVE_DATA(ObtainResourceData, AmountObjectiveData)
OREBIT_OBJECTIVE_DATA(ObtainSoftCurrencyData, AmountObjectiveData)
OREBIT_OBJECTIVE_DATA(PlanetValueData, AmountObjectiveData)
#undef OREBIT_OBJECTIVE_DATA

class UpgradeShipSpeedData : public ObjectiveData
{
public:
    // The level asked on planet 0; UpgradeShipSpeedState::Total raises it for later planets.
    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }
    std::type_index StateType() const override;
    std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;
    void Read(const engine::FieldReader& in) override;

private:
    int _level = 1;
};
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
// Total = the data's amount × prestige, shown as currency.
template <class T> class PrestigeObjectiveState : public ObjectiveState<T>
{
public:
    double Total() const override
    {
        // An amount of 50 on planet 1 has _prestigeLevel 2 and gives 100. The cast comes before
        // the multiplication so that large totals are computed in double, not float. Without a
        // definition the total is 0. The this-> is required because _data lives in a base that
        // depends on T.
        return this->_data != nullptr ? static_cast<double>(this->_data->Amount()) * _prestigeLevel : 0.0;
    }
    std::string TotalString() const override { return UI::DisplayFormat::DisplayCurrency(Total()); }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override
    {
        ObjectiveState<T>::Initialize(data);
        // Taken once, so the total stays fixed when the planet changes until Initialize runs
        // again.
        _prestigeLevel = Prestige();
    }

protected:
    // Planet number plus one, so 1 leaves the amount as defined; it also stays 1 when there is no
    // game state.
    int _prestigeLevel = 1;
};

class HaveResourceState : public PrestigeObjectiveState<Data::Missions::Objectives::HaveResourceData>
{
public:
    // This name is stored with the progress, so changing the string makes it differ from the one
    // in existing saves.
    const char* TypeName() const override { return "HaveResourceState"; }
    double Current() const override;
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;

private:
    // Borrowed, not owned; null until Initialize finds an entry, and Current then reports 0.
    IResourceItem* _resource = nullptr;
};

class HaveSoftCurrencyState : public PrestigeObjectiveState<Data::Missions::Objectives::HaveSoftCurrencyData>
{
public:
    const char* TypeName() const override { return "HaveSoftCurrencyState"; }
    double Current() const override;
    std::string ProgressString() const override;
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;

private:
    // Borrowed from the game state and read-only here; null counts as a balance of 0.
    const WalletState* _wallet = nullptr;
};

class ObtainResourceState : public PrestigeObjectiveState<Data::Missions::Objectives::ObtainResourceData>
{
public:
    // The hubs hold a raw pointer to this object, so it must unsubscribe before it goes away.
    // Inside a destructor the call runs this class's own Dispose, which is why the base can't do
    // it instead.
    ~ObtainResourceState() override { Dispose(); }
    const char* TypeName() const override { return "ObtainResourceState"; }
    // Returns the running count, not the stock, so using up the resource doesn't undo progress.
    double Current() const override { return _amount; }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    void Write(Json& out) const override { out["_amount"] = _amount; }
    // Uses the same key as Write. A missing or non-numeric field leaves _amount as it was, which
    // is 0 in a new state.
    void Read(const Json& in) override { ReadNumber(in, "_amount", _amount); }
    // Handlers for the two resource events; they are public members whose addresses are passed to
    // Subscribe and Unsubscribe.
    void Delivered(IResourceItem* entry, double amount, DepositState* deposit);
    void Produced(IResourceItem* entry, double amount);

    // Counted from the objective's start and saved; the total is not saved but worked out again
    // from the definition and planet.
    double _amount = 0.0;

private:
    // Set while subscribed and null otherwise; Dispose relies on this to know whether there is
    // anything to remove.
    Events::GameEvents* _events = nullptr;
    // Compared by address with the entry in each event, so it has to be the same object the events
    // report.
    IResourceItem* _resource = nullptr;
};

class ObtainSoftCurrencyState : public PrestigeObjectiveState<Data::Missions::Objectives::ObtainSoftCurrencyData>
{
public:
    ~ObtainSoftCurrencyState() override { Dispose(); }
    const char* TypeName() const override { return "ObtainSoftCurrencyState"; }
    double Current() const override { return _amount; }
    std::string ProgressString() const override;
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    // Saves the count because past gains can't be recovered from the current wallet balance.
    void Write(Json& out) const override { out["_amount"] = _amount; }
    void Read(const Json& in) override { ReadNumber(in, "_amount", _amount); }
    void Gained(double amount);

    double _amount = 0.0;

private:
    Events::GameEvents* _events = nullptr;
};

class PlanetValueState : public PrestigeObjectiveState<Data::Missions::Objectives::PlanetValueData>
{
public:
    const char* TypeName() const override { return "PlanetValueState"; }
    double Current() const override;
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;

private:
    // Borrowed; the planet value is asked from it on each Current call, and null gives 0.
    GameState* _state = nullptr;
};

// Derives from ObjectiveState directly, since a level grows by a step per planet rather than by a
// factor.
class UpgradeShipSpeedState : public ObjectiveState<Data::Missions::Objectives::UpgradeShipSpeedData>
{
public:
    const char* TypeName() const override { return "UpgradeShipSpeedState"; }
    // The highest ship-speed level among active deposits; 0 while none is active.
    double Current() const override;
    double Total() const override;
    std::string TotalString() const override { return UI::DisplayFormat::DisplayCurrency(Total()); }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;

private:
    const GameState* _state = nullptr;
    int _prestigeLevel = 1;
    // Levels added to the target for each planet after the first.
    int _jump = 10;
};
} // namespace Dravik::State::Missions
