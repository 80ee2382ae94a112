/*
 * Places one research node on the tree and derives its ring and connectors from the research
 * state. Inititialize must come first, as it stores the state and node that SetCircle reads.
 * Connectors arrive later through SetConnectingEdge, which paints nothing, so a SetCircle has to
 * follow. The filler is set separately by SetResearched and has no effect on the ring.
 */
#include "ui/screens/research/research_item.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/services/service_locator.h"
#include "game/research/research_node.h"
#include "game/state/game_state.h"
#include "game/state/research_state.h"
#include "ui/screens/research/research_edge.h"
#include "ui/theme/theme.h"

namespace Dravik::UI
{
namespace
{
using Data::Research::ResearchNode;

const engine::Color Cyan{0.0f, 1.0f, 0xDD / 255.0f, 1.0f};
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void ResearchItem::Inititialize(Data::Research::ResearchData* research, glm::vec2 rootPosition)
{
    auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
    _researchState = state != nullptr ? &state->Research : nullptr;
    _research = research;
    const ResearchNode* node = ResearchNode::Of(research);
    const std::pair<int, int> grid = node != nullptr ? node->Position() : std::pair<int, int>{0, 0};
    // The grid position counts from rootPosition, not from the tree's centre: with a distance of
    // 150, a rootPosition of (150, 0) and a grid of (1, -2) give (300, -300).
    engine::RequireRect(GetNode()).SetAnchoredPosition(
        rootPosition +
        glm::vec2(static_cast<float>(_nodeDistance * grid.first), static_cast<float>(_nodeDistance * grid.second)));
    SetCircle();
    if (_parts.image != nullptr && node != nullptr)
    {
        _parts.image->SetText(Theme::Default().IconGlyph(node->ImageBuildinMenu()));
    }
}

bool ResearchItem::Researched(const Data::Research::ResearchData* node) const
{
    return _researchState != nullptr && node != nullptr && _researchState->Contains(node);
}

void ResearchItem::SetCircle()
{
    const ResearchNode* node = ResearchNode::Of(_research);
    if (node == nullptr)
    {
        return;
    }
    // One researched prerequisite out of several is enough; with an empty list the ring stays
    // white.
    bool any = false;
    for (Data::Research::ResearchData* prerequisite : node->Prerequisite())
    {
        any = any || Researched(prerequisite);
    }
    // Each connector follows its own prerequisite; a root's connector to the centre is always lit.
    for (ResearchEdge* edge : _conectingEdge)
    {
        if (edge->Prerequisite() == nullptr || Researched(edge->Prerequisite()))
        {
            edge->SetOnImage();
        }
        else
        {
            edge->SetOffImage();
        }
    }
    // The node's own state plays no part, so this can stay true after the node is researched.
    _purchaseable = any;
    if (_parts.circleImage != nullptr)
    {
        _parts.circleImage->SetColor(any ? Cyan : White);
    }
}

void ResearchItem::SetCircleOff()
{
    _purchaseable = false;
    if (_parts.circleImage != nullptr)
    {
        _parts.circleImage->SetColor(White);
    }
    for (ResearchEdge* edge : _conectingEdge)
    {
        // Connectors without a prerequisite keep their look. The research state is not read here,
        // so the next SetCircle may light everything again.
        if (edge->Prerequisite() != nullptr)
        {
            edge->SetOffImage();
        }
    }
}

void ResearchItem::SetResearched(bool researched)
{
    if (_parts.researchedFiller != nullptr)
    {
        _parts.researchedFiller->SetActive(researched);
    }
}

bool ResearchItem::ShowsResearched() const
{
    // Read back from the filler itself: without one the answer is false even after
    // SetResearched(true).
    return _parts.researchedFiller != nullptr && _parts.researchedFiller->IsActiveSelf();
}

void ResearchItem::SetConnectingEdge(ResearchEdge* edge)
{
    // ResearchMenu passes null when a connector could not be built; dropping it here lets the
    // loops over _conectingEdge use the pointers untested.
    if (edge != nullptr)
    {
        _conectingEdge.push_back(edge);
    }
}

void ResearchItem::OnResearchInfo()
{
    if (_parts.onResearchInfo)
    {
        _parts.onResearchInfo(*this);
    }
}

glm::vec2 ResearchItem::Position() const { return engine::RequireRect(GetNode()).AnchoredPosition(); }

float ResearchItem::Width() const
{
    return _parts.widthHelper != nullptr ? engine::RequireRect(*_parts.widthHelper).SizeDelta().x
                                         : engine::RequireRect(GetNode()).SizeDelta().x;
}
} // namespace Dravik::UI
