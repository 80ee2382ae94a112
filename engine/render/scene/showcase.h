// The render test scene: a lit low-poly world with every procedural shape, particles, an animation, a sprite and a
// 2D overlay with every kind of quad. The program shows it until the game scene exists; tests draw it offscreen.
// Owns its meshes, textures and overlay, and gives them back when it goes (before the renderer and system).
#pragma once

#include "engine/render/render_types.h"
#include "engine/render/scene/render_system.h"

#include <vector>

namespace engine
{
class Node;
class Renderer;
class Scene;

class Showcase
{
public:
    Showcase(Scene& scene, Renderer& renderer, RenderSystem& system);
    ~Showcase();
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    Node& Root() const { return *_root; }
    // Where the planet's centre is, for pixel checks.
    static constexpr float PlanetY = 1.0f;

private:
    void DrawOverlay(Renderer& renderer, glm::ivec2 size);

    Renderer& _renderer;
    RenderSystem& _system;
    Node* _root = nullptr;
    std::vector<MeshId> _meshes;
    TextureId _frame = 0;
    TextureId _dot = 0;
    RenderSystem::OverlayId _overlay = 0;
    int _frameCount = 0;
};
} // namespace engine
