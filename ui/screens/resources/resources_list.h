// One tab of the resources screen: a column of rows with alternating background pictures, kept in the order of
// the player's stock.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/component.h"
#include "engine/math/color.h"

#include <vector>

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::State
{
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::UI
{
class ItemDisplay;

class ResourcesList : public engine::Component
{
public:
    struct Parts
    {
        engine::PrefabRegistry::Builder templateBuilder; // builds one entry (a node with an ItemDisplay)
        std::vector<engine::Node*> content;              // the row container; the card list has two columns
        engine::Color oddBackgroundElements{0.118f, 0.165f, 0.290f, 0.94f};
        engine::Color evenBackgroundElements{0.16f, 0.21f, 0.36f, 0.94f};
        engine::Label* emptyText = nullptr; // optional: says why the tab is empty, shown while it is
    };
    explicit ResourcesList(Parts parts) : _parts(std::move(parts)) {}

    // Appends the entry (sequenceIndex -1) or puts it at that index; returns its node.
    virtual engine::Node* Bind(State::IResourceItem* item, int sequenceIndex = -1);
    void Clear();
    std::vector<ItemDisplay*>::const_iterator begin() const { return _itemList.begin(); }
    std::vector<ItemDisplay*>::const_iterator end() const { return _itemList.end(); }
    const std::vector<ItemDisplay*>& Items() const { return _itemList; }
    void RefreshBackgroundElementsByPosition();
    engine::Label* EmptyText() const { return _parts.emptyText; }
    void SetEmptyText(engine::Label* label) { _parts.emptyText = label; }

protected:
    void Update() override;
    engine::Node* Build(engine::Node& parent, State::IResourceItem* item, int sequenceIndex);

    Parts _parts;
    std::vector<ItemDisplay*> _itemList;
};
} // namespace Dravik::UI
