/*
 * Answers alpha, interaction and raycast queries for a node by climbing from it through the
 * enabled groups. WalkGroups does the climbing; each query passes a visitor that takes in one
 * group and says whether to go on. Results are not cached, so a changed group counts from the next
 * query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine
{
void CanvasGroup::Awake() { RequireRect(GetNode()); }

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace
{
// Walks the enabled groups from the node upwards until one ignores its parents; `visit` returns false to stop.
template <class Visit> void WalkGroups(const Node& node, Visit visit)
{
    for (const Node* n = &node; n != nullptr; n = n->Parent())
    {
        // In place, not through GetComponents: selectables ask every frame.
        for (std::size_t i = 0; i < n->ComponentCount(); ++i)
        {
            auto* group = dynamic_cast<CanvasGroup*>(&n->ComponentAt(i));
            if (group == nullptr || !group->IsEnabled())
            {
                continue;
            }
            // The group that ignores its parents is visited before the walk stops, so its own
            // values count: alpha 0.5 below such a group at 0.8 gives 0.4, whatever lies above.
            if (!visit(*group) || group->IgnoreParentGroups())
            {
                return;
            }
        }
    }
}
} // namespace

float CanvasGroup::AlphaOver(const Node& node)
{
    float alpha = 1.0f;
    WalkGroups(node,
               [&](const CanvasGroup& g)
               {
                   alpha *= g.Alpha();
                   return true;
               });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node)
{
    bool allowed = true;
    WalkGroups(node,
               [&](const CanvasGroup& g)
               {
                   allowed = g.Interactable();
                   // Stopping at the first false keeps a group higher up from overwriting it with
                   // true.
                   return allowed;
               });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Node& node)
{
    bool allowed = true;
    WalkGroups(node,
               [&](const CanvasGroup& g)
               {
                   allowed = g.BlocksRaycasts();
                   return allowed;
               });
    return allowed;
}
} // namespace engine
