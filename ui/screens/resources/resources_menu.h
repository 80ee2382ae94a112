// The resources screen: the player's ores, alloys and items in three tabs, selling the selected entry by hand
// with a slider, stopping its automatic selling, and rows that follow the stock as it is created.
#pragma once

#include "engine/math/color.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <array>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine
{
class Label;
class Node;
class Slider;
class UiImage;
} // namespace engine

namespace Dravik::State
{
class GameState;
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::UI
{
class ResourcesList;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class ResourcesMenu : public MenuWithCustomAnimation, public ISwipeable
{
public:
    // The letter suffixes of the formatter end here; above it amounts are shown unrounded, and sold so.
    static constexpr double WholeUnitsLimit = 999995000000000000000.0;

    struct Parts
    {
        engine::Node* autoPanel = nullptr;
        engine::Node* sliderPanel = nullptr;
        engine::Slider* sellSlider = nullptr;
        engine::Label* amount = nullptr;
        engine::Label* value = nullptr;
        std::array<engine::UiImage*, 3> tabArray{}; // the tab buttons' pictures
        engine::Color tabActive{0.24f, 0.86f, 0.52f, 1.0f};
        engine::Color tabInactive{0.118f, 0.165f, 0.290f, 0.94f};
        std::array<ResourcesList*, 3> tabList{}; // 0 ores, 1 alloys, 2 items
    };

    ResourcesMenu() = default;
    ~ResourcesMenu() override;
    void SetParts(Parts parts) { _parts = parts; }

    void OnMenuLoaded() override;
    void SetListContainers(int i);
    void TabPressed(int i);
    void SellButtonPressed();
    void StopAutoPressed();
    void ResourcesSelected(State::IResourceItem* item);
    void ResourcesCreated(State::IResourceItem* item);
    void OnPlanetaryTravel();

    // The stock to sell: amount × fraction, in whole units up to the suffix limit.
    static double SellAmount(double amount, float fraction);

    State::IResourceItem* SelectedItem() const { return _selectedItem; }
    int CurrentTab() const { return _currentTabSelected; }
    ResourcesList* List(int i) const { return _parts.tabList[static_cast<std::size_t>(i)]; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

    State::IResourceItem* _selectedItem = nullptr;

    // Why an empty alloys or items tab is empty: the building to research, or what to make in it.
    static std::string_view EmptyReason(int tab, const State::GameState& state);

private:
    void BindPendingCreated();
    void UpdateEmptyTexts();
    void Bind(State::IResourceItem* item, bool atIndex);

    State::GameState* _state = nullptr;
    Parts _parts;
    int _currentTabSelected = -1;
    double _lastAmount = 0.0;
    const State::IResourceItem* _lastShown = nullptr;
    bool _subscribed = false;
    // Entries created while a replay step runs: bound on the next frame on the main thread.
    std::mutex _pendingMutex;
    std::vector<State::IResourceItem*> _pendingCreated;
};
} // namespace Dravik::UI::Menus
