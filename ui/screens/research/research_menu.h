// The research tree screen: one node per enabled research definition, placed on a 150-unit grid relative to the
// prerequisite through which a depth-first walk from the roots first reaches it, connectors from each node to its
// prerequisites and a centre mark from which the roots hang; the canvas pans in both directions over the tree's
// real extent and zooms by pinch and wheel. Built once when the menu loads; research and locking only recolour it.
// Registered as the prefab "ResearchMenu".
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::UI
{
class ResearchEdge;
class ResearchItem;
class ResearchScreens;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class ResearchMenu : public MenuWithCustomAnimation, public ISwipeable, public Halbrook::UI::IOnMenuShowStarted
{
public:
    using ResearchData = Data::Research::ResearchData;
    static constexpr const char* PrefabName = "ResearchMenu";
    static constexpr float EdgeThickness = 20.0f;
    // Canvas room around the outermost nodes.
    static constexpr float Margin = 200.0f;
    // Pinch and wheel limits of the tree's scale. Below the lower one a node would be a few pixels across, too
    // small to see or tap; the tree is far wider than the view, so at that scale it is seen in a few pans.
    static constexpr float MinZoom = 0.3f;
    static constexpr float MaxZoom = 1.5f;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Node* content = nullptr;
        engine::PrefabRegistry::Builder node;
        engine::PrefabRegistry::Builder edge;
        engine::PrefabRegistry::Builder centerNode;
        float nodeWidth = 110.0f;
    };
    ResearchMenu();
    ~ResearchMenu() override;
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    // Builds the tree of these definitions afresh (the data's at load).
    void LoadTree(const std::vector<ResearchData*>& research);

    void OnResearched(ResearchData* research);
    void OnLocked(ResearchData* research);

    ResearchItem* ItemOf(const ResearchData* research) const;
    const std::vector<ResearchEdge*>& Edges() const { return _edges; }
    const std::vector<ResearchItem*>& Items() const { return _items; }
    // The canvas size the tree needs.
    glm::vec2 Extent() const { return _extent; }

protected:
    void OnDestroy() override;

private:
    void AddNode(glm::vec2 rootPosition, ResearchData* node, std::set<const ResearchData*>& walked,
                 ResearchData* prerequisite);
    glm::vec2 InstantiateNode(ResearchData* node, glm::vec2 rootPosition, ResearchData* prerequisite);
    ResearchEdge* AddEdge(glm::vec2 from, glm::vec2 to, ResearchData* prerequisite);
    void SetCorrectEdgeSprite(ResearchEdge& edge);
    void FitContent(glm::vec2 center);
    bool Researched(const ResearchData* node) const;

    Parts _parts;
    std::map<const ResearchData*, std::vector<ResearchData*>> _graph;
    std::map<const ResearchData*, ResearchItem*> _nodes;
    std::vector<ResearchItem*> _items;
    std::vector<ResearchEdge*> _edges;
    std::vector<engine::Node*> _created;
    glm::vec2 _extent{0.0f, 0.0f};
    std::unique_ptr<ResearchScreens> _screens;
    bool _subscribed = false;
};
} // namespace Dravik::UI::Menus
