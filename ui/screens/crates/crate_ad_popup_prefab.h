// Builder of the crate-ad popup: the offer text, the watch and no-thanks buttons and the no-video message.
#pragma once

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::UI::Popups
{
class CrateAdPopupPrefab
{
public:
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Dravik::UI::Popups
