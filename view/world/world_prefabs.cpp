/*
 * Builds in code the models, markers and effects that are instantiated by name. Register wraps one
 * shared Kit, the mesh cache plus the colours, into a closure per prefab name; when the registry
 * runs a closure, the matching builder adds a root node under the given parent, hangs parts on it
 * through the Kit helpers and returns that root. Meshes are shared between instances through their
 * cache keys, while nodes and components are made anew. Names lists what Register adds, so the two
 * have to change together.
 */
#include "view/world/world_prefabs.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/scene/animation.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/particle_emitter.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"
#include "view/art/low_poly.h"
#include "view/art/mesh_cache.h"
#include "view/art/motion.h"
#include "view/art/world_look.h"
#include "view/world/building_effects.h"
#include "view/world/deposit_cost.h"
#include "view/world/floating_info_element.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

namespace Dravik::View
{
namespace
{
using engine::MeshData;
using engine::ProceduralMesh;
using P = LowPoly;
constexpr float kPi = 3.14159265f;

// Holds references, and the registered closures keep a Kit alive, so the cache and the look must
// outlive the last prefab built through the registry. The helpers are const yet can still add to
// the cache, because constness does not reach through a reference.
struct Kit
{
    MeshCache& meshes;
    const WorldLook& look;

    glm::vec4 C(const char* name) const { return look.Color(name); }

    // Makes a child node with one mesh on it. The cache is asked by key, and make supplies the
    // geometry when the key is new; later calls with that key share the first mesh, whatever their
    // own make would give. BuildPlanet counts on this when it passes makers that return an empty
    // mesh.
    engine::Node& Part(engine::Node& parent, const std::string& name, const std::string& key,
                       const std::function<MeshData()>& make, glm::vec3 at = glm::vec3(0.0f),
                       engine::MaterialKind kind = engine::MaterialKind::Lit) const
    {
        engine::Node& node = parent.AddChild(name);
        node.SetLocalPosition(at);
        engine::Material material;
        material.kind = kind;
        node.AddComponent<engine::MeshRenderer>(meshes.Mesh(key, make), material);
        return node;
    }

    // The mesh is white and the colour goes on the renderer, so rings of equal size share one mesh
    // whatever their colour. The key spells the radii with six decimals: 3 and 3.5 give
    // ring/3.000000/3.500000. The ring lies 0.12 above its parent's origin, which keeps it off a
    // ground at height 0.
    engine::Node& Ring(engine::Node& parent, const std::string& name, float inner, float outer, glm::vec4 color) const
    {
        std::string key = "ring/" + std::to_string(inner) + "/" + std::to_string(outer);
        engine::Node& ring = Part(
            parent, name, key, [&] { return ProceduralMesh::Ring(inner, outer, 64, glm::vec4(1.0f)); },
            {0.0f, 0.12f, 0.0f}, engine::MaterialKind::UnlitTransparent);
        ring.GetComponent<engine::MeshRenderer>()->SetColor(color);
        return ring;
    }

    // Additive blending only brightens what lies behind, so overlapping glows need no drawing
    // order among themselves.
    engine::WorldSprite& Glow(engine::Node& parent, const std::string& name, glm::vec3 at, float size,
                              glm::vec4 color) const
    {
        engine::Node& node = parent.AddChild(name);
        node.SetLocalPosition(at);
        auto& sprite = node.AddComponent<engine::WorldSprite>();
        sprite.texture = meshes.SoftDot();
        sprite.size = {size, size};
        sprite.color = color;
        sprite.blend = engine::BlendMode::Additive;
        return sprite;
    }
};

// ---- planets ----

engine::Node* BuildPlanet(const Kit& kit, engine::Node& parent, const std::string& prefab)
{
    // The prefab name leads the cache keys below, so planets with different terrain and colours do
    // not share ground, rocks or trees.
    const PlanetLook& look = kit.look.Planet(prefab);
    engine::Node& root = parent.AddChild(prefab);
    LowPoly::Terrain terrain = look.terrain;
    kit.Part(root, "Plane", prefab + "/ground", [&] { return P::Ground(terrain); });

    // Seeded from the terrain, so building the same planet again repeats its layout. The scatter
    // below draws from this one stream: an added or removed draw shifts whatever is placed after
    // it.
    std::mt19937 random(terrain.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Picks a random point between two radii and sets it on the terrain. The square root pushes
    // draws outward to make up for the longer circles there: with 16 to 95, a draw of 0.25 lands
    // at 16 + 79 * 0.5 = 55.5 instead of 35.75. The inner radius keeps the middle of the map open.
    auto place = [&](float minRadius, float maxRadius)
    {
        float a = unit(random) * 2.0f * kPi;
        float r = minRadius + (maxRadius - minRadius) * std::sqrt(unit(random));
        glm::vec3 at{std::cos(a) * r, 0.0f, std::sin(a) * r};
        at.y = P::GroundHeight(terrain, at.x, at.z);
        return at;
    };
    // Rocks, standing alone.
    for (int i = 0; i < 5; ++i)
    {
        // Five shapes, each from its own seed, terrain.seed + i. They stay at the origin here and
        // are placed further down.
        std::string key = prefab + "/rock" + std::to_string(i);
        glm::vec4 rock = look.rock;
        kit.Part(root, "Rock", key,
                 [&]
                 { return P::Rock(1.0f, terrain.seed + static_cast<std::uint32_t>(i), rock, P::Shade(rock, 1.5f)); });
    }
    // Only the five large rocks exist at this point. Gathered after the next loop of small ones,
    // the same name would match those as well, and they would be moved and rescaled with the large
    // ones.
    std::vector<engine::Node*> rocks;
    for (engine::Node& child : root.Children())
    {
        if (child.Name() == "Rock")
        {
            rocks.push_back(&child);
        }
    }
    for (engine::Node* rock : rocks)
    {
        rock->SetLocalPosition(place(16.0f, 95.0f));
        rock->SetLocalScale(glm::vec3(1.2f + 1.8f * unit(random)));
    }
    // Small rocks reuse the five shapes, eight of each: i = 7 takes rock2. The maker returns an
    // empty mesh, which does no harm because the loop above has already filled these keys.
    for (int i = 0; i < 40; ++i)
    {
        engine::Node& rock =
            kit.Part(root, "Rock", prefab + "/rock" + std::to_string(i % 5), [] { return MeshData(); });
        rock.SetLocalPosition(place(14.0f, 100.0f));
        rock.SetLocalScale(glm::vec3(0.5f + 1.6f * unit(random)));
        rock.SetLocalRotation(glm::angleAxis(unit(random) * 6.0f, glm::vec3(0, 1, 0)));
    }
    // Trees: some alone (stationary), some in swaying groups.
    glm::vec4 leaves = look.leaves;
    glm::vec4 trunk = kit.C("trunk");
    // Fills the cache without making a node. The tree lambda passes an empty maker, so both keys
    // must exist before its first call, or the trees would have no geometry.
    kit.meshes.Mesh(prefab + "/tree", [&] { return P::Tree(2.7f, leaves, trunk); });
    kit.meshes.Mesh(prefab + "/tree2", [&] { return P::Tree(2.7f, P::Shade(leaves, 0.8f), trunk); });
    // Picks one of the two crowns at even odds and a turn of up to 6 radians, nearly a full
    // circle, so that two meshes pass for many trees.
    auto tree = [&](engine::Node& under, glm::vec3 at, float scale)
    {
        engine::Node& t = kit.Part(
            under, "Tree", prefab + (unit(random) < 0.5f ? "/tree" : "/tree2"), [] { return MeshData(); }, at);
        t.SetLocalScale(glm::vec3(scale));
        t.SetLocalRotation(glm::angleAxis(unit(random) * 6.0f, glm::vec3(0, 1, 0)));
        return &t;
    };
    // A third of the trees stand alone, and the next loop puts the other two thirds in groups of
    // four: 60 gives 20 singles and 10 groups. Integer division drops remainders, so 20 gives 6 +
    // 3 * 4 = 18.
    for (int i = 0; i < look.trees / 3; ++i)
    {
        tree(root, place(15.0f, 100.0f), 0.8f + 0.45f * unit(random));
    }
    for (int g = 0; g < look.trees / 6; ++g)
    {
        engine::Node& group = root.AddChild("Tree group");
        // Only the group's centre is set on the terrain. Its trees sit at local height 0 within
        // 3.2 units of it, so they share that one height.
        group.SetLocalPosition(place(18.0f, 95.0f));
        for (int i = 0; i < 4; ++i)
        {
            float a = unit(random) * 2.0f * kPi;
            float r = 0.6f + 2.6f * unit(random);
            engine::Node* t = tree(group, {std::cos(a) * r, 0.0f, std::sin(a) * r}, 0.8f + 0.45f * unit(random));
            Sway& sway = t->AddComponent<Sway>();
            // A random phase and a period between 2.6 and 3.6 keep neighbouring trees from moving
            // in step.
            sway.phase = unit(random) * 3.0f;
            sway.period = 2.6f + unit(random);
        }
    }
    return &root;
}

// ---- the mothership ----

engine::Node* BuildMothership(const Kit& kit, engine::Node& parent, const std::string& name, int variant)
{
    engine::Node& root = parent.AddChild(name);
    glm::vec4 hull = kit.C("hull");
    glm::vec4 dark = kit.C("hullDark");
    glm::vec4 accent = variant == 0 ? kit.C("accent") : variant == 1 ? kit.C("glass") : kit.C("badge");
    kit.Part(root, "Pad", "mothership/pad", [&] { return P::HexPad(6.2f, 0.4f, kit.C("pad")); });
    kit.Part(root, "PadTop", "mothership/padtop", [&] { return P::HexPad(5.4f, 0.5f, kit.C("padTop")); });
    std::string v = std::to_string(variant);
    // The variant is part of this key because the deck sizes depend on it. The pads above are
    // alike for the three ships and share plain keys.
    kit.Part(root, "Hull", "mothership/hull" + v,
             [&]
             {
                 // Each variant widens the decks by 0.25: the lower one has radius 3.3, 3.55 or
                 // 3.8. The hangar front moves out by the same amount, or the wider hull would
                 // cover it.
                 float grow = 0.25f * static_cast<float>(variant);
                 // A stepped core on the pad: a wide lower deck, a narrower upper deck and an accent band.
                 MeshData body = P::Baked(ProceduralMesh::Cylinder(3.3f + grow, 0.9f, 8, dark), P::At({0, 1.35f, 0}));
                 body.Append(P::Baked(ProceduralMesh::Cylinder(2.5f + grow, 0.8f, 8, hull), P::At({0, 2.2f, 0})));
                 body.Append(P::Baked(ProceduralMesh::Cylinder(3.45f + grow, 0.18f, 8, accent), P::At({0, 1.85f, 0})));
                 // Side modules and a hangar mouth facing the camera.
                 for (int i = 0; i < 3; ++i)
                 {
                     // Three directions 120 degrees apart, offset by 0.5 radians. Rotating by -a
                     // about y points the box's x axis along (cos a, sin a) in the ground plane,
                     // so each module faces straight out.
                     float a = static_cast<float>(i) * 2.0f * kPi / 3.0f + 0.5f;
                     body.Append(
                         P::Baked(ProceduralMesh::Box({1.4f, 0.9f, 1.2f}, hull),
                                  P::At({std::cos(a) * 3.6f, 1.2f, std::sin(a) * 3.6f}, glm::vec3(1.0f), {0, -a, 0})));
                 }
                 body.Append(
                     P::Baked(ProceduralMesh::Box({1.8f, 0.6f, 0.3f}, kit.C("glow")), P::At({0, 1.2f, 3.2f + grow})));
                 return body;
             });
    kit.Part(root, "Dome", "mothership/dome", [&] { return P::Dome(1.3f, 2, kit.C("glass")); }, {0.0f, 2.6f, 0.0f});
    kit.Part(root, "DomeSmall", "mothership/dome2", [&] { return P::Dome(0.6f, 1, kit.C("glass")); },
             {-1.7f, 2.6f, -0.9f});
    for (int i = 0; i < 2 + variant; ++i)
    {
        float x = 1.3f + 0.55f * static_cast<float>(i);
        kit.Part(root, "Tower", "mothership/tower",
                 [&]
                 {
                     MeshData tower = P::Baked(ProceduralMesh::Cylinder(0.22f, 2.0f, 6, hull), P::At({0, 1.0f, 0}));
                     tower.Append(P::Baked(ProceduralMesh::Cone(0.32f, 0.6f, 6, accent), P::At({0, 2.0f, 0})));
                     return tower;
                 },
                 {x, 2.6f, -1.1f + 0.8f * static_cast<float>(i)});
    }
    // Landing lights round the pad.
    for (int i = 0; i < 6; ++i)
    {
        // Lights sit 60 degrees apart, starting at 30, on a circle of 5.6: beyond the 5.4 upper
        // pad and within the 6.2 lower one.
        float a = static_cast<float>(i) / 6.0f * 2.0f * kPi + kPi / 6.0f;
        kit.Glow(root, "Light", {std::cos(a) * 5.6f, 0.7f, std::sin(a) * 5.6f}, 0.9f, kit.C("glow"));
    }
    // The inner radius of 6.6 clears the 6.2 pad. The renderer starts disabled while the node
    // stays active, so showing the ring means enabling its renderer.
    engine::Node& circle = kit.Ring(root, "ShipCircle", 6.6f, 7.2f, kit.C("ring"));
    circle.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    return &root;
}

// ---- deposits, drills, ships ----

engine::Node* BuildDeposit(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("deposit_rock");
    // Pad, rocks and crystals hang under Model, so they can be moved or scaled together without
    // touching whatever else is attached to the root.
    engine::Node& model = root.AddChild("Model");
    kit.Part(model, "Platform", "deposit/pad",
             [&] { return P::HexPad(WorldPrefabs::kDepositDrawnRadius, 0.45f, kit.C("pad")); });
    kit.Part(model, "Rocks", "deposit/rocks",
             [&]
             {
                 MeshData rocks;
                 for (int i = 0; i < 3; ++i)
                 {
                     float a = static_cast<float>(i) * 2.1f + 0.4f;
                     rocks.Append(
                         P::Baked(P::Rock(0.6f, 40u + static_cast<std::uint32_t>(i), kit.C("rock"), kit.C("rockLight")),
                                  P::At({std::cos(a) * 2.2f, 0.35f, std::sin(a) * 2.2f})));
                 }
                 return rocks;
             });
    // White vertices leave the hue to the renderer's colour, as in Ring, so one mesh can serve
    // many colours.
    kit.Part(model, "Crystals", "deposit/crystals", [&] { return P::CrystalCluster(8, 3.4f, 5u, glm::vec4(1.0f)); },
             {-0.2f, 0.4f, -0.3f});
    return &root;
}

engine::Node* BuildMiner(const Kit& kit, engine::Node& parent)
{
    // The miner is split by motion: Bob and Spin sit on nodes of their own, so the base stays
    // still while the drill and the rotor move.
    engine::Node& root = parent.AddChild("miner");
    kit.Part(
        root, "Base", "miner/base",
        [&]
        {
            MeshData base = P::Baked(ProceduralMesh::Box({1.4f, 0.5f, 1.4f}, kit.C("hullDark")), P::At({0, 0.6f, 0}));
            for (int i = 0; i < 4; ++i)
            {
                // The parity of i picks the x side and its half the z side, which gives the four
                // corners: 0 is (-, -), 1 is (+, -), 2 is (-, +) and 3 is (+, +).
                float x = (i % 2 == 0 ? -0.55f : 0.55f);
                float z = (i < 2 ? -0.55f : 0.55f);
                base.Append(P::Baked(ProceduralMesh::Cylinder(0.1f, 0.7f, 5, kit.C("metal")), P::At({x, 0.35f, z})));
            }
            return base;
        });
    engine::Node& drill = kit.Part(
        root, "Drill", "miner/drill",
        [&]
        {
            MeshData d = P::Baked(ProceduralMesh::Box({0.9f, 0.8f, 0.9f}, kit.C("accent")), P::At({0, 1.3f, 0}));
            d.Append(P::Baked(ProceduralMesh::Cylinder(0.18f, 1.4f, 6, kit.C("metal")), P::At({0, 0.5f, 0})));
            // The y scale of -1 turns the cone upside down, so the bit points at the ground.
            d.Append(P::Baked(ProceduralMesh::Cone(0.3f, 0.6f, 6, kit.C("metal")),
                              P::At({0, -0.2f, 0}, glm::vec3(1, -1, 1))));
            return d;
        });
    drill.AddComponent<Bob>().height = 0.25f;
    engine::Node& rotor = kit.Part(root, "Rotor", "miner/rotor",
                                   [&] {
                                       return ProceduralMesh::Box({1.6f, 0.08f, 0.18f}, kit.C("hull"));
                                   },
                                   {0.0f, 1.85f, 0.0f});
    rotor.AddComponent<Spin>().degreesPerSecond = 220.0f;
    kit.Glow(root, "Lamp", {0.0f, 2.0f, 0.0f}, 0.7f, kit.C("glow"));
    return &root;
}

engine::Node* BuildTransportShip(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("transport_ship");
    // Nose toward -z, the way a look rotation faces.
    kit.Part(root, "Body", "ship/body",
             [&]
             {
                 // Turning by -90 degrees about x carries the cone's tip from +y to -z. The glow
                 // and the trail sit at the other end, at a z of 1 and just over.
                 MeshData body = P::Baked(ProceduralMesh::Cone(0.42f, 1.6f, 6, kit.C("hull")),
                                          P::At({0, 0, 0.5f}, glm::vec3(1.0f), {-kPi / 2, 0, 0}));
                 body.Append(P::Baked(ProceduralMesh::Box({1.8f, 0.08f, 0.5f}, kit.C("accent")), P::At({0, 0, 0.45f})));
                 body.Append(
                     P::Baked(ProceduralMesh::Box({0.5f, 0.36f, 0.6f}, kit.C("hullDark")), P::At({0, 0.05f, 0.65f})));
                 return body;
             });
    kit.Glow(root, "EngineGlow", {0.0f, 0.05f, 1.0f}, 0.9f, kit.C("engine"));
    // 24 particles a second living 0.6 seconds keep about 14 alive. With zero gravity and low
    // speeds they barely drift from where they are shed.
    engine::ParticleSettings trail;
    trail.looping = true;
    trail.rate = 24.0f;
    trail.lifetime = 0.6f;
    trail.speedMin = 0.05f;
    trail.speedMax = 0.2f;
    trail.gravity = glm::vec3(0.0f);
    trail.sizeStart = 0.35f;
    trail.sizeEnd = 0.05f;
    trail.colorStart = kit.C("engine") * glm::vec4(1, 1, 1, 0.35f);
    // Repeats the start's red, green and blue with alpha 0, so the trail fades without changing
    // hue.
    trail.colorEnd = glm::vec4(glm::vec3(kit.C("engine")), 0.0f);
    engine::Node& tail = root.AddChild("Trail");
    tail.SetLocalPosition({0.0f, 0.05f, 1.05f});
    auto& emitter = tail.AddComponent<engine::ParticleEmitter>(trail);
    emitter.texture = kit.meshes.SoftDot();
    emitter.playOnStart = true;
    return &root;
}

// ---- buildings ----

engine::Node* BuildSmelter(const Kit& kit, engine::Node& parent, int level)
{
    // Levels count from 0 in the code and from 1 in the prefab names: level 0 is smelter_1.
    engine::Node& root = parent.AddChild("smelter_" + std::to_string(level + 1));
    std::string v = std::to_string(level);
    kit.Part(root, "Pad", "building/pad", [&] { return P::HexPad(2.4f, 0.3f, kit.C("pad")); });
    kit.Part(
        root, "Furnace", "smelter/furnace" + v,
        [&]
        {
            // The furnace grows by 0.35 a level: 1.4, 1.75, 2.1. Its centre at 0.3 + h / 2 makes
            // it stand on the 0.3 high pad, and the slab and the chimneys are stacked from the
            // same h.
            float h = 1.4f + 0.35f * static_cast<float>(level);
            MeshData m = P::Baked(ProceduralMesh::Box({2.4f, h, 2.0f}, kit.C("rust")), P::At({0, 0.3f + h * 0.5f, 0}));
            m.Append(P::Baked(ProceduralMesh::Box({2.6f, 0.2f, 2.2f}, kit.C("hullDark")), P::At({0, 0.3f + h, 0})));
            // One chimney more per level, from left to right: x is -0.6, then 0, then 0.6.
            for (int i = 0; i <= level; ++i)
            {
                float x = -0.6f + 0.6f * static_cast<float>(i);
                m.Append(P::Baked(ProceduralMesh::Cylinder(0.28f, 1.6f, 8, kit.C("metal")),
                                  P::At({x, 0.3f + h + 0.8f, -0.4f})));
            }
            return m;
        });
    // A wrapper that starts inactive. The effects component gets it in objectsToToggle, and
    // switching it takes the sprite below along.
    engine::Node& glow = root.AddChild("Glow");
    kit.Glow(glow, "Mouth", {0.0f, 0.9f, 1.05f}, 1.6f, kit.C("glow"));
    glow.SetActive(false);
    engine::ParticleSettings smoke;
    smoke.looping = true;
    smoke.rate = 10.0f;
    smoke.lifetime = 2.2f;
    smoke.speedMin = 0.8f;
    smoke.speedMax = 1.3f;
    smoke.spreadDegrees = 12.0f;
    // Gravity points up and sideways here, so the smoke keeps rising and drifts toward +x.
    smoke.gravity = {0.4f, 0.3f, 0.0f};
    smoke.sizeStart = 0.5f;
    smoke.sizeEnd = 1.6f;
    smoke.colorStart = kit.C("smoke") * glm::vec4(1, 1, 1, 0.7f);
    smoke.colorEnd = glm::vec4(glm::vec3(kit.C("smoke")), 0.0f);
    engine::Node& stack = root.AddChild("Smoke");
    // The top of the first chimney, 0.3 + h + 1.6, written out again because h lives inside the
    // mesh lambda: 3.3 at level 0, 4.0 at level 2. A change to the furnace height or the chimney
    // length has to be repeated here.
    stack.SetLocalPosition({-0.6f, 1.7f + 0.35f * static_cast<float>(level) + 1.6f, -0.4f});
    auto& emitter = stack.AddComponent<engine::ParticleEmitter>(smoke);
    emitter.texture = kit.meshes.SoftDot();
    // Additive smoke would brighten the scene behind it; alpha blending lets it veil.
    emitter.blend = engine::BlendMode::Alpha;
    auto& effects = root.AddComponent<SmelterBuildingEffects>();
    effects.smokeParticleSystem = &emitter;
    effects.objectsToToggle.push_back(&glow);
    return &root;
}

engine::Node* BuildCrafter(const Kit& kit, engine::Node& parent, int level)
{
    engine::Node& root = parent.AddChild("crafter_" + std::to_string(level + 1));
    std::string v = std::to_string(level);
    kit.Part(root, "Pad", "building/pad", [&] { return P::HexPad(2.4f, 0.3f, kit.C("pad")); });
    kit.Part(
        root, "Hall", "crafter/hall" + v,
        [&]
        {
            float h = 1.2f + 0.3f * static_cast<float>(level);
            MeshData m = P::Baked(ProceduralMesh::Box({2.6f, h, 1.8f}, kit.C("hull")), P::At({0, 0.3f + h * 0.5f, 0}));
            m.Append(P::Baked(ProceduralMesh::Cylinder(1.0f, 2.5f, 3, kit.C("glass")),
                              P::At({0, 0.3f + h + 0.05f, 0}, {1.0f, 0.35f, 1.0f}, {0, 0, kPi / 2})));
            // No crate at level 0, one at level 1, two at level 2, stacked 0.8 apart, which is
            // their own height.
            for (int i = 0; i < level; ++i)
            {
                m.Append(P::Baked(ProceduralMesh::Box({0.8f, 0.8f, 0.8f}, kit.C("accent")),
                                  P::At({1.6f, 0.7f + 0.8f * static_cast<float>(i), 0.6f})));
            }
            return m;
        });
    // The post stands at the part's origin and the beam reaches out to one side, so turning the
    // node swings the beam round the post.
    engine::Node& arm = kit.Part(
        root, "Arm", "crafter/arm",
        [&]
        {
            MeshData a = P::Baked(ProceduralMesh::Cylinder(0.15f, 1.4f, 6, kit.C("metal")), P::At({0, 0.7f, 0}));
            a.Append(P::Baked(ProceduralMesh::Box({1.4f, 0.2f, 0.2f}, kit.C("accent")), P::At({0.6f, 1.4f, 0})));
            return a;
        },
        {-1.6f, 0.3f, 0.9f});
    auto& animation = arm.AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = "work";
    clip.loop = true;
    // Five keys, a quarter turn and 0.5 seconds apart, make one full turn in 2 seconds.
    // Interpolated rotations take the shorter way round, so a single step from 0 to 360 degrees
    // would show no motion. The last key has the first one's orientation, so the loop closes
    // without a jump.
    for (int i = 0; i <= 4; ++i)
    {
        float t = static_cast<float>(i) * 0.5f;
        clip.AddRotationKey(t, glm::angleAxis(static_cast<float>(i) * kPi / 2.0f, glm::vec3(0, 1, 0)));
    }
    animation.AddClip(clip);
    engine::Node& sparks = root.AddChild("Sparks");
    kit.Glow(sparks, "Spark", {-1.0f, 1.8f, 0.9f}, 1.0f, kit.C("glass"));
    sparks.SetActive(false);
    auto& effects = root.AddComponent<CrafterBuildingEffects>();
    effects._animation = &animation;
    effects.objectsToToggle.push_back(&sparks);
    return &root;
}

engine::Node* BuildRecycler(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("recycler");
    kit.Part(
        root, "Tanks", "recycler/tanks",
        [&]
        {
            MeshData m = P::HexPad(1.4f, 0.25f, kit.C("pad"));
            m.Append(P::Baked(ProceduralMesh::Cylinder(0.6f, 1.8f, 10, kit.C("cash")), P::At({-0.4f, 1.15f, 0})));
            m.Append(P::Baked(ProceduralMesh::Cylinder(0.45f, 1.3f, 10, kit.C("metal")), P::At({0.6f, 0.9f, 0.2f})));
            m.Append(P::Baked(ProceduralMesh::Torus(0.62f, 0.1f, 16, 5, kit.C("hullDark")), P::At({-0.4f, 1.6f, 0})));
            return m;
        });
    // The fan shares the larger tank's axis at x -0.4 and just clears it: the tank ends at 1.15 +
    // 0.9 = 2.05, the fan's underside is at 2.07.
    kit.Part(root, "Fan", "recycler/fan",
             [&] {
                 return ProceduralMesh::Box({1.0f, 0.06f, 0.16f}, kit.C("hull"));
             },
             {-0.4f, 2.1f, 0.0f})
        .AddComponent<Spin>()
        .degreesPerSecond = 160.0f;
    return &root;
}

engine::Node* BuildPackager(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("packager");
    kit.Part(root, "Crates", "packager/crates",
             [&]
             {
                 // The top of this slab is at 0.4, and crate centres follow from it: the 0.7 crate
                 // sits at 0.75 and the 0.6 one at 0.7. The 0.5 crate rests on the first, whose
                 // top is at 1.1, hence 1.35.
                 MeshData m = P::Baked(ProceduralMesh::Box({2.4f, 0.2f, 1.2f}, kit.C("hullDark")), P::At({0, 0.3f, 0}));
                 m.Append(P::Baked(ProceduralMesh::Box({0.7f, 0.7f, 0.7f}, kit.C("accent")), P::At({-0.7f, 0.75f, 0})));
                 m.Append(P::Baked(ProceduralMesh::Box({0.6f, 0.6f, 0.6f}, kit.C("rust")), P::At({0.2f, 0.7f, 0.1f})));
                 m.Append(P::Baked(ProceduralMesh::Box({0.5f, 0.5f, 0.5f}, kit.C("accent")),
                                   P::At({-0.7f, 1.35f, 0}, glm::vec3(1), {0, 0.4f, 0})));
                 m.Append(P::Baked(ProceduralMesh::Box({0.8f, 1.2f, 1.0f}, kit.C("hull")), P::At({1.0f, 0.9f, 0})));
                 return m;
             });
    return &root;
}

engine::Node* BuildSealer(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("vacuum_sealer");
    kit.Part(root, "Body", "sealer/body",
             [&]
             {
                 MeshData m = P::HexPad(1.5f, 0.3f, kit.C("pad"));
                 m.Append(P::Baked(ProceduralMesh::Cylinder(1.1f, 0.8f, 12, kit.C("hull")), P::At({0, 0.7f, 0})));
                 m.Append(P::Baked(P::Dome(1.0f, 2, kit.C("glass")), P::At({0, 1.1f, 0})));
                 return m;
             });
    // A radius of 1.25 with a 0.09 tube leaves the band clear of the 1.1 body, so it can turn
    // freely round it.
    kit.Part(root, "Band", "sealer/band",
             [&] { return ProceduralMesh::Torus(1.25f, 0.09f, 24, 5, kit.C("buildingRing")); }, {0.0f, 1.25f, 0.0f})
        .AddComponent<Spin>()
        .degreesPerSecond = 60.0f;
    return &root;
}

engine::Node* BuildRadar(const Kit& kit, engine::Node& parent, int tier)
{
    // tier indexes the array unchecked, so it must be 0 to 2. Register repeats these names; keep
    // both lists alike, or a root's name will differ from its prefab's.
    static const char* names[] = {"radar_small", "radar_medium", "radar_large"};
    engine::Node& root = parent.AddChild(names[tier]);
    // Mast heights are 2.4, 3.8 and 5.2. The legs, the platform on top and the head below are
    // placed from h, so a change here carries through.
    float h = 2.4f + 1.4f * static_cast<float>(tier);
    std::string v = std::to_string(tier);
    kit.Part(root, "Mast", "radar/mast" + v,
             [&]
             {
                 MeshData m = P::HexPad(1.0f + 0.2f * static_cast<float>(tier), 0.25f, kit.C("pad"));
                 for (int i = 0; i < 3; ++i)
                 {
                     float a = static_cast<float>(i) * 2.0f * kPi / 3.0f;
                     m.Append(P::Baked(ProceduralMesh::Cylinder(0.07f, h, 4, kit.C("metal")),
                                       P::At({std::cos(a) * 0.35f, h * 0.5f, std::sin(a) * 0.35f}, glm::vec3(1),
                                             {std::sin(a) * 0.08f, 0, -std::cos(a) * 0.08f})));
                 }
                 m.Append(P::Baked(ProceduralMesh::Box({0.7f, 0.12f, 0.7f}, kit.C("hullDark")), P::At({0, h, 0})));
                 return m;
             });
    // An empty node that spins and takes the dish and the beacon along, while the mast stands
    // still. At 45, 60 and 75 degrees per second a turn takes 8, 6 and 4.8 seconds.
    engine::Node& head = root.AddChild("Head");
    head.SetLocalPosition({0.0f, h + 0.1f, 0.0f});
    head.AddComponent<Spin>().degreesPerSecond = 45.0f + 15.0f * static_cast<float>(tier);
    kit.Part(head, "Dish", "radar/dish" + v,
             [&]
             {
                 // The y scale of -1 puts the cone's wide end on top, and the tilt of 0.9 radians,
                 // about 52 degrees, then leans it toward +z.
                 float r = 0.8f + 0.3f * static_cast<float>(tier);
                 return P::Baked(ProceduralMesh::Cone(r, r * 0.45f, 10, kit.C("hull")),
                                 P::At({0, 0.5f, 0.2f}, glm::vec3(1, -1, 1), {0.9f, 0, 0}));
             });
    kit.Glow(head, "Beacon", {0.0f, 0.9f, 0.0f}, 0.6f, kit.C("accent"));
    return &root;
}

// ---- markers and feedback ----

engine::Node* BuildPriceTag(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("price_tag");
    // Lifted over the crystals, whatever offset the configuration gives the tag.
    engine::Node& back = root.AddChild("Background");
    back.SetLocalPosition({0.0f, WorldPrefabs::kTagLift, 0.0f});
    auto& sprite = back.AddComponent<engine::WorldSprite>();
    sprite.texture = kit.meshes.Pill();
    sprite.size = WorldPrefabs::kTagSize;
    engine::Node& label = root.AddChild("Cost");
    // The same lift as the background, so the number stays on the pill; change both together.
    label.SetLocalPosition({0.0f, WorldPrefabs::kTagLift, 0.0f});
    auto& text = label.AddComponent<engine::WorldText>();
    text.fontSize = 1.6f;
    text.color = glm::vec4(1.0f);
    // Gets the sprite and the text it works on, plus copies of the three state colours: a later
    // change in the look does not reach a tag that is already built.
    auto& cost = root.AddComponent<DepositCost>();
    cost._background = &sprite;
    cost._cost = &text;
    cost._availableColor = kit.C("tagAvailable");
    cost._unavailableColor = kit.C("tagUnavailable");
    cost._refusedColor = kit.C("tagRefused");
    return &root;
}

engine::Node* BuildBadge(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("astronaut_marker");
    // The offset sits on the root itself, so a caller that sets this node's local position
    // replaces it instead of adding to it.
    root.SetLocalPosition({1.8f, 3.2f, 0.0f});
    auto& sprite = root.AddComponent<engine::WorldSprite>();
    sprite.texture = kit.meshes.Disc();
    sprite.size = {1.0f, 1.0f};
    sprite.color = kit.C("badge");
    return &root;
}

engine::Node* BuildPurchaseEffect(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("deposit_purchase_effect");
    engine::ParticleSettings burst;
    // The 40 particles come as one burst; with a rate of 0 no steady stream follows.
    burst.burst = 40;
    burst.rate = 0.0f;
    burst.duration = 0.2f;
    burst.lifetime = 0.9f;
    burst.speedMin = 3.0f;
    burst.speedMax = 6.0f;
    burst.spreadDegrees = 70.0f;
    burst.gravity = {0.0f, -6.0f, 0.0f};
    burst.sizeStart = 0.6f;
    burst.sizeEnd = 0.0f;
    burst.colorStart = kit.C("cash");
    burst.colorEnd = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    engine::Node& sparks = root.AddChild("Burst");
    sparks.SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& emitter = sparks.AddComponent<engine::ParticleEmitter>(burst);
    emitter.texture = kit.meshes.SoftDot();
    emitter.playOnStart = true;
    kit.Ring(root, "Wave", 2.6f, 3.1f, kit.C("cash"));
    // The effect schedules its own removal. The burst lasts 0.2 seconds and a particle 0.9, so the
    // last is gone by 1.1, before the node goes at 1.2. Do not keep the returned pointer beyond
    // that.
    engine::Destroy(root, 1.2f);
    return &root;
}

engine::Node* BuildFloatingInfo(const Kit& kit, engine::Node& parent)
{
    engine::Node& root = parent.AddChild("floating_info");
    // A dark backdrop a little behind, so the number reads on the white base; the ore's gem at its left.
    engine::Node& back = root.AddChild("Backdrop");
    back.SetLocalPosition({0.4f, -0.1f, -0.2f});
    auto& backdrop = back.AddComponent<engine::WorldSprite>();
    backdrop.texture = kit.meshes.Pill();
    // 9 wide round x 0.4, the backdrop spans -4.1 to 4.9. The gem, 2.3 wide at -2.7, begins at
    // -3.85 and so stays inside; a larger gem needs a wider backdrop.
    backdrop.size = {9.0f, 2.7f};
    backdrop.color = kit.C("deliveryBackdrop");
    engine::Node& image = root.AddChild("OreImage");
    image.SetLocalPosition({-2.7f, 0.0f, 0.0f});
    auto& sprite = image.AddComponent<engine::WorldSprite>();
    sprite.texture = kit.meshes.Gem();
    sprite.size = {2.3f, 2.3f};
    engine::Node& amount = root.AddChild("Amount");
    amount.SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& text = amount.AddComponent<engine::WorldText>();
    text.fontSize = 2.2f;
    auto& element = root.AddComponent<FloatingInfoElement>();
    element._oreImage = &sprite;
    element._amount = &text;
    element._backdrop = &backdrop;
    return &root;
}
} // namespace

// Kept by hand: nothing ties this list to Register, so a prefab added there has to be added here
// too.
std::vector<std::string> WorldPrefabs::Names()
{
    return {"planet_kessa",     "planet_talvor",
            "planet_umbrae",    "ship_prospector",
            "ship_longhauler",  "ship_starcutter",
            "deposit_rock",     "miner",
            "transport_ship",   "smelter_1",
            "smelter_2",        "smelter_3",
            "crafter_1",        "crafter_2",
            "crafter_3",        "recycler",
            "packager",         "vacuum_sealer",
            "radar_small",      "radar_medium",
            "radar_large",      "price_tag",
            "deposit_ring",     "building_ring",
            "astronaut_marker", "deposit_purchase_effect",
            "floating_info"};
}

// May be called again on the same registry, since names already present are skipped. The meshes
// and look passed in are used whenever a prefab is built, long after this call returns.
void WorldPrefabs::Register(engine::PrefabRegistry& registry, MeshCache& meshes, const WorldLook& look)
{
    // Shared by the closures, each of which holds a copy of the pointer, so the Kit lives as long
    // as the last of them.
    auto kit = std::make_shared<Kit>(Kit{meshes, look});
    auto add = [&](const std::string& name, std::function<engine::Node*(const Kit&, engine::Node&)> build)
    {
        // A name registered earlier wins, so a prefab from elsewhere can take the place of the one
        // built here.
        if (!registry.Has(name))
        {
            // Captures kit and build by value: both are locals that are gone by the time the
            // registry calls this.
            registry.Register(name, [kit, build](engine::Node& parent) { return build(*kit, parent); });
        }
    };
    for (const char* planet : {"planet_kessa", "planet_talvor", "planet_umbrae"})
    {
        std::string name = planet;
        add(name, [name](const Kit& k, engine::Node& p) { return BuildPlanet(k, p, name); });
    }
    const char* ships[] = {"ship_prospector", "ship_longhauler", "ship_starcutter"};
    // The position in the array is the variant, so reordering the names would swap the ships'
    // looks: ship_starcutter is variant 2, the widest hull.
    for (int i = 0; i < 3; ++i)
    {
        std::string name = ships[i];
        add(name, [name, i](const Kit& k, engine::Node& p) { return BuildMothership(k, p, name, i); });
    }
    add("deposit_rock", BuildDeposit);
    add("miner", BuildMiner);
    add("transport_ship", BuildTransportShip);
    for (int level = 0; level < 3; ++level)
    {
        // level is captured by value, because the loop variable has ended by the time the prefab
        // is built.
        add("smelter_" + std::to_string(level + 1),
            [level](const Kit& k, engine::Node& p) { return BuildSmelter(k, p, level); });
        add("crafter_" + std::to_string(level + 1),
            [level](const Kit& k, engine::Node& p) { return BuildCrafter(k, p, level); });
    }
    add("recycler", BuildRecycler);
    add("packager", BuildPackager);
    add("vacuum_sealer", BuildSealer);
    for (int tier = 0; tier < 3; ++tier)
    {
        static const char* names[] = {"radar_small", "radar_medium", "radar_large"};
        add(names[tier], [tier](const Kit& k, engine::Node& p) { return BuildRadar(k, p, tier); });
    }
    add("price_tag", BuildPriceTag);
    // Ring returns a reference to a node its parent holds, so handing out the address is valid
    // after the lambda returns.
    add("deposit_ring",
        [](const Kit& k, engine::Node& p) { return &k.Ring(p, "deposit_ring", 3.0f, 3.5f, k.C("ring")); });
    add("building_ring",
        [](const Kit& k, engine::Node& p) { return &k.Ring(p, "building_ring", 2.6f, 3.0f, k.C("buildingRing")); });
    add("astronaut_marker", BuildBadge);
    add("deposit_purchase_effect", BuildPurchaseEffect);
    add("floating_info", BuildFloatingInfo);
}
} // namespace Dravik::View
