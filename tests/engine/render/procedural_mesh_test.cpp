/*
 * Builds the procedural shapes and checks their geometry from the triangles themselves: counts,
 * winding, normals, closedness and volume. Three helpers walk the index list three at a time and
 * reduce a mesh to a problem text, a signed volume or a share of bad triangles. The shape table
 * runs them over the generators, and further tests cover noise, flattening, refused arguments and
 * the mesh's own Problem check. Counter-clockwise winding seen from outside is taken as the front
 * throughout.
 */
#include "engine/core/errors.h"
#include "engine/render/procedural_mesh.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace
{
using engine::MeshData;
using engine::ProceduralMesh;

const glm::vec4 Grey{0.6f, 0.6f, 0.6f, 1.0f};

using Key = std::tuple<long, long, long>;
// Rounds a position to steps of 0.0001, so 0.5 becomes 5000. Vertices duplicated for separate
// normals or colours then get the same key, and the integers can be compared exactly in a map.
Key Quantize(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Each directed edge (by position, so split vertices still join) must meet its reverse exactly once.
std::string ClosedProblem(const MeshData& mesh)
{
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        for (int k = 0; k < 3; ++k)
        {
            Key a = Quantize(mesh.positions[mesh.indices[i + k]]);
            Key b = Quantize(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
            // An edge whose ends share a key has no length, as where several vertices meet in one
            // point. It has no neighbour to be matched with, so it is left out.
            if (a != b)
            {
                ++edges[{a, b}];
            }
        }
    }
    for (const auto& [edge, count] : edges)
    {
        // Two neighbours wound alike walk their shared edge in opposite directions, giving A to B
        // once and B to A once. If one of them is flipped, A to B is counted twice and the reverse
        // is absent; at a hole the reverse is absent too.
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
        {
            return "an edge is open or shared by triangles wound the same way";
        }
    }
    return {};
}

// Adds up the tetrahedra between the origin and the triangles. Those facing away from the origin
// count as positive and those facing it as negative, so for a closed mesh the sum is the enclosed
// volume wherever the origin lies. It turns negative when the whole mesh is wound inside out.
float SignedVolume(const MeshData& mesh)
{
    float volume = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Share of triangles whose winding disagrees with their vertex normals.
float NormalDisagreement(const MeshData& mesh)
{
    int bad = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        glm::vec3 normals =
            mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
        // Only the sign matters, so neither vector is normalised. A triangle without area has a
        // zero cross product and counts as bad as well.
        bad += glm::dot(face, normals) <= 0.0f ? 1 : 0;
    }
    // A mesh without triangles gives 0 / 0, which is NaN, and the caller's less-than check fails
    // on it.
    return static_cast<float>(bad) / static_cast<float>(mesh.TriangleCount());
}

// One row of the shape table. The mesh is made by a function, so it is built inside the loop under
// the trace that names the shape.
struct Shape
{
    const char* name;
    std::function<MeshData()> make;
    std::size_t triangles;
    bool closed;
    float volume; // 0: not checked
};

TEST(ProceduralMeshTest, ShapesHaveTheirTriangleCountsAndOutwardWinding)
{
    engine::SurfaceNoise rough{0.15f, 1.7f, 3, 42, {0.3f, 0.2f, 0.1f, 1.0f}, {0.4f, 0.8f, 0.3f, 1.0f}};
    const float pi = 3.14159265f;
    // The counts follow from the construction. An icosphere has 20 * 4^level triangles, so level 3
    // gives 20 * 64 = 1280. A cylinder has two side triangles and one in each cap per segment, a
    // cone one on the side and one in the base. The torus volume is 2 * pi^2 * R * r^2 with R = 2
    // and r = 0.5.
    const Shape shapes[] = {
        {"icosphere level 0", [] { return ProceduralMesh::Icosphere(0, 1.0f, Grey); }, 20, true, 0},
        {"icosphere level 3", [] { return ProceduralMesh::Icosphere(3, 2.0f, Grey); }, 1280, true,
         4.0f / 3.0f * pi * 8.0f},
        {"noisy planet", [&] { return ProceduralMesh::Icosphere(5, 3.0f, rough); }, 20480, true, 0},
        {"box",
         [] {
             return ProceduralMesh::Box({2, 3, 4}, Grey);
         },
         12, true, 24.0f},
        {"cylinder", [] { return ProceduralMesh::Cylinder(1.0f, 2.0f, 24, Grey); }, 24 * 4, true, pi * 2.0f},
        {"cone", [] { return ProceduralMesh::Cone(1.0f, 3.0f, 24, Grey); }, 24 * 2, true, pi},
        {"torus", [] { return ProceduralMesh::Torus(2.0f, 0.5f, 32, 12, Grey); }, 32 * 12 * 2, true,
         2.0f * pi * pi * 2.0f * 0.25f},
        {"ring", [] { return ProceduralMesh::Ring(1.0f, 1.5f, 16, Grey); }, 32, false, 0},
        {"quad", [] { return ProceduralMesh::Quad(1.0f, 2.0f, Grey); }, 2, false, 0},
        {"ground", [&] { return ProceduralMesh::GroundPlane(20.0f, 72, rough); }, 72 * 72 * 2, false, 0},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        MeshData mesh = shape.make();
        EXPECT_EQ(mesh.Problem(), "");
        EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
        // Below 1000 triangles this limit allows no disagreement at all; the noisy planet with
        // 20480 may have up to 20.
        EXPECT_LT(NormalDisagreement(mesh), 0.001f) << "normals point against the winding";
        // The signed volume says nothing useful about an open surface, so the flat shapes skip
        // both checks.
        if (shape.closed)
        {
            EXPECT_EQ(ClosedProblem(mesh), "");
            EXPECT_GT(SignedVolume(mesh), 0.0f) << "wound inside out";
        }
        // The coarsest case is the torus: a 12-sided tube section covers 3 * r^2 where the circle
        // covers 3.14 * r^2, about 4.5% less, and the 32 segments around take off a little more.
        // That is why 6% is allowed.
        if (shape.volume > 0.0f)
        {
            // Faceted shapes fall a little short of the smooth volume.
            EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * 0.06f);
        }
    }
}

TEST(ProceduralMeshTest, OneSidedShapesFaceTheirStatedDirection)
{
    struct Case
    {
        const char* name;
        MeshData mesh;
        glm::vec3 facing;
    };
    const Case cases[] = {
        {"ring faces up", ProceduralMesh::Ring(1.0f, 2.0f, 8, Grey), {0, 1, 0}},
        {"quad faces +z", ProceduralMesh::Quad(1.0f, 1.0f, Grey), {0, 0, 1}},
        {"flat ground faces up", ProceduralMesh::GroundPlane(4.0f, 3, {}), {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3)
        {
            const auto& p = c.mesh.positions;
            // The cross product of two edges points to the side from which the triangle looks
            // counter-clockwise. Its dot product with the stated direction must be positive, which
            // also rules out triangles without area.
            glm::vec3 face = glm::cross(p[c.mesh.indices[i + 1]] - p[c.mesh.indices[i]],
                                        p[c.mesh.indices[i + 2]] - p[c.mesh.indices[i]]);
            ASSERT_GT(glm::dot(face, c.facing), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(ProceduralMeshTest, NoiseDisplacesTheSurfaceAndColoursByHeight)
{
    engine::SurfaceNoise noise{0.2f, 1.5f, 3, 7, {0, 0, 1, 1}, {1, 0, 0, 1}};
    MeshData planet = ProceduralMesh::Icosphere(3, 1.0f, noise);
    // The start values lie outside the possible radii, so the first vertex replaces both.
    float lowest = 10.0f, highest = 0.0f;
    glm::vec4 lowColor{}, highColor{};
    for (std::size_t i = 0; i < planet.VertexCount(); ++i)
    {
        float r = glm::length(planet.positions[i]);
        if (r < lowest)
        {
            lowest = r;
            lowColor = planet.colors[i];
        }
        if (r > highest)
        {
            highest = r;
            highColor = planet.colors[i];
        }
    }
    EXPECT_GT(highest - lowest, 0.1f) << "noise left the sphere round";
    EXPECT_LE(highest, 1.0f + noise.amplitude + 1e-4f);
    // Equality is exact, so the colours must be spread between the lowest and highest points this
    // mesh really has. Spreading them over the full range the amplitude permits would leave the
    // extremes slightly mixed.
    EXPECT_EQ(lowColor, noise.lowColor);
    EXPECT_EQ(highColor, noise.highColor);

    MeshData same = ProceduralMesh::Icosphere(3, 1.0f, noise);
    EXPECT_EQ(same.positions, planet.positions) << "one seed, one surface";
    noise.seed = 8;
    MeshData other = ProceduralMesh::Icosphere(3, 1.0f, noise);
    EXPECT_NE(other.positions, planet.positions) << "another seed, another surface";
}

TEST(ProceduralMeshTest, FlattenedMeshHasFaceNormalsOnUnsharedVertices)
{
    MeshData sphere = ProceduralMesh::Icosphere(1, 1.0f, Grey);
    MeshData flat = sphere.Flattened();
    ASSERT_EQ(flat.TriangleCount(), sphere.TriangleCount());
    // Three vertices of its own for each triangle: level 1 has 80 triangles, hence 240 vertices.
    ASSERT_EQ(flat.VertexCount(), sphere.TriangleCount() * 3);
    for (std::size_t i = 0; i < flat.indices.size(); i += 3)
    {
        const auto& p = flat.positions;
        // Positions are read at i directly and not through the index list, which relies on the
        // flattened mesh numbering its vertices in order.
        glm::vec3 face = glm::normalize(glm::cross(p[i + 1] - p[i], p[i + 2] - p[i]));
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_GT(glm::dot(flat.normals[i + k], face), 0.9999f);
        }
    }
    // The vertices are no longer shared, but edges are matched by position, so the surface still
    // counts as closed.
    EXPECT_EQ(ClosedProblem(flat), "");
}

// The values sit just past the limit: two segments enclose no area, a subdivision level cannot be
// negative, and a ground of zero cells has no triangles.
TEST(ProceduralMeshTest, RejectsShapesThatCannotBeBuilt)
{
    EXPECT_THROW(ProceduralMesh::Cylinder(1, 1, 2, Grey), engine::InvalidArgumentError);
    EXPECT_THROW(ProceduralMesh::Torus(1, 0.2f, 2, 8, Grey), engine::InvalidArgumentError);
    EXPECT_THROW(ProceduralMesh::Icosphere(-1, 1, Grey), engine::InvalidArgumentError);
    EXPECT_THROW(ProceduralMesh::GroundPlane(1, 0, {}), engine::InvalidArgumentError);
}

TEST(MeshDataTest, ProblemNamesWhatCannotBeDrawn)
{
    MeshData good = ProceduralMesh::Quad(1, 1, Grey);
    struct Case
    {
        const char* what;
        std::function<void(MeshData&)> spoil;
    };
    // Each entry breaks one rule. The quad has four vertices, so 4 is the first index past the
    // end, and dropping one of its six indices leaves five, which is no multiple of three.
    const Case cases[] = {
        {"no triangles", [](MeshData& m) { m.indices.clear(); }},
        {"missing colours", [](MeshData& m) { m.colors.pop_back(); }},
        {"index past the end", [](MeshData& m) { m.indices[2] = 4; }},
        {"partial triangle", [](MeshData& m) { m.indices.pop_back(); }},
    };
    EXPECT_EQ(good.Problem(), "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Works on a copy, so that damage from one case does not reach the next.
        MeshData mesh = good;
        c.spoil(mesh);
        EXPECT_NE(mesh.Problem(), "");
    }
}
} // namespace
