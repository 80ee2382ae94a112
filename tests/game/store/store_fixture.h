// A few products of every kind (tests/fixtures/store), a game state with two astronauts and the events, in a
// registry of their own.
#pragma once

#include "engine/core/manual_clock.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "game/state/store_products.h"
#include "game/store/i_store_analytics.h"
#include "game/store/product_grants.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace store_test
{
// Gives grant tests a small game of their own to buy products in. StoreWorld puts its state,
// events and clock into a locator, builds a GrantContext from it and hands that to
// ProductGrants::BuyProduct, while RecordingAnalytics keeps what the store reports in plain
// containers. The recorder appends or counts and has no reset, so its figures add up over several
// purchases in one world.
class RecordingAnalytics : public IStoreAnalytics
{
public:
    void LogEarnHC(const std::string& item, float amount) override { earned.emplace_back(item, amount); }
    void LogFreeRelicsCollected() override { ++collected; }
    void LogSpendHC(const std::string& item, int amount) override { spent.emplace_back(item, amount); }
    void LogSciencePointsBought(int packageNo) override { sciencePackages.push_back(packageNo); }
    void LogAstrounautBought(int astronautNo) override { astronauts.push_back(astronautNo); }
    std::vector<std::pair<std::string, float>> earned;
    int collected = 0;
    std::vector<std::pair<std::string, int>> spent;
    std::vector<int> sciencePackages;
    std::vector<int> astronauts;
};

class StoreWorld
{
public:
    StoreWorld()
    {
        // A fixed midnight keeps time-dependent results the same on whatever day the tests run.
        clock.SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14});
        state.Astronauts.push_back(std::make_unique<Dravik::State::AstronautState>());
        state.Astronauts.push_back(std::make_unique<Dravik::State::AstronautState>());
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<Dravik::Events::GameEvents>(&events);
        services.RegisterInstance<engine::IClock>(&clock);
        // Built last because it is made from the locator, which before this point lacks the state,
        // events and clock.
        context = GrantContext::From(services);
    }

    // Repeated calls share one context, so a later purchase meets the state an earlier one left.
    bool Buy(StoreProductData& product, Dravik::State::ProductState* holder)
    {
        return ProductGrants::BuyProduct(product, holder, context);
    }

    Corvane::Services::ServiceLocator services;
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    engine::ManualClock clock;
    GrantContext context;
};
} // namespace store_test
