/*
 * Gives a delivery element its tint and amount, and fades its parts together.
 */
#include "view/world/floating_info_element.h"

#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"

namespace Dravik::View
{
void FloatingInfoElement::ChangeVisuals(const engine::Color& tint, std::string amount)
{
    _tint = tint;
    if (_oreImage != nullptr)
    {
        _oreImage->color = tint.ToVec4();
    }
    if (_amount != nullptr)
    {
        _amount->text = "+" + std::move(amount);
    }
}

void FloatingInfoElement::SetAlpha(float alpha)
{
    if (_oreImage != nullptr)
    {
        _oreImage->color = _tint.WithAlpha(alpha).ToVec4();
    }
    if (_amount != nullptr)
    {
        _amount->color.a = alpha;
    }
    if (_backdrop != nullptr)
    {
        // A negative value means the backdrop's own alpha is not yet saved. Scaling from the saved
        // value keeps fades from compounding: 0.8 at alpha 0.5 gives 0.4 every time.
        if (_backdropAlpha < 0.0f)
        {
            _backdropAlpha = _backdrop->color.a;
        }
        _backdrop->color.a = _backdropAlpha * alpha;
    }
}
} // namespace Dravik::View
