// A scroll view that hands drags across its scrolling direction to the views around it: a vertical list inside
// horizontally swiped pages scrolls on vertical drags and moves the pages on horizontal ones.
#pragma once

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class ScrollViewExtension : public engine::Clonable<ScrollViewExtension, engine::ScrollRect>
{
public:
    bool RouteToParent() const { return routeToParent; }

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // For each ancestor, from the parent up to the root, every component of it that handles T, in order.
    template <class T, class Action> void DoForParents(Action action)
    {
        for (engine::Node* node = GetNode().Parent(); node != nullptr; node = node->Parent())
        {
            for (T* handler : node->GetComponents<T>())
            {
                action(*handler);
            }
        }
    }

private:
    bool routeToParent = false;
};
