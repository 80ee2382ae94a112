/*
 * Turns an image's settings and the frame it is given into one quad for the renderer, worked out
 * afresh on each call, with Populate appending what MakeQuad returns.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine
{
void UiImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Quad2D UiImage::MakeQuad(const RectTransform::Frame& frame, float alpha) const
{
    Quad2D quad;
    quad.rect = frame.rect;
    // A sprite or frame without a positive size has no usable aspect and would bring in a division
    // by zero, so it keeps the whole frame.
    if (_preserveAspect && _sprite && _sprite->pixelSize.x > 0.0f && _sprite->pixelSize.y > 0.0f &&
        frame.rect.width > 0.0f && frame.rect.height > 0.0f)
    {
        float spriteAspect = _sprite->pixelSize.x / _sprite->pixelSize.y;
        float rectAspect = frame.rect.width / frame.rect.height;
        float w = frame.rect.width;
        float h = frame.rect.height;
        if (spriteAspect > rectAspect)
        {
            // A 200x100 sprite in a 100x100 frame has aspect 2 against 1, so w stays 100, h
            // becomes 50 and the quad starts at y + 25.
            h = w / spriteAspect;
        }
        else
        {
            w = h * spriteAspect;
        }
        quad.rect = {frame.rect.x + (frame.rect.width - w) * 0.5f, frame.rect.y + (frame.rect.height - h) * 0.5f, w, h};
    }
    quad.transform = frame.toScreen;
    Color c = DrawColor();
    quad.color = {c.r, c.g, c.b, c.a * alpha};
    if (_sprite)
    {
        quad.texture = _sprite->texture;
        quad.uv = _sprite->uv;
        quad.border = _sprite->border;
    }
    quad.cornerRadius = _cornerRadius;
    quad.type = _type;
    quad.borderScale = _borderScale;
    quad.fillMethod = _fillMethod;
    quad.fillOrigin = _fillOrigin;
    quad.fillAmount = _fillAmount;
    quad.fillClockwise = _fillClockwise;
    return quad;
}

void UiImage::Populate(UiDrawContext&, const RectTransform::Frame& frame, float alpha, std::vector<Quad2D>& out)
{
    out.push_back(MakeQuad(frame, alpha));
}
} // namespace engine
