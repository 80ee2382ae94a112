// One card of the buildings screen: a research node's icon, title, description, resource costs and research
// button, greyed with a requirement line while its prerequisites (or, for planet travel, the rank) are missing.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI
{
class BuildingItem : public engine::Component
{
public:
    struct Parts
    {
        engine::UiImage* background = nullptr;
        engine::UiImage* image = nullptr;
        // Optional glyph over the image standing for the building's picture; with it, the glyph takes the white or
        // greyed tint and the image stays the tile it was authored as.
        engine::Label* icon = nullptr;
        engine::Label* title = nullptr;
        engine::Label* description = nullptr;
        engine::Node* costContainer = nullptr;
        engine::Button* reserachButton = nullptr;
        engine::Color backgroundNormal{0.118f, 0.165f, 0.290f, 0.94f};
        engine::Color backgroundGreyed{0.08f, 0.1f, 0.16f, 0.94f};
        engine::Color greyedColor{0.4f, 0.4f, 0.45f, 1.0f};
        engine::Label* requirementDescription = nullptr;
        // Called when a research succeeds; the screen closes itself.
        std::function<void()> onResearched;
    };
    explicit BuildingItem(Parts parts) : _parts(std::move(parts)) {}

    void Initialize(Data::Research::ResearchData* node);
    void Research();
    int GetSortingOrder() const;
    Data::Research::ResearchData* Node() const { return _research; }
    bool Greyed() const { return _greyed; }
    // Redraws the look now.
    void UpdateVisuals();

    bool updateVisuals = true;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnResearched(Data::Research::ResearchData* node);
    void OnRankUp(int rank);
    void Unsubscribe();

    Parts _parts;
    std::vector<engine::Node*> _costViews;
    Data::Research::ResearchData* _research = nullptr;
    State::GameState* _gameState = nullptr;
    bool _planetary = false;
    bool _listening = false;
    bool _greyed = false;
};
} // namespace Dravik::UI
