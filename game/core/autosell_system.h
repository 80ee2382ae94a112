// Sells what arrives of a resource flagged for automatic selling, and the whole stock when the flag is switched on.
#pragma once

#include "framework/services/i_service.h"

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class DepositState;
class GameState;
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::Core
{
class AutosellSystem : public Corvane::Services::IService
{
public:
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    void ResourceDelivered(State::IResourceItem* entry, double amount, State::DepositState* deposit);
    void ResourceProduced(State::IResourceItem* entry, double amount);
    void ResourcesAuto(State::IResourceItem* entry);

private:
    void Sell(State::IResourceItem* entry, double amount);

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
};
} // namespace Dravik::Core
