// A rectangle in screen pixels, origin bottom-left, y up.
#pragma once

namespace engine
{
struct PixelRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const PixelRect&) const = default;
};
} // namespace engine
