// Builder of the crate reveal popup: the dim of the claim step, the framed row the cards scroll in with its
// centre mark, the blinking skip text over a full-screen skip button, and the claim button.
#pragma once

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::UI::Popups
{
class CrateOpenPopupPrefab
{
public:
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Dravik::UI::Popups
