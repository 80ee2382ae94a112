/*
 * The constructor builds a node tree under one root, uploading shapes as it places them, then
 * creates two textures and registers a screen-space callback. From then on the RenderSystem drives
 * the showcase: it draws the components in its 3D pass and afterwards calls DrawOverlay, which
 * lays out its quads afresh from the current screen size. The mesh, texture and overlay ids stay
 * in members because the destructor hands them back, so the renderer and the system must outlive
 * this object.
 */
#include "engine/render/scene/showcase.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/animation.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/particle_emitter.h"
#include "engine/render/scene/world_sprite.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
namespace
{
// Splits 0xRRGGBB into channels from 0 to 1, with alpha given separately. For example 0xFFD37A
// holds 255, 211 and 122, which become about 1.0, 0.83 and 0.48.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
} // namespace

Showcase::Showcase(Scene& scene, Renderer& renderer, RenderSystem& system) : _renderer(renderer), _system(system)
{
    _root = &scene.CreateNode("Showcase");
    // Records the id of the uploaded mesh so that the destructor frees it. A mesh created directly
    // on the renderer would miss that list.
    auto mesh = [&](const MeshData& data)
    {
        MeshId id = _renderer.CreateMesh(data);
        _meshes.push_back(id);
        return id;
    };
    // Positions are local to the root, so moving the root moves the whole showcase.
    auto place = [&](const char* name, glm::vec3 at) -> Node&
    {
        Node& node = _root->AddChild(name);
        node.SetLocalPosition(at);
        return node;
    };

    Node& cameraNode = place("Camera", {0, 9, 12});
    // From (0, 9, 12) this direction passes through (0, 0.5, 0), half a unit below the planet's
    // centre. quatLookAt expects a unit vector, hence the normalize.
    cameraNode.SetLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(0, -8.5f, -12)), glm::vec3(0, 1, 0)));
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 45;
    camera.background = BackgroundGradient{Hex(0x0B1026), Hex(0x1B2350)};

    Node& sun = place("Sun", {0, 10, 0});
    // The sun takes its direction from a default-constructed Lighting, so the two agree without
    // repeating the numbers here.
    sun.SetLocalRotation(glm::quatLookAt(glm::normalize(Lighting{}.direction), glm::vec3(0, 1, 0)));
    sun.AddComponent<DirectionalLight>();

    SurfaceNoise terrain{0.35f, 0.3f, 3, 5, Hex(0x3E5A3A), Hex(0x8C7A55)};
    place("Ground", {0, -1.2f, 0})
        .AddComponent<MeshRenderer>(mesh(ProceduralMesh::GroundPlane(18, 36, terrain)), Material{});
    SurfaceNoise surface{0.09f, 0.9f, 2, 21, Hex(0x35507A), Hex(0xC9B27C)};
    Node& planet = place("Planet", {0, PlanetY, 0});
    planet.AddComponent<MeshRenderer>(mesh(ProceduralMesh::Icosphere(4, 1.6f, surface)), Material{});
    // As a child of the planet the ring follows it; only the tilt of 0.35 radians, about 20
    // degrees round z, is its own. Its colour has an alpha of 0.45, hence the transparent
    // material.
    Node& orbit = planet.AddChild("Orbit");
    orbit.SetLocalRotation(glm::angleAxis(0.35f, glm::vec3(0, 0, 1)));
    orbit.AddComponent<MeshRenderer>(mesh(ProceduralMesh::Ring(2.2f, 2.7f, 64, Hex(0xFFD37A, 0.45f))),
                                     Material{MaterialKind::UnlitTransparent});

    struct Prop
    {
        const char* name;
        MeshData data;
        glm::vec3 at;
    };
    Prop props[] = {
        {"Box", ProceduralMesh::Box({1.0f, 1.0f, 1.0f}, Hex(0xE07A5F)), {-2.4f, -0.6f, 3.4f}},
        {"Cylinder", ProceduralMesh::Cylinder(0.45f, 1.3f, 14, Hex(0x4FC3F7)), {2.5f, -0.5f, 3.2f}},
        {"Cone", ProceduralMesh::Cone(0.55f, 1.5f, 10, Hex(0xFFB300)), {-2.9f, -1.1f, -1.2f}},
        {"Rock",
         ProceduralMesh::Icosphere(1, 0.6f, SurfaceNoise{0.15f, 2.0f, 2, 3, Hex(0x5D5D6B), Hex(0xA0A0B0)}),
         {0.4f, -0.8f, 4.4f}},
    };
    for (Prop& prop : props)
    {
        place(prop.name, prop.at).AddComponent<MeshRenderer>(mesh(prop.data), Material{});
    }
    Node& torus = place("Torus", {2.9f, 0.4f, -1.2f});
    torus.AddComponent<MeshRenderer>(mesh(ProceduralMesh::Torus(0.6f, 0.22f, 24, 10, Hex(0xAB47BC))), Material{});
    Animation& spin = torus.AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "spin";
    clip.loop = true;
    // Five keys, a quarter turn apart, at times 0 to 4. The last is a full turn and so the same
    // orientation as the first, which lets the loop restart without a jump. Quarter steps also
    // keep neighbouring keys well under half a turn apart, where the direction of the shortest
    // rotation would be ambiguous.
    for (int i = 0; i <= 4; ++i)
    {
        float t = static_cast<float>(i);
        clip.AddRotationKey(t, glm::angleAxis(t * 1.5707963f, glm::normalize(glm::vec3(1, 1, 0))));
    }
    // The bob starts and ends at the position the node was placed at. Change that position and
    // these keys together, or the torus jumps.
    clip.AddPositionKey(0, {2.9f, 0.4f, -1.2f});
    clip.AddPositionKey(2, {2.9f, 0.9f, -1.2f});
    clip.AddPositionKey(4, {2.9f, 0.4f, -1.2f});
    spin.AddClip(clip);
    spin.playOnStart = "spin";

    ParticleSettings glow;
    glow.looping = true;
    glow.rate = 40;
    glow.lifetime = 1.2f;
    glow.speedMin = 0.3f;
    glow.speedMax = 0.8f;
    // Positive y makes the sparks drift upwards. They shrink and reach zero alpha at the end of
    // their life, so they fade out instead of vanishing.
    glow.gravity = {0, 0.4f, 0};
    glow.sizeStart = 0.3f;
    glow.sizeEnd = 0.05f;
    glow.colorStart = Hex(0xFFB74D);
    glow.colorEnd = Hex(0xFF5252, 0.0f);
    ParticleEmitter& emitter = place("Sparks", {-1.8f, 2.6f, 1.0f}).AddComponent<ParticleEmitter>(glow);
    emitter.playOnStart = true;
    // A soft round dot for the sparks and the marker.
    std::vector<std::uint8_t> dot;
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            // Distance from the centre of the 32 x 32 grid, which lies between pixels 15 and 16,
            // scaled to reach 1 at the middle of each edge. Corners exceed 1 and clamp to zero
            // alpha. Squaring softens the falloff: pixel (15, 15) has d of about 0.046, a of about
            // 0.954 and a stored value of 232.
            float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 15.5f;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            dot.push_back(static_cast<std::uint8_t>(a * a * 255.0f));
        }
    }
    _dot = _renderer.CreateTexture(32, 32, TextureFormat::Alpha8, dot.data());
    emitter.texture = _dot;
    WorldSprite& marker = place("Marker", {2.0f, 3.4f, 0.5f}).AddComponent<WorldSprite>();
    marker.texture = _dot;
    marker.color = Hex(0x3DDC84);
    marker.size = {1.2f, 1.2f};

    // 8 x 8 frame: a light 2-texel border round a dark centre, for the sliced panel.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            // Columns and rows 0, 1, 6 and 7 form the border, leaving a 4 x 4 centre. The width of
            // 2 must match the border given to the sliced quad in DrawOverlay.
            bool border = x < 2 || y < 2 || x >= 6 || y >= 6;
            std::uint8_t v = border ? 200 : 40;
            pixels.insert(pixels.end(), {v, v, static_cast<std::uint8_t>(v + 30), 255});
        }
    }
    _frame = _renderer.CreateTexture(8, 8, TextureFormat::Rgba8, pixels.data());
    // The callback captures this, so the object must stay at its address and the overlay must be
    // removed before it dies.
    _overlay = _system.AddOverlay([this](Renderer& r, glm::ivec2 size) { DrawOverlay(r, size); });
}

Showcase::~Showcase()
{
    // The overlay goes first because its callback uses this object and the frame texture freed
    // below.
    _system.RemoveOverlay(_overlay);
    for (MeshId id : _meshes)
    {
        _renderer.DestroyMesh(id);
    }
    _renderer.DestroyTexture(_frame);
    _renderer.DestroyTexture(_dot);
}

void Showcase::DrawOverlay(Renderer& r, glm::ivec2 size)
{
    // Counts overlay draws, not time, so the ring's animation follows the frame rate and repeats
    // identically for the same number of frames.
    ++_frameCount;
    float w = static_cast<float>(size.x);
    float margin = 24.0f;
    Quad2D panel;
    panel.rect = {margin, margin, w - 2 * margin, 220};
    panel.color = Hex(0x1E2A4A, 0.94f);
    panel.cornerRadius = 24;
    r.DrawQuad(panel);

    Quad2D bar = panel;
    bar.rect = {margin * 2, margin + 150, w - 4 * margin, 28};
    bar.cornerRadius = 14;
    bar.color = Hex(0x2B3A63);
    r.DrawQuad(bar);
    // The same rectangle is drawn again over the dark track, now green and filled to 65 percent.
    // Later quads cover earlier ones, so the track must come first.
    bar.color = Hex(0x3DDC84);
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.65f;
    r.DrawQuad(bar);

    // Three cells across the panel: radial fill, sliced frame, cut-out card.
    float gap = 16.0f;
    // The cells share what remains after a double margin on each side and two gaps. At a width of
    // 540 that is (540 - 96 - 32) / 3, about 137.3, so the cells start at about 48, 201.3 and
    // 354.7 and the last ends at 492.
    float cell = (w - 4 * margin - 2 * gap) / 3.0f;
    float left = margin * 2;
    Quad2D ring;
    ring.rect = {left + (cell - 100) * 0.5f, margin * 2, 100, 100};
    // Half the side of 100 turns the square into a circle.
    ring.cornerRadius = 50;
    ring.color = Hex(0xB57BFF);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    // Grows from 0.3 to just under 0.9 and drops back every 120 draws; draw 60 gives 0.6.
    ring.fillAmount = 0.3f + 0.6f * static_cast<float>(_frameCount % 120) / 120.0f;
    r.DrawQuad(ring);

    Quad2D framed;
    framed.rect = {left + cell + gap, margin * 2, cell, 100};
    framed.texture = _frame;
    framed.type = ImageType::Sliced;
    framed.border = {2, 2, 2, 2};
    framed.borderScale = 3;
    r.DrawQuad(framed);

    // A card with a round window cut into it.
    Quad2D hole;
    float cardX = left + 2 * (cell + gap);
    hole.rect = {cardX + cell * 0.5f - 25, margin * 2 + 25, 50, 50};
    hole.cornerRadius = 25;
    // The window is drawn before the card: it marks its round area with 1 in the stencil, and the
    // card is then drawn only where the stencil is not 1. In the opposite order the card would
    // have no hole.
    r.SetStencil(StencilState::Write(1, false));
    r.DrawQuad(hole);
    Quad2D card;
    card.rect = {cardX, margin * 2, cell, 100};
    card.cornerRadius = 16;
    card.color = Hex(0x4FC3F7);
    r.SetStencil(StencilState::TestNot(1));
    r.DrawQuad(card);
    // Stencil state stays set on the renderer between quads, so it is switched off here to keep
    // the card's test from affecting whatever is drawn next.
    r.SetStencil(StencilState::Off());
}
} // namespace engine
