// Alpha, interactivity and raycast blocking for a whole subtree. Alphas multiply down the tree; a group that
// ignores parent groups starts the product (and the interactable and blocking rules) afresh.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Node;

class CanvasGroup : public Clonable<CanvasGroup>
{
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Off: nothing under the group takes raycasts (the pointer goes through to what lies behind).
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // The rules over a node from the enabled groups on it and its ancestors.
    static float AlphaOver(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);

protected:
    void Awake() override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
} // namespace engine
