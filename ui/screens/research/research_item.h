// One node of the research tree: its picture, a ring that turns cyan while a prerequisite is researched and a
// filler while the node itself is; a tap opens the research popup for it.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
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
class ResearchState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ResearchEdge;

class ResearchItem : public engine::Component
{
public:
    // The ring of a node that can be researched.
    static constexpr const char* PurchaseableColor = "#00FFDDFF";

    struct Parts
    {
        engine::Label* image = nullptr;
        engine::UiImage* circleImage = nullptr;
        engine::Node* researchedFiller = nullptr;
        engine::Node* widthHelper = nullptr;
        // Opens the popup for the node.
        std::function<void(ResearchItem&)> onResearchInfo;
    };
    explicit ResearchItem(Parts parts) : _parts(std::move(parts)) {}

    void Inititialize(Data::Research::ResearchData* research, glm::vec2 rootPosition);
    // The ring and the connectors from the node's prerequisites, from the state as it is now.
    void SetCircle();
    void SetCircleOff();
    void SetResearched(bool researched);
    void SetConnectingEdge(ResearchEdge* edge);
    void OnResearchInfo();

    glm::vec2 Position() const;
    float Width() const;
    Data::Research::ResearchData* Research() const { return _research; }
    const std::vector<ResearchEdge*>& ConnectingEdges() const { return _conectingEdge; }
    bool Purchaseable() const { return _purchaseable; }
    const engine::UiImage* Ring() const { return _parts.circleImage; }
    bool ShowsResearched() const;

private:
    bool Researched(const Data::Research::ResearchData* node) const;

    Parts _parts;
    State::ResearchState* _researchState = nullptr;
    Data::Research::ResearchData* _research = nullptr;
    std::vector<ResearchEdge*> _conectingEdge;
    int _nodeDistance = 150;
    bool _purchaseable = false;
};
} // namespace Dravik::UI
