// Per-child layout settings: leave the child out of its parent's group, or give it a preferred size.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class LayoutElement : public Clonable<LayoutElement>
{
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    // Below 0: not set (the child's current size counts).
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredWidth(float width) { _preferredWidth = width; }
    void SetPreferredHeight(float height) { _preferredHeight = height; }

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
};
} // namespace engine
