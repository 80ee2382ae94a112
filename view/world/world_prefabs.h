// The world's models, all built in code from low-poly shapes: planets (ground, rocks, swaying tree groups),
// motherships, deposits, drills, transport ships, buildings, radar masts, rings, price tags, the purchase burst
// and the delivery feedback element, registered under the names the game configuration uses.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine
{
class PrefabRegistry;
} // namespace engine

namespace Dravik::View
{
class MeshCache;
class WorldLook;

class WorldPrefabs
{
public:
    // The cache and the look must outlive every object built from the registry.
    static void Register(engine::PrefabRegistry& registry, MeshCache& meshes, const WorldLook& look);
    // How far over its node the price tag's backdrop and label sit, and the backdrop's size (world units).
    static constexpr float kTagLift = 2.6f;
    static constexpr glm::vec2 kTagSize{7.5f, 1.9f};
    // The drawn extent of the models, for hit tests where they are drawn: the deposit's pad and its crystals'
    // top, a drill, and the mothership's and the buildings' height.
    static constexpr float kDepositDrawnRadius = 3.2f;
    static constexpr float kDepositDrawnHeight = 4.5f;
    static constexpr float kMinerDrawnHeight = 2.2f;
    static constexpr float kShipDrawnHeight = 3.9f;
    static constexpr float kBuildingDrawnHeight = 4.0f;
    // Every name Register adds.
    static std::vector<std::string> Names();
};
} // namespace Dravik::View
