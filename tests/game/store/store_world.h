// A store system over a configuration chosen by the test (products of tests/fixtures/store), on a scripted clock,
// with the sounds it plays, the analytics it sends and the purchase events it raises recorded.
#pragma once

#include "game/data/astronauts/astronaut_data.h"
#include "game/store/store_system.h"
#include "store_fixture.h"

#include <chrono>
#include <vector>

namespace store_test
{
using Dravik::Store::SpecialOffersController;
using Dravik::Store::StoreSystem;

inline const std::chrono::sys_seconds kFirstLogin{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14}};

class StoreSystemWorld
{
public:
    StoreSystemWorld()
    {
        clock.SetUtcNow(kFirstLogin);
        services.RegisterInstance<Dravik::Data::GameConfig>(&config);
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<Dravik::Events::GameEvents>(&events);
        services.RegisterInstance<engine::IClock>(&clock);
        services.RegisterInstance<IStoreAnalytics>(&analytics);
        purchasedOnline = events.Store.PurchasedOnline.Connect([this] { ++purchases; });
        astronautOffer = events.Store.AstronautOfferActivate.Connect([this] { ++astronautOffers; });
    }

    // The store as the session starts it on a new game: the store state made from the configuration (first login
    // now), one astronaut record per configured astronaut, then the system.
    StoreSystem& Start()
    {
        for (std::size_t i = state.Astronauts.size(); i < config.Astronauts().size(); ++i)
        {
            state.Astronauts.push_back(std::make_unique<Dravik::State::AstronautState>());
        }
        state.Store.InitStore(config, &clock);
        services.Register<StoreSystem>();
        store = services.Resolve<StoreSystem>();
        store->SetSoundPlayer([this](UISoundType sound) { sounds.push_back(sound); });
        return *store;
    }

    SpecialOffersController& Offers() { return store->SpecialOffersController(); }
    void At(double secondsAfterFirstLogin)
    {
        clock.SetUtcNow(kFirstLogin + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                          std::chrono::duration<double>(secondsAfterFirstLogin)));
    }
    std::vector<UISoundType> TakeSounds() { return std::exchange(sounds, {}); }

    Dravik::Data::GameConfig config;
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    engine::ManualClock clock;
    RecordingAnalytics analytics;
    Corvane::Services::ServiceLocator services;
    StoreSystem* store = nullptr;
    std::vector<UISoundType> sounds;
    int purchases = 0;
    int astronautOffers = 0;

private:
    Dravik::Events::Subscription purchasedOnline;
    Dravik::Events::Subscription astronautOffer;
};

template <class T> std::vector<T*> ProductList(std::initializer_list<const char*> names)
{
    std::vector<T*> list;
    for (const char* name : names)
    {
        list.push_back(&Product<T>(name));
    }
    return list;
}
} // namespace store_test
