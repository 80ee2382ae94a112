// What a graphic may ask for while the canvases are drawn: the glyph atlas, its pages as textures of the current
// renderer, and the screen pixels per canvas unit.
#pragma once

#include "engine/render/render_types.h"

namespace engine
{
class GlyphAtlas;
class Renderer;
class UiSystem;

class UiDrawContext
{
public:
    UiDrawContext(UiSystem* system, Renderer* renderer, float pixelScale)
        : _system(system), _renderer(renderer), _pixelScale(pixelScale)
    {
    }

    GlyphAtlas* Atlas() const;
    // The page's texture, uploaded or updated as needed; 0 without a renderer.
    TextureId AtlasTexture(int page) const;
    float PixelScale() const { return _pixelScale; }
    void SetPixelScale(float scale) { _pixelScale = scale; }
    Renderer* GetRenderer() const { return _renderer; }

private:
    UiSystem* _system;
    Renderer* _renderer;
    float _pixelScale;
};
} // namespace engine
