/*
 * Keeps a column of entries whose order in _itemList matches their order on screen. Bind has Build
 * create the node and record its display, then moves the node to the matching place and recolours
 * the stripes. Update refreshes the entries and shows the empty text while there are none. The
 * list holds plain pointers to displays, so entries should be removed through Clear, which
 * destroys the nodes and forgets them together.
 */
#include "ui/screens/resources/resources_list.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/resources/item_display.h"

#include <algorithm>

namespace Dravik::UI
{
engine::Node* ResourcesList::Build(engine::Node& parent, State::IResourceItem* item, int sequenceIndex)
{
    if (!_parts.templateBuilder)
    {
        return nullptr;
    }
    engine::Node* node = _parts.templateBuilder(parent);
    ItemDisplay* display = node != nullptr ? node->GetComponent<ItemDisplay>() : nullptr;
    // A node without an ItemDisplay is still handed back, but it is not recorded, so neither
    // Update nor Clear will reach it.
    if (display == nullptr)
    {
        return node;
    }
    display->Bind(item);
    const auto count = static_cast<int>(_itemList.size());
    // With 3 entries, index 1 inserts before the second, while -1, 3 or 7 append.
    if (sequenceIndex < 0 || sequenceIndex >= count)
    {
        _itemList.push_back(display);
    }
    else
    {
        _itemList.insert(_itemList.begin() + sequenceIndex, display);
    }
    return node;
}

engine::Node* ResourcesList::Bind(State::IResourceItem* item, int sequenceIndex)
{
    if (_parts.content.empty() || _parts.content[0] == nullptr)
    {
        return nullptr;
    }
    engine::Node* node = Build(*_parts.content[0], item, sequenceIndex);
    if (node != nullptr && sequenceIndex >= 0)
    {
        // Build has already added the entry, so the last valid place is size - 1: index 7 given to
        // a list of 3 appends, and the node goes to min(7, 3) = 3.
        node->SetSiblingIndex(
            std::min<std::ptrdiff_t>(sequenceIndex, static_cast<std::ptrdiff_t>(_itemList.size()) - 1));
    }
    // An entry put in the middle shifts every later one, so all stripes are redone.
    RefreshBackgroundElementsByPosition();
    return node;
}

void ResourcesList::Clear()
{
    for (ItemDisplay* display : _itemList)
    {
        engine::Destroy(display->GetNode());
    }
    _itemList.clear();
}

void ResourcesList::RefreshBackgroundElementsByPosition()
{
    for (std::size_t k = 0; k < _itemList.size(); ++k)
    {
        if (engine::UiImage* background = _itemList[k]->Background())
        {
            // Rows are counted from one for the colours: k = 0 is the first row and takes the odd
            // one.
            background->SetColor(k % 2 == 0 ? _parts.oddBackgroundElements : _parts.evenBackgroundElements);
        }
    }
}

void ResourcesList::Update()
{
    for (ItemDisplay* display : _itemList)
    {
        display->UpdateDisplayValues();
    }
    if (_parts.emptyText != nullptr && _parts.emptyText->GetNode().IsActiveSelf() != _itemList.empty())
    {
        _parts.emptyText->GetNode().SetActive(_itemList.empty());
    }
}
} // namespace Dravik::UI
