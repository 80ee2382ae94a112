// The world's models, all built in code from low-poly shapes: planets (ground, rocks, swaying tree groups),
// motherships, deposits, drills, transport ships, buildings, radar masts, rings, price tags, the purchase burst
// and the delivery feedback element, registered under the names the game configuration uses.
#pragma once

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
    // How far over its node the price tag's backdrop and label sit.
    static constexpr float kTagLift = 2.6f;
    // Every name Register adds.
    static std::vector<std::string> Names();
};
} // namespace Dravik::View
