// Base of everything a canvas draws: colour (alpha included), whether it takes raycasts, and an optional stencil
// state of its own for cut-outs. Subclasses turn their rectangle into quads.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/quad.h"
#include "engine/ui/rect_transform.h"

#include <optional>
#include <vector>

namespace engine
{
class UiDrawContext;

class Graphic : public Component
{
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    // Multiplies the colour when drawn; selectables tint their target graphic with it, leaving the colour alone.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    Color DrawColor() const { return _color * _tint; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // A target takes raycasts even when fully transparent: an alpha-0 image is an invisible hit area.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // When set, the graphic is drawn with this stencil state instead of the one its masks give (a cut-out:
    // one graphic writes the stencil, a later one draws with TestNot).
    const std::optional<StencilState>& StencilOverride() const { return _stencilOverride; }
    void SetStencilOverride(std::optional<StencilState> stencil) { _stencilOverride = stencil; }

    RectTransform& GetRectTransform() const;

    // Appends the quads of this graphic in `frame` (its rectangle and transform), colours multiplied by
    // `alpha` (the canvas groups above it).
    virtual void Populate(UiDrawContext& context, const RectTransform::Frame& frame, float alpha,
                          std::vector<Quad2D>& out) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;
    void Awake() override;

private:
    Color _color = Color::White;
    Color _tint = Color::White;
    bool _raycastTarget = true;
    std::optional<StencilState> _stencilOverride;
};
} // namespace engine
