// The economy fixture plus a mission list built in code: by default 120 missions that each ask for cash obtained
// (1000 × their index + 1) and pay 10 × (index + 1) in cash.
#pragma once

#include "game/economy/economy_world.h"
#include "game/missions/mission_definition.h"
#include "game/missions/mission_system.h"
#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/rewards/currency_rewards.h"

namespace missions_test
{
namespace Objectives = Dravik::Data::Missions::Objectives;

// Makes an objective of type T, which needs a Set taking an amount and an ingredient, and hands it
// back as the base type. The ingredient may stay null for goals that concern no resource, such as
// cash or planet value.
template <class T>
std::unique_ptr<Objectives::ObjectiveData> Amount(float amount, Dravik::Data::IngredientData* r = nullptr)
{
    auto data = std::make_unique<T>();
    data->Set(amount, r);
    return data;
}

struct MissionWorld : economy_test::EconomyWorld
{
    // Owns the definitions, while the config receives bare pointers to them. After an element is
    // added or replaced, Publish must run before the config is used again.
    std::vector<std::unique_ptr<Dravik::Data::Missions::MissionDefinition>> definitions;

    explicit MissionWorld(int count = 120) : EconomyWorld()
    {
        // The first mission asks for 1000 and pays 10, the last of 120 asks for 120000 and pays
        // 1200. A count of 0 gives an empty list, for tests that build their objectives
        // themselves.
        for (int i = 0; i < count; ++i)
        {
            AddMission(Amount<Objectives::ObtainSoftCurrencyData>(1000.0f * static_cast<float>(i + 1)),
                       10.0f * static_cast<float>(i + 1));
        }
        Publish();
    }

    // Does not publish, so that the constructor can add the whole list and publish once at the
    // end. Other callers have to call Publish themselves.
    void AddMission(std::unique_ptr<Objectives::ObjectiveData> objective, float cash)
    {
        definitions.push_back(std::make_unique<Dravik::Data::Missions::MissionDefinition>(
            "mission", std::move(objective), std::make_unique<Dravik::Data::Missions::Rewards::SoftCurrency>(cash)));
    }

    // Replaces definition i (before the system starts).
    void SetMission(int i, std::unique_ptr<Objectives::ObjectiveData> objective, float cash = 0.0f)
    {
        // This destroys the old definition, to which the config still points until Publish runs on
        // the next line. The index is not checked and must be below the size of the list.
        definitions[static_cast<std::size_t>(i)] = std::make_unique<Dravik::Data::Missions::MissionDefinition>(
            "mission", std::move(objective), std::make_unique<Dravik::Data::Missions::Rewards::SoftCurrency>(cash));
        Publish();
    }

    // Rebuilds the list of pointers from scratch, so it may be called any number of times.
    // Position in the list decides the saved reference: index 0 becomes MID#1.
    void Publish()
    {
        std::vector<Dravik::Data::Missions::MissionData*> list;
        for (const auto& d : definitions)
        {
            list.push_back(d.get());
        }
        config.SetMissions(list);
        // Reads the list back from the config, so it has to follow SetMissions.
        serializer.Register<Dravik::Data::Missions::MissionData>("MID", config.Missions());
    }

    // Call this after the mission list, the saved records and any extra services are in place. The
    // returned reference is to the instance held by the services, so it is valid only as long as
    // they are.
    Dravik::Core::MissionSystem& Start()
    {
        Dravik::Core::MissionSystem::Register(*services);
        return *services->Resolve<Dravik::Core::MissionSystem>();
    }

    // Index of the definition a mission slot holds.
    int IndexOf(const Dravik::State::Missions::MissionState* mission) const
    {
        for (std::size_t i = 0; i < definitions.size(); ++i)
        {
            // Compares addresses, because the definitions share one name. A null slot, or one with
            // a mission from elsewhere, ends as -1.
            if (mission != nullptr && definitions[i].get() == mission->Mission)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Keeps the slot order, so a test can compare the whole group at once; an empty slot would
    // show up as -1.
    std::vector<int> Indices(const Dravik::Core::MissionSystem& system) const
    {
        std::vector<int> out;
        for (const auto& m : system.Missions())
        {
            out.push_back(IndexOf(m.get()));
        }
        return out;
    }
};
} // namespace missions_test
