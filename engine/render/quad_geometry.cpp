/*
 * Converts a 2D quad into screen-space vertices and triangle indices appended to the caller's
 * lists. Append drops empty quads, then a short-lived Builder picks the path for the image type:
 * Simple and Sliced emit boxes, while Filled trims a box or passes to Radial, which emits a fan.
 * Shapes are worked out in local pixels with y up, and Vertex applies the transform at the end.
 * Area and Covers read the finished triangles back, so they see the geometry as it lies on screen.
 */
#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <span>

namespace engine
{
namespace
{
constexpr float Pi = 3.14159265358979f;

// Holds references to the quad and both lists, so it must not outlive the call that made it. It
// relies on a rectangle with positive width and height, which Append checks first.
struct Builder
{
    const Quad2D& quad;
    std::vector<Vertex2D>& vertices;
    std::vector<std::uint32_t>& indices;
    glm::vec2 centre;
    // Half width, half height and corner radius, with the radius limited to half the shorter side:
    // a 100 by 40 quad asking for 30 gets 20.
    glm::vec3 shape;

    Builder(const Quad2D& q, std::vector<Vertex2D>& v, std::vector<std::uint32_t>& i)
        : quad(q), vertices(v), indices(i), centre(q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f),
          shape(q.rect.width * 0.5f, q.rect.height * 0.5f,
                std::clamp(q.cornerRadius, 0.0f, std::min(q.rect.width, q.rect.height) * 0.5f))
    {
    }

    // Texture coordinate of a local point under the plain (unsliced) mapping.
    glm::vec2 PlainUv(glm::vec2 p) const
    {
        float fx = (p.x - quad.rect.x) / quad.rect.width;
        float fy = (p.y - quad.rect.y) / quad.rect.height;
        // Local y grows upward but v grows downward, hence 1 - fy: a point a quarter of the way up
        // a full-texture quad gets v = 0.75.
        return {quad.uv.x + fx * quad.uv.width, quad.uv.y + (1.0f - fy) * quad.uv.height};
    }

    std::uint32_t Vertex(glm::vec2 p, glm::vec2 uv)
    {
        // The third component of 1 lets the matrix's translation take effect.
        glm::vec3 screen = quad.transform * glm::vec3(p, 1.0f);
        // The offset from the centre and the shape always describe the whole rectangle, even for a
        // slice or a partial fill, so corner rounding does not shift when only part is drawn.
        vertices.push_back({glm::vec2(screen), uv, quad.color, p - centre, shape});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // Convex polygon in local pixels, fanned from its first point.
    void Fan(std::span<const glm::vec2> points)
    {
        if (points.size() < 3)
        {
            return;
        }
        // Taken before the points are added, so indices stay right when the list already holds
        // other quads.
        std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (glm::vec2 p : points)
        {
            Vertex(p, PlainUv(p));
        }
        // Five points give three triangles: (0, 1, 2), (0, 2, 3) and (0, 3, 4), counted from
        // first.
        for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        {
            indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
    }

    void Box(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax)
    {
        // Drops empty pieces, such as the border strips of a sliced quad whose borders are zero.
        if (max.x <= min.x || max.y <= min.y)
        {
            return;
        }
        // uvMin belongs to the bottom-left corner.
        std::uint32_t a = Vertex(min, uvMin);
        std::uint32_t b = Vertex({max.x, min.y}, {uvMax.x, uvMin.y});
        std::uint32_t c = Vertex(max, uvMax);
        std::uint32_t d = Vertex({min.x, max.y}, {uvMin.x, uvMax.y});
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    void Simple()
    {
        glm::vec2 min(quad.rect.x, quad.rect.y);
        glm::vec2 max = min + glm::vec2(quad.rect.width, quad.rect.height);
        Box(min, max, PlainUv(min), PlainUv(max));
    }

    void Sliced(glm::ivec2 textureSize)
    {
        const Rect& r = quad.rect;
        const SliceBorder& b = quad.border;
        float left = b.left * quad.borderScale;
        float right = b.right * quad.borderScale;
        float bottom = b.bottom * quad.borderScale;
        float top = b.top * quad.borderScale;
        // A quad smaller than its borders shrinks them in proportion rather than folding over.
        if (left + right > r.width && left + right > 0.0f)
        {
            // With borders of 30 and 30 in a width of 40 the factor is 2/3, so each becomes 20 and
            // the middle column has no width left.
            float s = r.width / (left + right);
            left *= s;
            right *= s;
        }
        if (bottom + top > r.height && bottom + top > 0.0f)
        {
            float s = r.height / (bottom + top);
            bottom *= s;
            top *= s;
        }
        // A zero texture size is raised to 1 so the border divisions below stay finite.
        float tw = static_cast<float>(std::max(textureSize.x, 1));
        float th = static_cast<float>(std::max(textureSize.y, 1));
        std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
        std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
        const Rect& uv = quad.uv;
        // Texture cuts use the border widths before scaling or shrinking, so a squeezed border
        // still shows its whole strip of texture. A 16 pixel border on a 64 pixel texture takes
        // 0.25 of u, and with borderScale 2 it spans 32 local pixels.
        std::array<float, 4> us{uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
        // ys run bottom to top, while v runs from the top row down.
        std::array<float, 4> vs{uv.y + uv.height, uv.y + uv.height - b.bottom / th, uv.y + b.top / th, uv.y};
        for (int row = 0; row < 3; ++row)
        {
            for (int col = 0; col < 3; ++col)
            {
                // Neighbouring pieces do not share vertices, so a quad with all nine pieces adds
                // 36.
                Box({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
            }
        }
    }

    void Filled()
    {
        float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f)
        {
            return;
        }
        const Rect& r = quad.rect;
        glm::vec2 min(r.x, r.y);
        glm::vec2 max = min + glm::vec2(r.width, r.height);
        // A full quad skips the fill logic, so Radial is only given amounts below 1 and its sweep
        // never closes on itself.
        if (amount >= 1.0f)
        {
            Simple();
            return;
        }
        switch (quad.fillMethod)
        {
        case FillMethod::Horizontal:
            if (quad.fillOrigin == FillOrigin::Right)
            {
                // The named edge stays put and the opposite one moves. At width 200 and amount
                // 0.25, a Right fill keeps the last 50 pixels; the texture coordinates come from
                // the trimmed corners, so the image is cropped, not squeezed.
                min.x = max.x - r.width * amount;
            }
            else
            {
                max.x = min.x + r.width * amount;
            }
            Box(min, max, PlainUv(min), PlainUv(max));
            return;
        case FillMethod::Vertical:
            if (quad.fillOrigin == FillOrigin::Top)
            {
                min.y = max.y - r.height * amount;
            }
            else
            {
                max.y = min.y + r.height * amount;
            }
            Box(min, max, PlainUv(min), PlainUv(max));
            return;
        case FillMethod::Radial360:
            Radial(amount);
            return;
        }
    }

    // The part of the rectangle swept by a ray from its centre, starting at the middle of the origin edge.
    void Radial(float amount)
    {
        float start = 0.0f;
        switch (quad.fillOrigin)
        {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = Pi * 0.5f;
            break;
        case FillOrigin::Left:
            start = Pi;
            break;
        case FillOrigin::Bottom:
            start = -Pi * 0.5f;
            break;
        }
        // Angles grow counter-clockwise with y up, so a clockwise sweep counts down.
        float direction = quad.fillClockwise ? -1.0f : 1.0f;
        float sweep = amount * 2.0f * Pi;
        glm::vec2 half(quad.rect.width * 0.5f, quad.rect.height * 0.5f);
        // Follows a ray from the centre to the nearer of the side it meets in x and the one it
        // meets in y. With half sizes 100 and 50, a 45 degree ray reaches x after 141.4 and y
        // after 70.7, so it stops at (50, 50) from the centre. A ray parallel to a side gets
        // infinity for it, and the other distance then decides.
        auto edgePoint = [&](float angle)
        {
            glm::vec2 d(std::cos(angle), std::sin(angle));
            float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
            float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
            return centre + d * std::min(tx, ty);
        };
        // Corners in the order the sweep meets them; fixed storage, as this runs for every filled quad of a frame.
        std::array<std::pair<float, glm::vec2>, 4> corners;
        std::size_t cornerCount = 0;
        for (glm::vec2 corner : {centre + glm::vec2(half.x, half.y), centre + glm::vec2(-half.x, half.y),
                                 centre + glm::vec2(-half.x, -half.y), centre + glm::vec2(half.x, -half.y)})
        {
            glm::vec2 d = corner - centre;
            // How far the sweep turns before reaching this corner, wrapped into one full turn. On
            // a square, from Top and clockwise, the top-right corner is at pi/4, while the
            // top-left comes out as -pi/4 and wraps to 7pi/4. An amount of 0.25 sweeps pi/2 and so
            // keeps only the top-right.
            float offset = (std::atan2(d.y, d.x) - start) * direction;
            offset = std::fmod(offset, 2.0f * Pi);
            if (offset < 0.0f)
            {
                offset += 2.0f * Pi;
            }
            // A corner exactly at the end of the sweep is left out, since the closing edge point
            // already lands there.
            if (offset < sweep)
            {
                corners[cornerCount++] = {offset, corner};
            }
        }
        // Insertion sort by offset, over four entries at most. The corners were visited in a fixed
        // order that need not match the start or direction, and unsorted points would make the fan
        // fold over itself.
        for (std::size_t i = 1; i < cornerCount; ++i)
        {
            for (std::size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            {
                std::swap(corners[j], corners[j - 1]);
            }
        }
        // Room for the worst case: the centre, the start point, four corners and the end point.
        std::array<glm::vec2, 7> points;
        std::size_t count = 0;
        points[count++] = centre;
        points[count++] = edgePoint(start);
        for (std::size_t i = 0; i < cornerCount; ++i)
        {
            points[count++] = corners[i].second;
        }
        points[count++] = edgePoint(start + direction * sweep);
        // The centre must come first. Past half a turn the outline is no longer convex, yet every
        // point on it can be seen from the centre, so a fan from there still covers exactly the
        // swept part.
        Fan(std::span<const glm::vec2>(points.data(), count));
    }
};

// The absolute value makes the result independent of winding, which a mirroring transform can
// reverse.
float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}
} // namespace

void QuadGeometry::Append(const Quad2D& quad, glm::ivec2 textureSize, std::vector<Vertex2D>& vertices,
                          std::vector<std::uint32_t>& indices)
{
    // Besides drawing nothing, an empty rectangle would divide by zero in PlainUv.
    if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f)
    {
        return;
    }
    Builder builder(quad, vertices, indices);
    switch (quad.type)
    {
    case ImageType::Simple:
        builder.Simple();
        break;
    case ImageType::Sliced:
        builder.Sliced(textureSize);
        break;
    case ImageType::Filled:
        builder.Filled();
        break;
    }
}

float QuadGeometry::Area(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                         std::size_t firstIndex)
{
    float area = 0.0f;
    // firstIndex should fall on a triangle boundary; passing the index count from before an Append
    // measures just that quad. Overlapping triangles are counted twice.
    for (std::size_t i = firstIndex; i + 2 < indices.size(); i += 3)
    {
        area += TriangleArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                             vertices[indices[i + 2]].position);
    }
    return area;
}

bool QuadGeometry::Covers(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                          glm::vec2 point)
{
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        glm::vec2 a = vertices[indices[i]].position;
        glm::vec2 b = vertices[indices[i + 1]].position;
        glm::vec2 c = vertices[indices[i + 2]].position;
        float whole = TriangleArea(a, b, c);
        // Joining the point to the corners gives three triangles whose areas add up to the whole
        // only if it lies inside. For (0,0), (4,0), (0,4) the whole is 8: the point (1,1) gives 4
        // + 2 + 2 = 8, while (4,4) gives 24.
        float parts = TriangleArea(point, b, c) + TriangleArea(a, point, c) + TriangleArea(a, b, point);
        // The small relative margin accepts points on an edge despite rounding. Triangles without
        // area are skipped, as they enclose nothing. Rounded corners play no part, so a point in a
        // cut-off corner still counts as covered.
        if (whole > 0.0f && parts <= whole * (1.0f + 1e-4f))
        {
            return true;
        }
    }
    return false;
}
} // namespace engine
