// The world's tunable look, read from data/view/world.json: the palette, each planet's terrain, the fog layers
// and the camera. Missing entries keep the values built in here.
#pragma once

#include "view/art/low_poly.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Dravik::View
{
struct PlanetLook
{
    LowPoly::Terrain terrain;
    glm::vec4 leaves{0.25f, 0.56f, 0.31f, 1.0f};
    glm::vec4 rock{0.47f, 0.44f, 0.48f, 1.0f};
    int trees = 60;
};

struct FogLook
{
    int columns = 40;
    int rows = 80;
    float scale = 5.0f;
    float radius = 25.0f;
    float radiusPerTier = 0.0f;
    float height = 2.5f;
    int tiers = 10;
};

struct CameraLook
{
    glm::vec3 position{0.0f, 46.0f, 30.0f};
    glm::vec3 lookAt{0.0f, 0.0f, 4.0f};
    float fieldOfView = 42.0f;
    float inertia = 6.0f;
    float dragThreshold = 0.002f;
    float zoomMin = 22.0f;
    float zoomMax = 80.0f;
    float zoomSpeed = 0.04f;
    float minX = -70.0f;
    float maxX = 70.0f;
    float minZ = -75.0f;
    float maxZ = 70.0f;
};

class WorldLook
{
public:
    static std::filesystem::path DefaultPath();
    // Logs a warning and keeps the built-in values when the file is missing or unreadable.
    static WorldLook Load(const std::filesystem::path& path = DefaultPath());

    // The named colour, magenta when the palette has none (a missing entry shows at once in a screenshot).
    glm::vec4 Color(std::string_view name) const;
    const PlanetLook& Planet(std::string_view prefab) const;

    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, PlanetLook, std::less<>> planets;
    FogLook fog;
    CameraLook camera;
};
} // namespace Dravik::View
