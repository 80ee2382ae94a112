// One element of the delivery feedback: the delivered ore's picture and the amount on a backdrop, all faded
// together.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string>

namespace engine
{
class WorldSprite;
class WorldText;
} // namespace engine

namespace Dravik::View
{
class FloatingInfoElement : public engine::Clonable<FloatingInfoElement>
{
public:
    engine::WorldSprite* OreImage() const { return _oreImage; }
    engine::WorldText* Amount() const { return _amount; }
    // The picture takes the resource's tint (the world's ore pictures are tinted gems).
    void ChangeVisuals(const engine::Color& tint, std::string amount);
    // Picture and text in white times their tint, at this alpha.
    void SetAlpha(float alpha);
    const engine::Color& Tint() const { return _tint; }

    engine::WorldSprite* _oreImage = nullptr;
    engine::WorldText* _amount = nullptr;
    engine::WorldSprite* _backdrop = nullptr; // optional

private:
    engine::Color _tint = engine::Color::White;
    float _backdropAlpha = -1.0f; // the backdrop's own alpha, taken on first use
};
} // namespace Dravik::View
