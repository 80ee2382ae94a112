// One 2D quad as the UI submits it: a rectangle in its own pixel space, placed on screen by an affine transform.
#pragma once

#include "engine/render/render_types.h"

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
enum class ImageType
{
    Simple,
    Sliced, // 9-slice: the border keeps its pixel size, the centre stretches
    Filled, // only fillAmount of the quad is drawn
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Horizontal fills take Left or Right (anything else means Left), vertical ones Bottom or Top (else Bottom);
// a radial fill starts at the middle of the named edge.
enum class FillOrigin
{
    Left,
    Right,
    Bottom,
    Top,
};

// Border widths in texture pixels of the quad's uv rectangle.
struct SliceBorder
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

struct Quad2D
{
    Rect rect;                       // local pixels
    glm::mat3 transform{1.0f};       // local to screen pixels (bottom-left origin, y up)
    glm::vec4 color{1.0f};           // straight alpha, multiplies the texture
    TextureId texture = 0;           // 0: plain white
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f}; // v = 0 is the first row of the texture's pixels, shown at the quad's top
    float cornerRadius = 0.0f;       // local pixels; smooth-edged in the shader
    ImageType type = ImageType::Simple;
    SliceBorder border;
    float borderScale = 1.0f; // screen pixels per texture pixel of the border
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
};
} // namespace engine
