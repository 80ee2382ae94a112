/*
 * Turns a few dimensions and counts into indexed triangle lists held in memory. Shapes that take a
 * count check it first, then put vertices into a local Builder and join them by index, so a vertex
 * has to exist before a triangle names it. The shapes with a known formula write exact normals and
 * leave through Done with one colour. The icosphere and the ground can be displaced by Fbm noise,
 * so they take their normals from ComputeNormals once the triangles are in, and their colours from
 * ColorByHeight. Nothing that changes is shared between calls.
 */
#include "engine/render/procedural_mesh.h"

#include "engine/core/errors.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/noise.hpp>
#include <map>
#include <utility>

namespace engine
{
namespace
{
constexpr float Pi = 3.14159265358979f;

// Adds triangles wound to face the given outward direction, so each shape states only where "out" is.
struct Builder
{
    MeshData mesh;

    // The returned index stays valid while the mesh grows, because vertices are only appended. The
    // three arrays have to grow together, as one index addresses all of them.
    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv)
    {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward)
    {
        const auto& p = mesh.positions;
        // The cross product is the face normal for the order a, b, c; if it points against
        // outward, swapping two corners reverses it. For (0,0,0), (1,0,0), (0,0,1) with outward +y
        // the cross product is (0,-1,0), the dot product is -1, and b and c trade places. Only the
        // sign matters, so outward needs no unit length, but it must not be zero or lie in the
        // triangle's plane, or the given order is kept unchecked.
        if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0.0f)
        {
            std::swap(b, c);
        }
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // a-b-c-d around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const glm::vec3& outward)
    {
        // Both triangles share the diagonal a-c, so the corners must be passed in order around the
        // edge; a crossed order would make the two overlap and leave a gap. Each half is wound on
        // its own.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    // Call this last and once: it moves the mesh out, leaving the builder with nothing dependable.
    MeshData Done(const glm::vec4& color)
    {
        mesh.SetColor(color);
        // The mesh is a member rather than a local variable, so without the explicit move the
        // return would copy every array.
        return std::move(mesh);
    }
};

// Callers run this before building anything, so a bad count throws without leaving a partial mesh.
void RequireAtLeast(int value, int minimum, const char* what)
{
    if (value < minimum)
    {
        throw InvalidArgumentError(what);
    }
}

// Sums octaves of simplex noise, each at half the strength and twice the frequency of the one
// before, then divides by the total strength so that the octave count does not change the range.
// Three octaves weigh 1, 0.5 and 0.25 and are divided by 1.75. The remainders keep the offset
// below about 17,524, where a float still resolves the sample position, and since the three
// divisors share no factor the same offset returns only after 613,274,624 seeds.
float Fbm(const glm::vec3& p, const SurfaceNoise& noise)
{
    // The seed moves the sample point far into the noise field: different seeds, unrelated surfaces.
    glm::vec3 offset(static_cast<float>(noise.seed % 1024u) * 17.13f, static_cast<float>(noise.seed % 977u) * 7.31f,
                     static_cast<float>(noise.seed % 613u) * 3.77f);
    float sum = 0.0f;
    float amplitude = 1.0f;
    float frequency = noise.frequency;
    float norm = 0.0f;
    // Zero or negative octaves count as one, which also keeps norm at 1 or more for the division
    // below.
    for (int i = 0; i < std::max(noise.octaves, 1); ++i)
    {
        sum += amplitude * glm::simplex(p * frequency + offset);
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / norm; // about -1..1
}

// Heights must hold one entry per vertex in vertex order, and at least one entry, because the
// minimum and maximum are dereferenced directly.
void ColorByHeight(MeshData& mesh, const std::vector<float>& heights, const SurfaceNoise& noise)
{
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    float range = *hi - *lo;
    mesh.colors.resize(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i)
    {
        // Heights are stretched over their own range, not the noise's: with -0.1 lowest and 0.1
        // highest, a height of 0 gets t = 0.5. A flat surface has no range to divide by and takes
        // lowColor throughout.
        float t = range > 1e-6f ? (heights[i] - *lo) / range : 0.0f;
        mesh.colors[i] = glm::mix(noise.lowColor, noise.highColor, t);
    }
}
} // namespace

MeshData ProceduralMesh::Icosphere(int subdivisions, float radius, const glm::vec4& color)
{
    // Zero amplitude skips the noise and leaves every height at 0, so the colouring picks lowColor
    // for all vertices; passing the same colour twice gives a uniform sphere.
    return Icosphere(subdivisions, radius, SurfaceNoise{0.0f, 1.0f, 1, 0, color, color});
}

MeshData ProceduralMesh::Icosphere(int subdivisions, float radius, const SurfaceNoise& noise)
{
    RequireAtLeast(subdivisions, 0, "icosphere subdivisions must not be negative");
    // Triangles grow fourfold per level: 7 gives 327,680 and 8 would give 1,310,720.
    if (subdivisions > 7)
    {
        throw InvalidArgumentError("icosphere subdivisions above 7 make more than 300,000 triangles");
    }
    // With the golden ratio, about 1.618, these twelve points are the corners of a regular
    // icosahedron. They lie about 1.902 from the origin, so they are scaled to length 1 before
    // use.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : points)
    {
        p = glm::normalize(p);
    }
    // Twenty triangles, three indices each, into the twelve points above; reordering the points
    // would break this table.
    std::vector<std::uint32_t> faces{0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                     4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                     6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int level = 0; level < subdivisions; ++level)
    {
        // Neighbouring triangles share an edge, so its midpoint is created once and looked up the
        // second time. The first level has 30 edges and goes from 12 to 42 vertices; without
        // sharing it would reach 72, and duplicate vertices would stop normals from blending
        // across faces. The map starts afresh per level because the edges it describes are gone
        // after the split.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b)
        {
            // Ordering the pair makes edge (a, b) and edge (b, a) the same key, since the two
            // triangles on an edge may list it in opposite directions.
            auto key = std::minmax(a, b);
            auto found = midpoints.find(key);
            if (found != midpoints.end())
            {
                return found->second;
            }
            // Normalizing the sum pushes the midpoint out onto the unit sphere; a plain average
            // would stay on the flat face. Corners are held as indices because this append can
            // reallocate points.
            points.push_back(glm::normalize(points[a] + points[b]));
            auto index = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> next;
        next.reserve(faces.size() * 4);
        for (std::size_t i = 0; i < faces.size(); i += 3)
        {
            std::uint32_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
            std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles, then the middle one formed by the midpoints.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces = std::move(next);
    }
    MeshData mesh;
    std::vector<float> heights(points.size(), 0.0f);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const glm::vec3& unit = points[i];
        // Noise is sampled on the unit sphere, so the same settings give the same relief at any
        // radius.
        float h = noise.amplitude != 0.0f ? noise.amplitude * Fbm(unit, noise) : 0.0f;
        heights[i] = h;
        // The height scales the radius: radius 2 with h = 0.1 puts the vertex 2.2 from the centre.
        mesh.positions.push_back(unit * radius * (1.0f + h));
        // Longitude from -pi to pi becomes u from 0 to 1, and latitude becomes v from 0 at the top
        // (y = 1) to 1 at the bottom. The +x direction lands on (0.5, 0.5).
        float u = 0.5f + std::atan2(unit.z, unit.x) / (2.0f * Pi);
        // Rounding can leave a normalized y just beyond 1, where asin would return NaN, hence the
        // clamp.
        float v = 0.5f - std::asin(std::clamp(unit.y, -1.0f, 1.0f)) / Pi;
        mesh.uvs.emplace_back(u, v);
    }
    // Wind every face away from the centre whatever order the table lists it in.
    Builder builder;
    builder.mesh = std::move(mesh);
    for (std::size_t i = 0; i < faces.size(); i += 3)
    {
        const auto& p = builder.mesh.positions;
        // The sphere is centred on the origin, so a face's midpoint doubles as its outward
        // direction.
        glm::vec3 centre = (p[faces[i]] + p[faces[i + 1]] + p[faces[i + 2]]) / 3.0f;
        builder.Triangle(faces[i], faces[i + 1], faces[i + 2], centre);
    }
    // No normals were pushed with the positions above, and they depend on the displaced faces, so
    // this has to follow the triangle loop.
    builder.mesh.ComputeNormals();
    ColorByHeight(builder.mesh, heights, noise);
    return std::move(builder.mesh);
}

MeshData ProceduralMesh::Box(const glm::vec3& size, const glm::vec4& color)
{
    struct Face
    {
        glm::vec3 n, u, v;
    };
    // Each row is an outward normal n, then the directions in which texture u and upward v run
    // across that face. In every row u cross v equals n.
    static const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    glm::vec3 half = size * 0.5f;
    Builder b;
    for (const Face& f : faces)
    {
        // Builds a corner of a cube from -1 to 1, then scales per axis. For size (2, 4, 6), the +x
        // face at (-1, -1) gives (1, -1, 1) times (1, 2, 3), which is (1, -2, 3).
        auto corner = [&](float su, float sv) { return (f.n + f.u * su + f.v * sv) * half; };
        // Faces share no vertices: 24 in all, so each keeps its flat normal and its own full
        // texture square.
        std::uint32_t i0 = b.Vertex(corner(-1, -1), f.n, {0, 1});
        std::uint32_t i1 = b.Vertex(corner(1, -1), f.n, {1, 1});
        std::uint32_t i2 = b.Vertex(corner(1, 1), f.n, {1, 0});
        std::uint32_t i3 = b.Vertex(corner(-1, 1), f.n, {0, 0});
        b.Quad(i0, i1, i2, i3, f.n);
    }
    return b.Done(color);
}

MeshData ProceduralMesh::Cylinder(float radius, float height, int segments, const glm::vec4& color)
{
    RequireAtLeast(segments, 3, "a cylinder needs at least 3 segments");
    Builder b;
    float y0 = -height * 0.5f;
    float y1 = height * 0.5f;
    std::uint32_t bottomCentre = b.Vertex({0, y0, 0}, {0, -1, 0}, {0.5f, 0.5f});
    std::uint32_t topCentre = b.Vertex({0, y1, 0}, {0, 1, 0}, {0.5f, 0.5f});
    // Each segment adds eight vertices of its own. The rim positions repeat because the side needs
    // radial normals and the caps vertical ones, which keeps the edge sharp. The last segment ends
    // at u = 1 instead of wrapping back to 0.
    for (int i = 0; i < segments; ++i)
    {
        float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 d0(std::cos(a0), 0, std::sin(a0));
        glm::vec3 d1(std::cos(a1), 0, std::sin(a1));
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        std::uint32_t s0 = b.Vertex(d0 * radius + glm::vec3(0, y0, 0), d0, {u0, 1});
        std::uint32_t s1 = b.Vertex(d1 * radius + glm::vec3(0, y0, 0), d1, {u1, 1});
        std::uint32_t s2 = b.Vertex(d1 * radius + glm::vec3(0, y1, 0), d1, {u1, 0});
        std::uint32_t s3 = b.Vertex(d0 * radius + glm::vec3(0, y1, 0), d0, {u0, 0});
        // The sum points to the middle of the flat panel. With two segments d0 and d1 would cancel
        // to zero and give no direction; three or more prevent that.
        b.Quad(s0, s1, s2, s3, d0 + d1);
        std::uint32_t c0 =
            b.Vertex(d0 * radius + glm::vec3(0, y0, 0), {0, -1, 0}, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        std::uint32_t c1 =
            b.Vertex(d1 * radius + glm::vec3(0, y0, 0), {0, -1, 0}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.Triangle(bottomCentre, c0, c1, {0, -1, 0});
        std::uint32_t t0 =
            b.Vertex(d0 * radius + glm::vec3(0, y1, 0), {0, 1, 0}, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        std::uint32_t t1 =
            b.Vertex(d1 * radius + glm::vec3(0, y1, 0), {0, 1, 0}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.Triangle(topCentre, t0, t1, {0, 1, 0});
    }
    return b.Done(color);
}

MeshData ProceduralMesh::Cone(float radius, float height, int segments, const glm::vec4& color)
{
    RequireAtLeast(segments, 3, "a cone needs at least 3 segments");
    Builder b;
    std::uint32_t baseCentre = b.Vertex({0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f});
    // Makes the side normal perpendicular to the slant: (1, radius/height) dotted with (-radius,
    // height) is 0. Radius 1 and height 2 give 0.5. Height must not be zero.
    float slope = radius / height;
    for (int i = 0; i < segments; ++i)
    {
        float a0 = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float am = (a0 + a1) * 0.5f;
        glm::vec3 d0(std::cos(a0), 0, std::sin(a0));
        glm::vec3 d1(std::cos(a1), 0, std::sin(a1));
        glm::vec3 dm(std::cos(am), 0, std::sin(am));
        auto sideNormal = [&](const glm::vec3& d) { return glm::normalize(glm::vec3(d.x, slope, d.z)); };
        std::uint32_t s0 = b.Vertex(d0 * radius, sideNormal(d0), {0, 1});
        std::uint32_t s1 = b.Vertex(d1 * radius, sideNormal(d1), {1, 1});
        // One tip vertex per segment, because the normal there differs around the cone; each takes
        // the direction halfway through its segment.
        std::uint32_t tip = b.Vertex({0, height, 0}, sideNormal(dm), {0.5f, 0});
        b.Triangle(s0, s1, tip, dm);
        std::uint32_t c0 = b.Vertex(d0 * radius, {0, -1, 0}, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        std::uint32_t c1 = b.Vertex(d1 * radius, {0, -1, 0}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.Triangle(baseCentre, c0, c1, {0, -1, 0});
    }
    return b.Done(color);
}

MeshData ProceduralMesh::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                               const glm::vec4& color)
{
    RequireAtLeast(majorSegments, 3, "a torus needs at least 3 segments around");
    RequireAtLeast(minorSegments, 3, "a torus needs at least 3 segments across");
    Builder b;
    // Finds the vertex at step i around and j across, wrapping both so the last strip joins the
    // first. With 4 around and 3 across, index(4, 1) is 1. It relies on the loop below adding
    // vertices with j running fastest and on the builder starting empty.
    auto index = [&](int i, int j)
    { return static_cast<std::uint32_t>((i % majorSegments) * minorSegments + j % minorSegments); };
    for (int i = 0; i < majorSegments; ++i)
    {
        float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(majorSegments);
        glm::vec3 d(std::cos(a), 0, std::sin(a));
        for (int j = 0; j < minorSegments; ++j)
        {
            float c = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(minorSegments);
            // The tube's cross-section is a circle in the plane of d and the y axis, so this unit
            // direction serves as both the offset from the tube's centre and the normal.
            glm::vec3 n = d * std::cos(c) + glm::vec3(0, std::sin(c), 0);
            b.Vertex(d * majorRadius + n * minorRadius, n,
                     {static_cast<float>(i) / static_cast<float>(majorSegments),
                      static_cast<float>(j) / static_cast<float>(minorSegments)});
        }
    }
    for (int i = 0; i < majorSegments; ++i)
    {
        for (int j = 0; j < minorSegments; ++j)
        {
            std::uint32_t q0 = index(i, j), q1 = index(i + 1, j), q2 = index(i + 1, j + 1), q3 = index(i, j + 1);
            // Outward changes from quad to quad on a torus, so it comes from the normals of two
            // opposite corners.
            glm::vec3 outward = (b.mesh.normals[q0] + b.mesh.normals[q2]);
            b.Quad(q0, q1, q2, q3, outward);
        }
    }
    return b.Done(color);
}

MeshData ProceduralMesh::Ring(float innerRadius, float outerRadius, int segments, const glm::vec4& color)
{
    RequireAtLeast(segments, 3, "a ring needs at least 3 segments");
    Builder b;
    glm::vec3 up(0, 1, 0);
    // One extra pair closes the circle: it repeats the first pair's position but with u = 1, so
    // the texture does not run backwards in the last segment.
    for (int i = 0; i <= segments; ++i)
    {
        float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 d(std::cos(a), 0, std::sin(a));
        float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Vertex(d * innerRadius, up, {u, 1});
        b.Vertex(d * outerRadius, up, {u, 0});
    }
    for (int i = 0; i < segments; ++i)
    {
        auto k = static_cast<std::uint32_t>(i * 2);
        // Even indices are inner and odd ones outer, so k, k + 1, k + 3, k + 2 walks around the
        // cell instead of crossing it.
        b.Quad(k, k + 1, k + 3, k + 2, up);
    }
    return b.Done(color);
}

MeshData ProceduralMesh::Quad(float width, float height, const glm::vec4& color)
{
    Builder b;
    glm::vec3 n(0, 0, 1);
    float hw = width * 0.5f, hh = height * 0.5f;
    // The corners run counter-clockwise seen from +z, with v = 1 along the bottom edge.
    std::uint32_t a = b.Vertex({-hw, -hh, 0}, n, {0, 1});
    std::uint32_t c = b.Vertex({hw, -hh, 0}, n, {1, 1});
    std::uint32_t d = b.Vertex({hw, hh, 0}, n, {1, 0});
    std::uint32_t e = b.Vertex({-hw, hh, 0}, n, {0, 0});
    b.Quad(a, c, d, e, n);
    return b.Done(color);
}

MeshData ProceduralMesh::GroundPlane(float size, int divisions, const SurfaceNoise& noise)
{
    RequireAtLeast(divisions, 1, "a ground plane needs at least 1 division");
    Builder b;
    std::vector<float> heights;
    // A row of cells needs one more vertex than cells: 2 divisions over size 10 put vertices at
    // -5, 0 and 5.
    int n = divisions + 1;
    for (int z = 0; z < n; ++z)
    {
        for (int x = 0; x < n; ++x)
        {
            float fx = static_cast<float>(x) / static_cast<float>(divisions);
            float fz = static_cast<float>(z) / static_cast<float>(divisions);
            glm::vec3 p((fx - 0.5f) * size, 0.0f, (fz - 0.5f) * size);
            // Sampling uses world x and z, so enlarging the ground reveals more relief rather than
            // stretching it, and h becomes y directly without scaling by size.
            float h = noise.amplitude != 0.0f ? noise.amplitude * Fbm(p, noise) : 0.0f;
            p.y = h;
            heights.push_back(h);
            b.Vertex(p, {0, 1, 0}, {fx, fz});
        }
    }
    for (int z = 0; z < divisions; ++z)
    {
        for (int x = 0; x < divisions; ++x)
        {
            // Vertices were added row by row along x. With 2 divisions a row holds 3, so cell x =
            // 1, z = 1 starts at 4 and uses 4, 5, 8 and 7.
            auto i = static_cast<std::uint32_t>(z * n + x);
            auto row = static_cast<std::uint32_t>(n);
            b.Quad(i, i + 1, i + row + 1, i + row, {0, 1, 0});
        }
    }
    // The straight-up normals stored with the vertices ignore the slopes, so they are computed
    // again from the finished triangles.
    b.mesh.ComputeNormals();
    ColorByHeight(b.mesh, heights, noise);
    return std::move(b.mesh);
}
} // namespace engine
