// Draws the scenes each frame from the engine's AfterLateUpdate hook: the main camera's background, every active
// Renderable on a layer the camera sees (3D), then the 2D overlays in their order (the UI registers its canvas
// drawing there), then any screenshot asked for, then presents.
#pragma once

#include "engine/render/quality_settings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class DirectionalLight;
class Engine;
class Node;
class PerspectiveCamera;
class Renderable;
class Renderer;
class WorldText;

class RenderSystem
{
public:
    using OverlayId = std::uint64_t;
    using Overlay = std::function<void(Renderer& renderer, glm::ivec2 screenSize)>;
    using TextDrawer = std::function<void(Renderer& renderer, const WorldText& text, const PerspectiveCamera& camera)>;

    // Order of the render hook among the AfterLateUpdate hooks: late, so that other hooks settle first.
    static constexpr int HookOrder = 1000;

    // Registers itself as the engine's RenderSystem service and its frame hook; both go with it.
    RenderSystem(Engine& engine, Renderer& renderer, glm::ivec2 screenSize);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Renderer& GetRenderer() const { return _renderer; }
    glm::ivec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

    // Throws OutOfRangeError outside 0..2.
    void SetQuality(int level) { _quality = QualitySettings::ForLevel(level); }
    const QualitySettings& Quality() const { return _quality; }

    // 2D drawing after the 3D pass, lower order first, equal orders in the order added. Safe to add or remove
    // from inside an overlay (changes apply from the next frame; a removed overlay does not run again).
    OverlayId AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(OverlayId id);

    void SetWorldTextDrawer(TextDrawer drawer) { _textDrawer = std::move(drawer); }
    const TextDrawer& WorldTextDrawer() const { return _textDrawer; }

    // Called after the frame is drawn and read back (the window's swap).
    void SetPresent(std::function<void()> present) { _present = std::move(present); }
    // Writes a PNG of the next frame drawn.
    void RequestScreenshot(std::filesystem::path path) { _screenshots.push_back(std::move(path)); }

    // The camera the scenes are drawn through (marked main, else the first found), else nullptr.
    Camera* MainCamera();
    // Draws one frame now (the hook calls this).
    void Render();

private:
    struct OverlayEntry
    {
        OverlayId id;
        int order;
        Overlay draw;
        bool removed = false;
    };

    void Collect();
    void Walk(Node& node);

    Engine& _engine;
    Renderer& _renderer;
    glm::ivec2 _screenSize;
    QualitySettings _quality = QualitySettings::ForLevel(2);
    std::uint64_t _hook = 0;

    std::vector<OverlayEntry> _overlays;
    std::vector<OverlayEntry> _addedOverlays;
    bool _inOverlays = false;
    bool _rendering = false;
    OverlayId _nextOverlay = 1;

    TextDrawer _textDrawer;
    std::function<void()> _present;
    std::vector<std::filesystem::path> _screenshots;

    // Reused each frame: no allocation in steady frames.
    std::vector<Camera*> _cameras;
    std::vector<DirectionalLight*> _lights;
    std::vector<Renderable*> _renderables;
    Camera* _main = nullptr;
};
} // namespace engine
