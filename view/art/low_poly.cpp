/*
 * Builds meshes in memory, either corner by corner or from the engine's primitives. Baked writes a
 * transform into the vertices themselves, which lets several placed parts be appended into one
 * mesh. Variation comes from the caller's seed, so the same arguments give the same shape again.
 * Terrain height has a single source, GroundHeight: Ground applies it to each vertex, and a prop
 * placed with the same Terrain values therefore meets the surface. Nothing is kept between calls.
 */
#include "view/art/low_poly.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace Dravik::View
{
namespace
{
constexpr float kPi = 3.14159265f;

// Value noise on an integer lattice, smoothly interpolated: cheap, seeded, the same on every machine.
float Lattice(int x, int z, std::uint32_t seed)
{
    // The casts come before the products because unsigned overflow wraps, while the same overflow
    // in int would be undefined. Negative coordinates wrap to large values and hash like the
    // others.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 16 bits are used, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// An S-curve for t in 0 to 1 that is level at both ends, so neighbouring noise cells join without
// a crease: 0.25 gives about 0.156 and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float ValueNoise(float x, float z, std::uint32_t seed)
{
    // Floor is needed because a plain cast rounds toward zero: -0.3 has to fall in cell -1 with a
    // fraction of 0.7, or the noise would break at the axes.
    int x0 = static_cast<int>(std::floor(x));
    int z0 = static_cast<int>(std::floor(z));
    float fx = Smooth(x - static_cast<float>(x0));
    float fz = Smooth(z - static_cast<float>(z0));
    float a = Lattice(x0, z0, seed);
    float b = Lattice(x0 + 1, z0, seed);
    float c = Lattice(x0, z0 + 1, seed);
    float d = Lattice(x0 + 1, z0 + 1, seed);
    // Blends along x on both z edges of the cell, then between the two along z. A blend of four
    // values in 0 to 1 stays in that range.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

float Fractal(float x, float z, std::uint32_t seed)
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < 3; ++octave)
    {
        sum += ValueNoise(x, z, seed + static_cast<std::uint32_t>(octave) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        z *= 2.03f;
    }
    // The weights are 1, 0.5 and 0.25, so dividing by their sum of 1.75 brings the result back to
    // 0 to 1.
    return sum / total;
}
} // namespace

engine::MeshData LowPoly::Baked(engine::MeshData mesh, const glm::mat4& transform)
{
    // Under uneven scale the plain matrix would tilt normals off their surfaces; this one keeps
    // them perpendicular. It needs an invertible transform, so no scale axis may be 0.
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (glm::vec3& p : mesh.positions)
    {
        p = glm::vec3(transform * glm::vec4(p, 1.0f));
    }
    for (glm::vec3& n : mesh.normals)
    {
        n = glm::normalize(normalMatrix * n);
    }
    // A mirroring transform turns the winding inside out.
    if (glm::determinant(glm::mat3(transform)) < 0.0f)
    {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
    return mesh;
}

glm::mat4 LowPoly::At(const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler)
{
    // Each call multiplies on the right, so a vertex meets them in reverse: scaled first, then
    // turned about z, x and y, and moved last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, euler.y, glm::vec3(0, 1, 0));
    m = glm::rotate(m, euler.x, glm::vec3(1, 0, 0));
    m = glm::rotate(m, euler.z, glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

glm::vec4 LowPoly::Hex(unsigned rgb, float alpha)
{
    // Reads 0xRRGGBB and ignores higher bits: 0xFF8000 becomes about (1, 0.5, 0).
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

glm::vec4 LowPoly::Shade(const glm::vec4& color, float factor)
{
    // The clamp keeps a lightened colour in range: 0.9 by a factor of 1.35 would be 1.215 and is
    // held at 1.
    glm::vec3 rgb = glm::clamp(glm::vec3(color) * factor, glm::vec3(0.0f), glm::vec3(1.0f));
    return {rgb, color.a};
}

engine::MeshData LowPoly::Crystal(float radius, float height, int sides, const glm::vec4& color)
{
    engine::MeshData mesh;
    float shoulder = height * 0.72f;
    auto ring = [&](float y, float r)
    {
        for (int i = 0; i < sides; ++i)
        {
            float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            mesh.positions.push_back({std::cos(a) * r, y, std::sin(a) * r});
        }
    };
    // The order of these four steps fixes the indices below: bottom ring, shoulder ring, tip, base
    // centre. With five sides the rings take 0 to 4 and 5 to 9, the tip is 10 and the base centre
    // 11.
    ring(0.0f, radius * 0.8f);
    ring(shoulder, radius);
    mesh.positions.push_back({0.0f, height, 0.0f});
    mesh.positions.push_back({0.0f, 0.0f, 0.0f});
    auto tip = static_cast<std::uint32_t>(2 * sides);
    auto base = tip + 1;
    for (int i = 0; i < sides; ++i)
    {
        auto a = static_cast<std::uint32_t>(i);
        // The modulo closes the ring by joining the last side back to corner 0.
        auto b = static_cast<std::uint32_t>((i + 1) % sides);
        auto s = static_cast<std::uint32_t>(sides);
        // Sides, counter-clockwise seen from outside (the ring runs clockwise seen from above).
        mesh.indices.insert(mesh.indices.end(), {a, s + a, s + b, a, s + b, b});
        mesh.indices.insert(mesh.indices.end(), {s + a, tip, s + b});
        mesh.indices.insert(mesh.indices.end(), {a, b, base});
    }
    mesh.colors.assign(mesh.positions.size(), color);
    // The tip catches the light: a lighter shade toward the point.
    mesh.colors[tip] = Shade(color, 1.35f);
    mesh.ComputeNormals();
    return mesh;
}

engine::MeshData LowPoly::CrystalCluster(int count, float size, std::uint32_t seed, const glm::vec4& color)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    engine::MeshData cluster;
    for (int i = 0; i < count; ++i)
    {
        // Each crystal gets an equal slice of the circle and shifts by at most half of it, so
        // directions stay apart: a count of 4 gives slices of 90 degrees and shifts of up to 45.
        // The draws share one generator, so adding or reordering one changes the rest of the
        // cluster for the same seed.
        float angle = 2.0f * kPi * (static_cast<float>(i) + unit(random) * 0.5f) / static_cast<float>(count);
        // The first crystal is the centrepiece: upright, in the middle and 1.2 times size tall,
        // while the others reach 0.55 to 1 times size.
        float out = i == 0 ? 0.0f : size * (0.25f + 0.2f * unit(random));
        float height = size * (i == 0 ? 1.2f : 0.55f + 0.45f * unit(random));
        float lean = i == 0 ? 0.0f : 0.25f + 0.3f * unit(random);
        glm::vec3 at{std::cos(angle) * out, 0.0f, std::sin(angle) * out};
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        // A positive turn about y carries x toward -z, so the negative angle points the local x
        // axis outward along `at`. The negative lean about z then tips the top in that direction.
        m = glm::rotate(m, -angle, glm::vec3(0, 1, 0));
        m = glm::rotate(m, -lean, glm::vec3(0, 0, 1));
        float shade = 0.85f + 0.3f * unit(random);
        cluster.Append(Baked(Crystal(size * 0.16f, height, 5, Shade(color, shade)), m));
    }
    return cluster;
}

engine::MeshData LowPoly::Rock(float size, std::uint32_t seed, const glm::vec4& low, const glm::vec4& high)
{
    engine::SurfaceNoise noise{0.28f, 1.7f, 2, seed, low, high};
    engine::MeshData rock = engine::ProceduralMesh::Icosphere(1, size, noise);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> squash(0.45f, 0.7f);
    // Flattened to between 0.45 and 0.7 of its height but raised by only 0.2 of size, the rock
    // keeps its underside below y = 0 and looks half buried.
    return Baked(std::move(rock),
                 At({0, size * 0.2f, 0}, {1.0f, squash(random), 0.85f}, {0.0f, static_cast<float>(seed % 7), 0.0f}));
}

engine::MeshData LowPoly::Tree(float height, const glm::vec4& leaves, const glm::vec4& trunk)
{
    engine::MeshData tree =
        Baked(engine::ProceduralMesh::Cylinder(height * 0.06f, height * 0.3f, 5, trunk), At({0, height * 0.15f, 0}));
    tree.Append(Baked(engine::ProceduralMesh::Cone(height * 0.3f, height * 0.5f, 6, Shade(leaves, 0.85f)),
                      At({0, height * 0.25f, 0})));
    // The turn of 0.5 radians is about half the 1.047 between the corners of a six-sided cone, so
    // the two tiers do not line up.
    tree.Append(Baked(engine::ProceduralMesh::Cone(height * 0.22f, height * 0.45f, 6, leaves),
                      At({0, height * 0.55f, 0}, glm::vec3(1.0f), {0, 0.5f, 0})));
    return tree;
}

engine::MeshData LowPoly::HexPad(float radius, float height, const glm::vec4& color)
{
    engine::MeshData pad = engine::ProceduralMesh::Cylinder(radius, height, 6, color);
    return Baked(std::move(pad), At({0, height * 0.5f, 0}));
}

engine::MeshData LowPoly::Dome(float radius, int subdivisions, const glm::vec4& color)
{
    engine::MeshData sphere = engine::ProceduralMesh::Icosphere(subdivisions, radius, color);
    engine::MeshData dome;
    // Keep the triangles of the upper half; the cut edge sits on the building it crowns.
    for (std::size_t i = 0; i + 2 < sphere.indices.size(); i += 3)
    {
        glm::vec3 a = sphere.positions[sphere.indices[i]];
        glm::vec3 b = sphere.positions[sphere.indices[i + 1]];
        glm::vec3 c = sphere.positions[sphere.indices[i + 2]];
        // The small allowance keeps triangles lying about on the equator; for a radius of 2 the
        // limit on the summed heights is -0.1. Corners of kept triangles that dip below 0 are
        // raised to it, which levels the rim.
        if (a.y + b.y + c.y < -0.05f * radius)
        {
            continue;
        }
        for (glm::vec3 p : {a, b, c})
        {
            // Every triangle gets three vertices of its own, so facets share no normals.
            dome.indices.push_back(static_cast<std::uint32_t>(dome.positions.size()));
            dome.positions.push_back({p.x, std::max(p.y, 0.0f), p.z});
        }
    }
    dome.colors.assign(dome.positions.size(), color);
    dome.ComputeNormals();
    return dome;
}

float LowPoly::GroundHeight(const Terrain& t, float x, float z)
{
    float n = Fractal(x * t.frequency, z * t.frequency, t.seed);
    float r = std::sqrt(x * x + z * z);
    // 0 up to flatRadius, then rising to 1 at 1.8 times that distance: from 12 to 21.6 with the
    // defaults. flatRadius is also the divisor, so it must be above 0.
    float flat = std::clamp((r - t.flatRadius) / (t.flatRadius * 0.8f), 0.0f, 1.0f);
    // Noise of 0 to 1 becomes -0.9 to 1.1 times the amplitude, so with the default 0.9 the ground
    // lies between -0.81 and 0.99.
    return (n - 0.45f) * t.amplitude * 2.0f * Smooth(flat);
}

engine::MeshData LowPoly::Ground(const Terrain& t)
{
    // Only the grid's x, z and triangles matter here, as heights, colours and normals are all
    // replaced below.
    engine::SurfaceNoise none{0.0f, 1.0f, 1, t.seed, t.low, t.low};
    engine::MeshData ground = engine::ProceduralMesh::GroundPlane(t.size, t.divisions, none);
    std::mt19937 random(t.seed);
    std::uniform_real_distribution<float> jitter(0.94f, 1.06f);
    for (std::size_t i = 0; i < ground.positions.size(); ++i)
    {
        glm::vec3& p = ground.positions[i];
        p.y = GroundHeight(t, p.x, p.z);
        // Colour by height, with patches from a second noise so flat ground is not one flat colour.
        float h = std::clamp(p.y / (t.amplitude * 1.2f) * 0.5f + 0.5f, 0.0f, 1.0f);
        float patch = Fractal(p.x * 0.11f + 40.0f, p.z * 0.11f, t.seed + 7u);
        // Level ground has h = 0.5, so the patches move it between 0.25 and 0.7 along the ramp.
        h = std::clamp(h * 0.7f + patch * 0.45f - 0.1f, 0.0f, 1.0f);
        glm::vec4 c = h < 0.5f ? glm::mix(t.low, t.mid, h * 2.0f) : glm::mix(t.mid, t.high, (h - 0.5f) * 2.0f);
        ground.colors[i] = Shade(c, jitter(random));
    }
    // Has to follow the loop, since the plane's first normals belong to the ground before it was
    // raised.
    ground.ComputeNormals();
    return ground;
}
} // namespace Dravik::View
