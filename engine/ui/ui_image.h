// A rectangle drawn plain or from a texture: rounded corners, 9-slice borders, filled (bars and radial timers),
// optionally keeping the sprite's aspect.
#pragma once

#include "engine/render/quad.h"
#include "engine/ui/graphic.h"

#include <glm/vec2.hpp>
#include <optional>

namespace engine
{
// A region of a texture: uv rectangle (v = 0 at the first row), its pixel size, and slice borders in pixels.
struct Sprite
{
    TextureId texture = 0;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec2 pixelSize{0.0f, 0.0f};
    SliceBorder border;
};

class UiImage : public Clonable<UiImage, Graphic>
{
public:
    // None: a plain rectangle of the colour.
    const std::optional<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::optional<Sprite> sprite) { _sprite = sprite; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // Canvas units per border pixel of the sprite (sliced images).
    float BorderScale() const { return _borderScale; }
    void SetBorderScale(float scale) { _borderScale = scale; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    // Draws the sprite as large as fits the rectangle at its own aspect, centred.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // The quad this image draws in `frame`.
    Quad2D MakeQuad(const RectTransform::Frame& frame, float alpha) const;
    void Populate(UiDrawContext& context, const RectTransform::Frame& frame, float alpha,
                  std::vector<Quad2D>& out) override;

private:
    std::optional<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    float _cornerRadius = 0.0f;
    float _borderScale = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};
} // namespace engine
