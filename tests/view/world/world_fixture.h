// A headless engine with an empty service registry holding a fresh GameState and the event hubs, as the session
// leaves them, for the world view's parts.
#pragma once

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/null/null_renderer.h"
#include "engine/testing/driver.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/core/main_thread.h"
#include "game/state/game_state.h"

#include <gtest/gtest.h>
#include <memory>

namespace world_test
{
// GameState is not registered by the constructor; a test that needs it in the registry calls
// RegisterState.
class WorldFixture : public ::testing::Test
{
protected:
    WorldFixture()
    {
        // The registry is a process-wide singleton, so whatever an earlier test left is dropped
        // first.
        Corvane::Services::ServiceLocator::Reset();
        driver.GetEngine().Set<engine::Renderer>(&renderer);
        Registry().Register<Dravik::Events::GameEvents>();
        Registry().RegisterInstance<Dravik::Core::MainThread>(&mainThread);
    }
    ~WorldFixture() override
    {
        // The scene goes first, while its components can still reach the services and the
        // renderer. The registry and the engine then let go of the members before those are
        // destroyed.
        driver.GetScene().Clear();
        Corvane::Services::ServiceLocator::Reset();
        driver.GetEngine().Set<engine::Renderer>(nullptr);
    }
    static Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
    Dravik::Events::GameEvents& Events() { return *Registry().Resolve<Dravik::Events::GameEvents>(); }
    void RegisterState() { Registry().RegisterInstance<Dravik::State::GameState>(&state); }
    // The list holds pointers, so the returned reference stays valid when more deposits are added.
    Dravik::State::DepositState& AddDeposit(glm::vec3 position)
    {
        auto deposit = std::make_unique<Dravik::State::DepositState>();
        deposit->Position = position;
        state.Deposits.push_back(std::move(deposit));
        return *state.Deposits.back();
    }

    // Declared before the driver, so it outlives the engine that points to it.
    engine::NullRenderer renderer;
    engine::testing::Driver driver;
    Dravik::Core::MainThread mainThread;
    Dravik::State::GameState state;
};
} // namespace world_test
