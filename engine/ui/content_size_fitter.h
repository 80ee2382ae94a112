// Sizes its node to what the content needs, per axis: the layout group's preferred size, else a label's text.
// Runs in the layout pass before the groups, deepest nodes first, so nested fitted lists settle in one pass.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class GlyphAtlas;

class ContentSizeFitter : public Clonable<ContentSizeFitter>
{
public:
    enum class FitMode
    {
        Unconstrained,
        PreferredSize,
    };

    FitMode HorizontalFit() const { return _horizontal; }
    FitMode VerticalFit() const { return _vertical; }
    void SetHorizontalFit(FitMode mode) { _horizontal = mode; }
    void SetVerticalFit(FitMode mode) { _vertical = mode; }

    // Applies the fit now; a label needs the atlas to be measured (without one it is left alone).
    void Apply(GlyphAtlas* atlas);

protected:
    void Awake() override;

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};
} // namespace engine
