// The astronaut collection: every astronaut of the saved state as a card, the found ones in one grid and the
// missing ones as silhouettes in another, each grid in display order. A found card opens its details. Registered
// as the prefab "AstronautMenu", with the details popup and the deposit picker.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <vector>

namespace engine
{
class Label;
class LocalizedLabel;
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class AstronautCard;
} // namespace Dravik::UI::MenuElements

namespace Corvane::UI::Menus
{
using Dravik::UI::MenuElements::AstronautCard;
using Dravik::UI::Menus::MenuWithCustomAnimation;

class AstronautMenu : public MenuWithCustomAnimation,
                      public Halbrook::UI::IOnMenuShowStarted,
                      public Halbrook::UI::IOnMenuHideEnded
{
public:
    static constexpr const char* PrefabName = "AstronautMenu";
    static constexpr int Columns = 5;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        // Builds one card (a node with an AstronautCard) under the given grid.
        engine::PrefabRegistry::Builder astronautCardTemplate;
        engine::Node* content = nullptr; // holds the headings and grids, laid out top down
        engine::Node* foundAstronautsParent = nullptr;
        engine::Node* notFoundAstronautsParent = nullptr;
        engine::Node* foundAstronautsLabel = nullptr;
        engine::LocalizedLabel* foundAstronautsLocalizedText = nullptr;
        engine::Node* notFoundAstronautsLabel = nullptr;
        std::vector<engine::Node*> emptyZones;
        float cardHeight = 200.0f;
        float spacing = 10.0f;
        float headingHeight = 56.0f;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuHideEnded() override;
    void LoadAstronauts();
    void ReLoadAstronauts();
    void ActivateAstronautsCards();
    void DisableAstronautsCards();
    void SortAstronautsDisplayOrder(std::vector<AstronautCard*>& cards);
    void AstronautCardsChanged();

    const std::vector<AstronautCard*>& FoundCards() const { return _foundAstronautsCard; }
    const std::vector<AstronautCard*>& NotFoundCards() const { return _notFoundAstronautsCard; }
    bool IsOpen() const { return _isAstronautsMenuOpen; }

    int collectedAstronauts = 0;
    int totalAstronauts = 10;

protected:
    void OnDestroy() override;

private:
    void Layout();

    Parts _parts;
    std::vector<AstronautCard*> _foundAstronautsCard;
    std::vector<AstronautCard*> _notFoundAstronautsCard;
    bool _isAstronautsMenuOpen = false;
    Dravik::State::GameState* _gameState = nullptr;
    Dravik::Events::GameEvents* _cardsChangedHub = nullptr;
};
} // namespace Corvane::UI::Menus
