/*
 * Turns quad descriptions into triangles and checks the result by area, by points that must or
 * must not be covered, and by the vertex data. The helpers fill in a quad and pass it to
 * QuadGeometry::Append, which writes to a vertex and an index list. Positions have y growing
 * upward while texture v grows downward. The tests cover partial fills, sliced borders, rounded
 * shapes under a transform and plain texture mapping.
 */
#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <gtest/gtest.h>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_transform_2d.hpp>
#include <glm/trigonometric.hpp>

namespace
{
using engine::FillMethod;
using engine::FillOrigin;
using engine::Quad2D;
using engine::QuadGeometry;

struct Mesh2D
{
    std::vector<engine::Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
};

// Starts from empty lists, so the counts belong to this quad alone. The texture size is passed on
// for sliced quads, whose borders are given in texels; the other tests leave it at one by one.
Mesh2D Build(const Quad2D& quad, glm::ivec2 textureSize = {1, 1})
{
    Mesh2D mesh;
    QuadGeometry::Append(quad, textureSize, mesh.vertices, mesh.indices);
    return mesh;
}

Quad2D Filled(FillMethod method, FillOrigin origin, bool clockwise, float amount, engine::Rect rect = {0, 0, 100, 100})
{
    Quad2D q;
    q.rect = rect;
    q.type = engine::ImageType::Filled;
    q.fillMethod = method;
    q.fillOrigin = origin;
    q.fillClockwise = clockwise;
    q.fillAmount = amount;
    return q;
}

// Area alone would accept a fill of the right size on the wrong side, so each case also names a
// point inside and one outside the filled part.
TEST(QuadGeometryTest, FillCoversItsShareOfTheRectangleFromItsOrigin)
{
    struct Case
    {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area; // share of the square
        glm::vec2 inside;
        glm::vec2 outside;
    };
    using M = FillMethod;
    using O = FillOrigin;
    // The radial shares are cut by angle from the centre. At 0.99 the missing 3.6 degrees form a
    // triangle of height 50 and base 50 * tan(3.6 degrees) = 3.146, an area of 78.6 out of 10000,
    // which leaves 0.992136. Running clockwise from the top, the gap lies just left of the top
    // centre, so (49, 99) is outside and (40, 99) is inside.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, O::Left, true, 0.3f, 0.3f, {20, 50}, {40, 50}},
        {"horizontal from the right", M::Horizontal, O::Right, true, 0.3f, 0.3f, {90, 50}, {60, 50}},
        {"vertical from the bottom", M::Vertical, O::Bottom, true, 0.6f, 0.6f, {50, 50}, {50, 70}},
        {"vertical from the top", M::Vertical, O::Top, true, 0.6f, 0.6f, {50, 90}, {50, 30}},
        {"radial quarter from the bottom, clockwise", M::Radial360, O::Bottom, true, 0.25f, 0.25f, {25, 25}, {75, 25}},
        {"radial quarter from the bottom, counter-clockwise",
         M::Radial360,
         O::Bottom,
         false,
         0.25f,
         0.25f,
         {75, 25},
         {25, 25}},
        {"radial quarter from the top, clockwise", M::Radial360, O::Top, true, 0.25f, 0.25f, {75, 75}, {25, 75}},
        {"radial half from the right, clockwise", M::Radial360, O::Right, true, 0.5f, 0.5f, {50, 25}, {50, 75}},
        {"radial eighth from the left, counter-clockwise",
         M::Radial360,
         O::Left,
         false,
         0.125f,
         0.125f,
         {10, 40},
         {40, 10}},
        {"radial three quarters from the top, clockwise", M::Radial360, O::Top, true, 0.75f, 0.75f, {25, 25}, {25, 75}},
        {"radial almost full leaves a sliver", M::Radial360, O::Top, true, 0.99f, 0.992136f, {40, 99}, {49, 99}},
        {"amount above one is the whole quad", M::Radial360, O::Top, true, 1.5f, 1.0f, {49, 99}, {150, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh2D mesh = Build(Filled(c.method, c.origin, c.clockwise, c.amount));
        // The square measures 100 by 100, so a share of 0.3 is an area of 3000.
        EXPECT_NEAR(QuadGeometry::Area(mesh.vertices, mesh.indices), c.area * 10000.0f, 1.0f);
        EXPECT_TRUE(QuadGeometry::Covers(mesh.vertices, mesh.indices, c.inside));
        EXPECT_FALSE(QuadGeometry::Covers(mesh.vertices, mesh.indices, c.outside));
    }
}

TEST(QuadGeometryTest, EmptyFillsAndEmptyRectanglesMakeNoTriangles)
{
    for (float amount : {0.0f, -0.5f})
    {
        SCOPED_TRACE(amount);
        EXPECT_TRUE(Build(Filled(FillMethod::Radial360, FillOrigin::Top, true, amount)).indices.empty());
        EXPECT_TRUE(Build(Filled(FillMethod::Horizontal, FillOrigin::Left, true, amount)).indices.empty());
    }
    // Here the amount is full, and it is the zero width that leaves nothing to draw.
    EXPECT_TRUE(Build(Filled(FillMethod::Horizontal, FillOrigin::Left, true, 1, {0, 0, 0, 10})).indices.empty());
}

TEST(QuadGeometryTest, RadialHalfOfAWideRectangleIsHalfItsArea)
{
    // A straight line through the centre halves any rectangle, so 300 * 100 / 2 = 15000. Clockwise
    // from the bottom covers the left half, and the dividing line stands at x = 10 + 150 = 160.
    Mesh2D mesh = Build(Filled(FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, {10, 20, 300, 100}));
    EXPECT_NEAR(QuadGeometry::Area(mesh.vertices, mesh.indices), 15000.0f, 1.0f);
    EXPECT_TRUE(QuadGeometry::Covers(mesh.vertices, mesh.indices, {30, 60}));
    EXPECT_FALSE(QuadGeometry::Covers(mesh.vertices, mesh.indices, {280, 60}));
}

TEST(QuadGeometryTest, FillCutsTheTextureInsteadOfSqueezingIt)
{
    Quad2D q = Filled(FillMethod::Horizontal, FillOrigin::Left, true, 0.5f);
    // The texture rectangle starts at u = 0.2 and is 0.4 wide, so it ends at 0.6. Half a fill must
    // stop at 0.2 + 0.5 * 0.4 = 0.4; a squeezed texture would still reach 0.6.
    q.uv = {0.2f, 0.0f, 0.4f, 1.0f};
    Mesh2D mesh = Build(q);
    float maxU = 0.0f;
    for (const auto& v : mesh.vertices)
    {
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(maxU, 0.4f, 1e-5f);
}

TEST(QuadGeometryTest, SlicedBordersKeepTheirSizeAndShrinkOnlyWhenTheyDoNotFit)
{
    struct Case
    {
        const char* what;
        float width;
        float expectedLeft; // screen width of the left column
        std::size_t boxes;  // a centre column squeezed to nothing makes no triangles
    };
    // The scaled borders are 8 * 3 = 24 on the left and 16 * 3 = 48 on the right, 72 together. A
    // width of 200 has room for them. At 30 both shrink by 30 / 72, to 10 and 20, and the centre
    // column vanishes, leaving two columns of three rows.
    const Case cases[] = {{"wide quad", 200, 24, 9}, {"quad narrower than both borders", 30, 10, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Quad2D q;
        q.rect = {0, 0, c.width, 100};
        q.type = engine::ImageType::Sliced;
        q.border = {8, 8, 16, 8};
        q.borderScale = 3.0f;
        Mesh2D mesh = Build(q, {64, 32});
        EXPECT_EQ(mesh.indices.size(), c.boxes * 6u);
        EXPECT_NEAR(QuadGeometry::Area(mesh.vertices, mesh.indices), c.width * 100.0f, 0.5f);
        // The left column is the one whose vertices carry u at the border's inner edge (8 / 64).
        float leftEdge = 1e9f;
        for (const auto& v : mesh.vertices)
        {
            EXPECT_GE(v.position.x, -1e-4f);
            EXPECT_LE(v.position.x, c.width + 1e-4f);
            if (std::abs(v.uv.x - 8.0f / 64.0f) < 1e-5f)
            {
                leftEdge = std::min(leftEdge, v.position.x);
            }
        }
        // If no vertex carried that u, the large start value would remain and fail here.
        EXPECT_NEAR(leftEdge, c.expectedLeft, 1e-3f);
    }
}

TEST(QuadGeometryTest, TransformPlacesTheQuadWhileTheRoundedShapeStaysLocal)
{
    Quad2D q;
    q.rect = {-50, -25, 100, 50};
    q.cornerRadius = 80; // more than half the height: held to 25
    // The matrices multiply so that the rotation acts first, about the local origin, which is the
    // centre of the rectangle. The move to (300, 200) follows.
    q.transform = glm::rotate(glm::translate(glm::mat3(1.0f), glm::vec2(300, 200)), glm::radians(90.0f));
    Mesh2D mesh = Build(q);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const auto& v : mesh.vertices)
    {
        // Rotated a quarter turn about (300, 200): the long side now runs up the screen.
        EXPECT_NEAR(std::abs(v.position.x - 300.0f), 25.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.position.y - 200.0f), 50.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.local.x), 50.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.local.y), 25.0f, 1e-4f);
        // Half the width, half the height and the corner radius after limiting. They stay in
        // unrotated units, as the local coordinates do.
        EXPECT_EQ(v.shape, glm::vec3(50, 25, 25));
    }
}

TEST(QuadGeometryTest, TextureTopRowMapsToTheQuadTop)
{
    Quad2D q;
    q.rect = {0, 0, 10, 10};
    q.uv = {0.5f, 0.25f, 0.5f, 0.5f};
    Mesh2D mesh = Build(q);
    for (const auto& v : mesh.vertices)
    {
        // The upper vertices take the smaller v, 0.25, and the lower ones 0.25 + 0.5 = 0.75. The
        // value 5 is the middle of the quad and merely tells its sides apart.
        float expectedV = v.position.y > 5.0f ? 0.25f : 0.75f;
        float expectedU = v.position.x > 5.0f ? 1.0f : 0.5f;
        EXPECT_FLOAT_EQ(v.uv.y, expectedV);
        EXPECT_FLOAT_EQ(v.uv.x, expectedU);
    }
}
} // namespace
