// Builder of the crates screen: the switch buttons with their highlighter, the glow, the row of three crates in a
// clipping viewport (each with its picture, its card grid and its buttons) and the swipe detector.
#pragma once

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::UI::Menus
{
class CratesMenuPrefab
{
public:
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Dravik::UI::Menus
