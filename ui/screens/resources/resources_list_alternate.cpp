/*
 * Spreads the entries over two columns by their position in the list, reusing Build for creation
 * and recording. Appending needs no further work, but an insertion changes the column of each
 * later entry, so all of them are then dealt out again.
 */
#include "ui/screens/resources/resources_list_alternate.h"

#include "engine/core/node.h"
#include "ui/screens/resources/item_display.h"

namespace Dravik::UI
{
engine::Node* ResourcesListAlternate::Bind(State::IResourceItem* item, int sequenceIndex)
{
    if (_parts.content.size() < 2 || _parts.content[0] == nullptr || _parts.content[1] == nullptr)
    {
        return nullptr;
    }
    // The count is read before Build adds the entry, so it is the new entry's index when
    // appending: with 4 cards present the next is number 4 and goes to column 0.
    engine::Node& column = *_parts.content[_itemList.size() % 2];
    engine::Node* node = Build(column, item, sequenceIndex);
    if (sequenceIndex >= 0)
    {
        AdjustParentContainer();
    }
    return node;
}

// Relies on both columns being present, which Bind has checked before calling it.
void ResourcesListAlternate::AdjustParentContainer()
{
    // Re-parenting in list order also leaves each column's children in list order.
    for (std::size_t k = 0; k < _itemList.size(); ++k)
    {
        engine::Node& node = _itemList[k]->GetNode();
        node.SetParent(_parts.content[k % 2], false);
        node.SetAsLastSibling();
    }
}
} // namespace Dravik::UI
