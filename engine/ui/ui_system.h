// The engine's UI service: knows the canvases and event systems, runs the layout pass, raycasts, feeds the
// current event system from Input each frame, owns the glyph atlas labels lay out with, and draws every canvas
// through a Renderer's 2D quads (tree order, masks through the stencil, canvas group alpha). When the engine has
// a RenderSystem, the canvases are drawn as one of its 2D overlays, and its world texts through WorldTextDrawer
// unless another drawer is set. A node takes part with its first graphic,
// mask, canvas group, layout group and size fitter (one of each kind per node).
#pragma once

#include "engine/render/quad.h"
#include "engine/render/render_types.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/glyph_source.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{
class Canvas;
class Engine;
class EventSystem;
class Node;
class Renderer;

class UiSystem
{
public:
    // Runs after Input's update, before the Update pass.
    static constexpr int kHookOrder = -50;
    // Order of the canvases among the RenderSystem's 2D overlays.
    static constexpr int kOverlayOrder = 100;

    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The engine's UI service, made (with its frame hook) on first use.
    static UiSystem& For(Engine& engine);
    // nullptr when the engine has none yet.
    static UiSystem* Find(Engine* engine);

    // ---- Registry (called by the components) ----
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& eventSystem);
    void RemoveEventSystem(EventSystem& eventSystem);
    EventSystem* CurrentEventSystem() const;
    // Enabled root canvases that are active in the hierarchy, in tree order (current scene, then persistent).
    std::vector<Canvas*> RootCanvases() const;

    // ---- Layout ----
    // Content size fitters, then layout groups, top-down, and the dimension notifications of every rectangle.
    void UpdateLayout();
    // The same pass over one subtree (also for trees outside an engine).
    static void UpdateLayout(Node& root);

    // ---- Raycasts ----
    // Every raycast target under the screen point, topmost first; canvas groups that do not block raycasts and
    // masks that clip the point away hide what lies under them.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;

    // ---- Text ----
    // Glyphs come from this source from now on (a fixed-metric one until set); the atlas starts afresh.
    void SetGlyphSource(std::unique_ptr<GlyphSource> source);
    GlyphAtlas& Atlas();
    // The texture of an atlas page on the renderer being drawn with, created or updated from its dirty part.
    TextureId AtlasTexture(Renderer& renderer, int page);

    // ---- Drawing ----
    // Lays out, then submits the quads of every root canvas. Call between the renderer's BeginFrame and EndFrame.
    void Draw(Renderer& renderer);
    // The quads the last Draw submitted, in order (for tests on the null renderer).
    const std::vector<Quad2D>& LastQuads() const { return _lastQuads; }

private:
    struct PageTexture
    {
        TextureId id = 0;
        std::uint64_t version = 0;
    };

    class RootCanvasList;

    void CollectRootCanvases(std::vector<Canvas*>& out) const;
    void ProcessInput();
    void ReleaseTextures();
    // Registers the canvas overlay with the engine's RenderSystem when there is one it does not know yet.
    void AttachToRenderSystem();

    Engine& _engine;
    std::uint64_t _hook = 0;
    const void* _renderSystem = nullptr;
    std::vector<Canvas*> _canvases;
    std::vector<EventSystem*> _eventSystems;
    std::unique_ptr<GlyphSource> _glyphSource;
    std::unique_ptr<GlyphAtlas> _atlas;
    Renderer* _textureRenderer = nullptr;
    std::vector<PageTexture> _pageTextures;
    std::vector<Quad2D> _lastQuads;
    std::deque<std::vector<Quad2D>> _scratch;
    // Kept between frames so that finding the root canvases allocates nothing: their tree keys, and one list per
    // walk in progress (a deque, so a nested walk never moves an outer walk's list).
    mutable std::vector<std::pair<std::vector<std::size_t>, Canvas*>> _keyed;
    mutable std::deque<std::vector<Canvas*>> _rootLists;
    mutable std::size_t _rootDepth = 0;
};
} // namespace engine
