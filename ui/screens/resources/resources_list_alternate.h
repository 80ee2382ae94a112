// The card form of a resources tab: two columns, entry k in column k mod 2, in stock order.
#pragma once

#include "ui/screens/resources/resources_list.h"

namespace Dravik::UI
{
class ResourcesListAlternate : public ResourcesList
{
public:
    using ResourcesList::ResourcesList;

    engine::Node* Bind(State::IResourceItem* item, int sequenceIndex = -1) override;
    void AdjustParentContainer();
};
} // namespace Dravik::UI
