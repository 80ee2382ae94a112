// The boosts screen: one row per boost of the saved state, made once the boost system has created the records.
// While ads are on, the idle-time boost has its own row (video and relic buttons); buying no-ads swaps it for a
// regular row in place. Registered as the prefab "BoostsMenu", with the deposit-choice and time-boost popups.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/services/service_task.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <memory>
#include <vector>

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class BoostState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI
{
class BoostItemDisplay;
class BoostScreens;
} // namespace Dravik::UI

namespace Corvane::UI::Menus
{
using Dravik::UI::Menus::ISwipeable;
using Dravik::UI::Menus::MenuWithCustomAnimation;

class BoostsMenu : public MenuWithCustomAnimation, public ISwipeable
{
public:
    static constexpr const char* PrefabName = "BoostsMenu";
    // Registers this screen and its two popups.
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Node* _content = nullptr;
        // Each builds one row (a node with a BoostItemDisplay) under the container.
        engine::PrefabRegistry::Builder _boostTemplate;
        engine::PrefabRegistry::Builder _boostTemplateIdleTime;
    };

    BoostsMenu();
    ~BoostsMenu() override;
    void SetParts(Parts parts) { _parts = std::move(parts); }

    // Installs the show and hide, answers for the boost kinds, then waits for the boost system to make the rows.
    void OnMenuLoaded() override;
    void InstantiateBoost(Dravik::State::BoostState* boost);
    void RemoveAdsPurchased();

    // The rows in the container's order.
    std::vector<Dravik::UI::BoostItemDisplay*> Rows() const;
    Dravik::UI::BoostItemDisplay* idleTimeBoostDisplay = nullptr;

protected:
    void OnDestroy() override;

private:
    Corvane::Services::ServiceTask LoadRows();
    Dravik::UI::BoostItemDisplay* MakeRow(const engine::PrefabRegistry::Builder& builder,
                                          Dravik::State::BoostState* boost);
    void UnsubscribeRemoveAds();

    Parts _parts;
    Dravik::State::GameState* _gameState = nullptr;
    Dravik::Events::GameEvents* _removeAdsHub = nullptr;
    std::unique_ptr<Dravik::UI::BoostScreens> _screens;
    Corvane::Services::ServiceTask _loading;
};
} // namespace Corvane::UI::Menus
