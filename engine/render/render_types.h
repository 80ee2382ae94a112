// Small value types shared by the renderer and its users: resource ids, rectangles, stencil and blend states.
#pragma once

#include <cstdint>

namespace engine
{
// 0 is never a live resource; the renderer answers 0 when a creation fails.
using TextureId = std::uint32_t;
using MeshId = std::uint32_t;

enum class TextureFormat
{
    Rgba8,  // 4 bytes a pixel, straight alpha
    Alpha8, // 1 byte a pixel, sampled as white with that alpha (glyph atlases, masks)
};

enum class MeshUsage
{
    Static,
    Dynamic, // colours are re-uploaded often
};

// Axis-aligned rectangle in pixels; 2D space has its origin at the bottom-left of the window, y up.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

enum class StencilFunc
{
    Always,
    Equal,
    NotEqual,
};

enum class StencilOp
{
    Keep,
    Replace,
    Increment, // saturating
    Decrement, // saturating
};

// How 2D quads use the stencil buffer. Nested masks: a mask at depth d draws its shape with
// Increment(d - 1) (inside becomes d), its children draw with Test(d), then the shape again with Decrement(d).
struct StencilState
{
    StencilFunc func = StencilFunc::Always;
    StencilOp pass = StencilOp::Keep;
    std::uint8_t ref = 0;
    bool colorWrite = true;

    bool operator==(const StencilState&) const = default;

    static StencilState Off() { return {}; }
    // Draws only where the stencil holds ref.
    static StencilState Test(std::uint8_t ref) { return {StencilFunc::Equal, StencilOp::Keep, ref, true}; }
    // Draws everywhere except where the stencil holds ref (cut-outs).
    static StencilState TestNot(std::uint8_t ref) { return {StencilFunc::NotEqual, StencilOp::Keep, ref, true}; }
    // Writes ref wherever the shape covers.
    static StencilState Write(std::uint8_t ref, bool showShape)
    {
        return {StencilFunc::Always, StencilOp::Replace, ref, showShape};
    }
    // Raises parentRef to parentRef + 1 inside the shape, only where the parent mask already holds.
    static StencilState Increment(std::uint8_t parentRef, bool showShape)
    {
        return {StencilFunc::Equal, StencilOp::Increment, parentRef, showShape};
    }
    // Undoes Increment: lowers ref back to ref - 1 inside the shape.
    static StencilState Decrement(std::uint8_t ref) { return {StencilFunc::Equal, StencilOp::Decrement, ref, false}; }

    bool Writes() const { return pass != StencilOp::Keep; }
};

enum class BlendMode
{
    Alpha,
    Additive,
};
} // namespace engine
