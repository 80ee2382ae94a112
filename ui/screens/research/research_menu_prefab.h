// Builds the research screen (its pannable canvas, node, connector and centre templates) and its two popups.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class ResearchMenuPrefab
{
public:
    // "ResearchMenu", "ResearchPopup" and "PlanetaryPopup".
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* BuildMenu(engine::Node& parent);
    static engine::Node* BuildNode(engine::Node& content);
    static engine::Node* BuildEdge(engine::Node& content);
    static engine::Node* BuildCenter(engine::Node& content);
    static engine::Node* BuildResearchPopup(engine::Node& parent);
    static engine::Node* BuildPlanetaryPopup(engine::Node& parent);
};
} // namespace Dravik::UI::Menus
