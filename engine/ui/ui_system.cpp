/*
 * Lays out, draws and hit-tests the registered canvases and passes touches on. For creates the
 * service and hooks it into the frame: ProcessInput runs before the update, lays out the trees and
 * calls the current event system, while Draw runs as a render overlay and lays them out again.
 * Layout, raycasts and drawing go over the same ordered list of root canvases, and the last two
 * compute frames from the root down. The glyph atlas is made on first use, and its pages become
 * textures through AtlasTexture.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/text/null/fixed_glyph_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/world_text_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <optional>

namespace engine
{
namespace
{
// The enabled UI parts of a node, from its RectTransform's cache (a node without one has none).
struct NodeUi
{
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

template <class T> T* Enabled(const Handle<T>& handle)
{
    T* component = handle.Get();
    return component != nullptr && component->IsEnabled() ? component : nullptr;
}

NodeUi LookAt(const Node& node)
{
    NodeUi ui;
    ui.rect = node.GetComponent<RectTransform>();
    if (ui.rect != nullptr)
    {
        const RectTransform::Parts& parts = ui.rect->GetParts();
        ui.graphic = Enabled(parts.graphic);
        ui.mask = Enabled(parts.mask);
        ui.rectMask = Enabled(parts.rectMask);
        ui.group = Enabled(parts.group);
        ui.layout = Enabled(parts.layout);
        ui.fitter = Enabled(parts.fitter);
    }
    return ui;
}

// Tree position of a node: its scene (current first), then the sibling index at each level from the root.
void TreeKey(Engine& engine, Node& node, std::vector<std::size_t>& key)
{
    key.clear();
    for (Node* n = &node; n != nullptr; n = n->Parent())
    {
        key.push_back(n->SiblingIndex());
    }
    Scene* scene = node.GetScene();
    // The scene entry goes in last and comes first after the reversal: a node at index 2 under a
    // root at index 0 in an ordinary scene pushes 2, 0, 0 and gets the key {0, 0, 2}. A parent's
    // key is a prefix of its child's, so it sorts before it.
    key.push_back(scene == &engine.Scenes().Persistent() ? 1 : 0);
    std::reverse(key.begin(), key.end());
}

// Children go before their parent, so a fitter that sizes itself by its content finds the fitters
// below it done.
void FitPass(Node& node, GlyphAtlas* atlas)
{
    if (!node.IsActiveInHierarchy())
    {
        return;
    }
    for (Node& child : node.Children())
    {
        FitPass(child, atlas);
    }
    if (ContentSizeFitter* fitter = LookAt(node).fitter)
    {
        fitter->Apply(atlas);
    }
}

// Parents go before children, the reverse of FitPass: a layout group sets out its children first,
// and a child then lays out its own within the rectangle it was given.
void GroupPass(Node& node)
{
    if (!node.IsActiveInHierarchy())
    {
        return;
    }
    NodeUi ui = LookAt(node);
    if (ui.rect != nullptr)
    {
        if (ui.layout != nullptr)
        {
            ui.layout->SetLayout();
        }
        ui.rect->NotifyIfDimensionsChanged();
    }
    // By index: a dimension listener may add children while the pass runs.
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        GroupPass(node.Child(i));
    }
}

// Fitting has to come first, so that the groups place children at their fitted sizes.
void LayoutTree(Node& root, GlyphAtlas* atlas)
{
    FitPass(root, atlas);
    GroupPass(root);
}

RectTransform::Frame FrameOf(const Node& node, const RectTransform* rect, const RectTransform::Frame& parent,
                             bool isRoot)
{
    // Only the node a walk starts from takes the canvas's frame; a canvas further down is placed
    // by its RectTransform like other nodes.
    if (isRoot)
    {
        if (const Canvas* canvas = node.GetComponent<Canvas>())
        {
            return canvas->RootFrame();
        }
    }
    return rect != nullptr ? rect->ComputeFrame(parent) : parent;
}

bool LocalPoint(const RectTransform::Frame& frame, glm::vec2 screen, glm::vec2& local)
{
    float det = glm::determinant(frame.toScreen);
    // Negating the comparison also turns away a NaN determinant. A node scaled to zero has no
    // inverse, so it can't be hit, and local is left unset.
    if (!(std::abs(det) > 1e-12f))
    {
        return false;
    }
    local = ui_math::Apply(glm::inverse(frame.toScreen), screen);
    return true;
}

bool Inside(const RectTransform::Frame& frame, glm::vec2 screen)
{
    glm::vec2 local;
    if (!LocalPoint(frame, screen, local))
    {
        return false;
    }
    const Rect& r = frame.rect;
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

struct RaycastWalk
{
    glm::vec2 point;
    int drawIndex = 0;
    std::vector<RaycastResult> hits;

    void Visit(Node& node, const RectTransform::Frame& parent, bool blocked, bool clipped, bool isRoot)
    {
        if (!node.IsActiveInHierarchy())
        {
            return;
        }
        NodeUi ui = LookAt(node);
        RectTransform::Frame frame = FrameOf(node, ui.rect, parent, isRoot);
        if (const CanvasGroup* group = ui.group)
        {
            blocked = group->IgnoreParentGroups() ? !group->BlocksRaycasts() : blocked || !group->BlocksRaycasts();
        }
        if (Graphic* graphic = ui.graphic)
        {
            // Counted for graphics that miss too, and on across the canvases of one walk, so a
            // higher index means later in the walk.
            int index = drawIndex++;
            if (!blocked && !clipped && graphic->RaycastTarget() && Inside(frame, point))
            {
                hits.push_back({Handle<Node>(&node), graphic, index, point});
            }
        }
        if (ui.mask != nullptr || ui.rectMask != nullptr)
        {
            // Set after the node's own graphic was tested, for the children. A mask is tested by
            // its rectangle, not by the shape it draws.
            clipped = clipped || !Inside(frame, point);
        }
        for (Node& child : node.Children())
        {
            Visit(child, frame, blocked, clipped, false);
        }
    }
};

struct DrawWalk
{
    Renderer& renderer;
    UiDrawContext& context;
    std::vector<Quad2D>& submitted;
    std::deque<std::vector<Quad2D>>& pool;
    StencilState stencil = StencilState::Off();
    std::optional<Rect> clip;

    void Submit(const Quad2D& quad, const StencilState& state)
    {
        // The renderer is told when the state changes, not per quad. This relies on stencil
        // mirroring what the renderer was last given, so Draw sets Off before the walk starts.
        if (!(state == stencil))
        {
            stencil = state;
            renderer.SetStencil(state);
        }
        renderer.DrawQuad(quad);
        submitted.push_back(quad);
    }

    static StencilState InsideMasks(int depth)
    {
        return depth == 0 ? StencilState::Off() : StencilState::Test(static_cast<std::uint8_t>(depth));
    }

    void Visit(Node& node, const RectTransform::Frame& parent, float alpha, int depth, bool isRoot, int level = 0)
    {
        if (!node.IsActiveInHierarchy())
        {
            return;
        }
        NodeUi ui = LookAt(node);
        RectTransform::Frame frame = FrameOf(node, ui.rect, parent, isRoot);
        if (const CanvasGroup* group = ui.group)
        {
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
        if (!(alpha > 0.0f))
        {
            return; // a faded-out group draws nothing, masks included
        }
        // One scratch list per tree depth, kept across frames (a deque: growing it keeps the parents' lists).
        if (pool.size() <= static_cast<std::size_t>(level))
        {
            pool.resize(static_cast<std::size_t>(level) + 1);
        }
        // Children use the lists of deeper levels, so this one still holds the node's quads when
        // its mask is undone after them.
        std::vector<Quad2D>& quads = pool[static_cast<std::size_t>(level)];
        quads.clear();
        Graphic* graphic = ui.graphic;
        if (graphic != nullptr)
        {
            graphic->Populate(context, frame, alpha, quads);
        }
        Mask* mask = ui.mask;
        int childDepth = depth;
        // The depth must fit the 8-bit stencil reference, so inside 255 nested masks a further one
        // is drawn as a plain graphic and masks nothing.
        if (mask != nullptr && depth < 255)
        {
            // A mask with no graphic uses its whole rectangle as the shape; a graphic that
            // produced no quads gets no such substitute.
            if (quads.empty() && graphic == nullptr)
            {
                Quad2D shape;
                shape.rect = frame.rect;
                shape.transform = frame.toScreen;
                quads.push_back(shape);
            }
            auto ref = static_cast<std::uint8_t>(depth);
            for (const Quad2D& quad : quads)
            {
                // The outermost mask increments from 0 and its children test against 1; a mask
                // inside it increments from 1 and its children test against 2.
                Submit(quad, StencilState::Increment(ref, mask->ShowMaskGraphic()));
            }
            childDepth = depth + 1;
        }
        else
        {
            StencilState state = InsideMasks(depth);
            if (graphic != nullptr && graphic->StencilOverride())
            {
                state = *graphic->StencilOverride();
            }
            for (const Quad2D& quad : quads)
            {
                // A fully transparent quad is still sent when it writes the stencil, since that
                // takes effect without any colour.
                if (quad.color.a > 0.0f || state.Writes())
                {
                    Submit(quad, state);
                }
            }
        }
        std::optional<Rect> savedClip = clip;
        if (ui.rectMask != nullptr)
        {
            // The box is upright, so a rotated mask clips to the bounds around it. A nested mask
            // can only narrow the clip: 0..100 inside 50..200 leaves 50..100.
            Rect bounds = ui_math::Bounds(frame.toScreen, frame.rect);
            clip = clip ? ui_math::Intersect(*clip, bounds) : bounds;
            renderer.SetClipRect(clip);
        }
        for (Node& child : node.Children())
        {
            Visit(child, frame, alpha, childDepth, false, level + 1);
        }
        // Restored before the mask is undone below: on a node with both kinds of mask the
        // increment was drawn under the outer clip, and the decrement must cover the same pixels.
        if (clip != savedClip)
        {
            clip = savedClip;
            renderer.SetClipRect(clip);
        }
        // Drawing the mask's quads again takes the stencil back to depth; without this, later
        // siblings would be tested against leftover values.
        if (childDepth != depth)
        {
            for (const Quad2D& quad : quads)
            {
                Submit(quad, StencilState::Decrement(static_cast<std::uint8_t>(childDepth)));
            }
        }
    }
};
} // namespace

GlyphAtlas* UiDrawContext::Atlas() const { return _system ? &_system->Atlas() : nullptr; }

TextureId UiDrawContext::AtlasTexture(int page) const
{
    return _system && _renderer ? _system->AtlasTexture(*_renderer, page) : 0;
}

UiSystem::UiSystem(Engine& engine) : _engine(engine) {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::For(Engine& engine)
{
    if (UiSystem* existing = engine.Get<UiSystem>())
    {
        return *existing;
    }
    UiSystem& system = engine.Emplace(std::make_unique<UiSystem>(engine));
    // The hook looks the service up each frame, so it stays harmless if the service goes first.
    system._hook = engine.AddFrameHook(
        FramePhase::BeforeUpdate,
        [](Engine& e)
        {
            if (UiSystem* ui = e.Get<UiSystem>())
            {
                ui->ProcessInput();
            }
        },
        kHookOrder);
    // The render system may not exist yet, so ProcessInput tries again each frame.
    system.AttachToRenderSystem();
    return system;
}

void UiSystem::AttachToRenderSystem()
{
    RenderSystem* render = _engine.Get<RenderSystem>();
    if (render == nullptr || render == _renderSystem)
    {
        return;
    }
    // Remembering the render system keeps later calls from adding the overlay to it a second time.
    _renderSystem = render;
    // Looked up at each draw, so the overlay stays harmless if this service goes before the render system.
    render->AddOverlay(
        [&engine = _engine](Renderer& renderer, glm::ivec2)
        {
            if (UiSystem* ui = engine.Get<UiSystem>())
            {
                ui->Draw(renderer);
            }
        },
        kOverlayOrder);
    if (!render->WorldTextDrawer())
    {
        render->SetWorldTextDrawer(
            [&engine = _engine](Renderer& renderer, const WorldText& text, const PerspectiveCamera& camera)
            {
                if (UiSystem* ui = engine.Get<UiSystem>())
                {
                    WorldTextDrawer::Draw(*ui, renderer, text, camera);
                }
            });
    }
}

UiSystem* UiSystem::Find(Engine* engine) { return engine ? engine->Get<UiSystem>() : nullptr; }

void UiSystem::AddCanvas(Canvas& canvas)
{
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
    {
        _canvases.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

void UiSystem::AddEventSystem(EventSystem& eventSystem)
{
    // Adding one again moves it to the back, which makes it the current one. When it is removed,
    // the one before it takes over.
    std::erase(_eventSystems, &eventSystem);
    _eventSystems.push_back(&eventSystem);
}

void UiSystem::RemoveEventSystem(EventSystem& eventSystem) { std::erase(_eventSystems, &eventSystem); }

EventSystem* UiSystem::CurrentEventSystem() const { return _eventSystems.empty() ? nullptr : _eventSystems.back(); }

// A list of the root canvases for one walk, borrowed from the system's kept lists: a walk in steady play
// allocates nothing, and a walk started inside another gets a list of its own.
class UiSystem::RootCanvasList
{
public:
    explicit RootCanvasList(const UiSystem& system) : _system(system)
    {
        if (_system._rootLists.size() <= _system._rootDepth)
        {
            _system._rootLists.emplace_back();
        }
        // _rootDepth counts the lists in use. A walk inside another takes the next slot and the
        // destructor hands it back, so lists must end in the reverse of the order they began.
        _list = &_system._rootLists[_system._rootDepth++];
        _system.CollectRootCanvases(*_list);
    }
    ~RootCanvasList() { --_system._rootDepth; }
    RootCanvasList(const RootCanvasList&) = delete;
    RootCanvasList& operator=(const RootCanvasList&) = delete;

    std::vector<Canvas*>::const_iterator begin() const { return _list->begin(); }
    std::vector<Canvas*>::const_iterator end() const { return _list->end(); }

private:
    const UiSystem& _system;
    std::vector<Canvas*>* _list = nullptr;
};

std::vector<Canvas*> UiSystem::RootCanvases() const
{
    std::vector<Canvas*> ordered;
    CollectRootCanvases(ordered);
    return ordered;
}

void UiSystem::CollectRootCanvases(std::vector<Canvas*>& out) const
{
    // _keyed keeps its entries between calls so that the key vectors keep their memory. count
    // marks those filled this time; the rest are stale and stay out of the sort.
    std::size_t count = 0;
    for (Canvas* canvas : _canvases)
    {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() && canvas->GetNode().GetScene() != nullptr)
        {
            if (_keyed.size() <= count)
            {
                _keyed.emplace_back();
            }
            auto& [key, keyed] = _keyed[count++];
            TreeKey(_engine, canvas->GetNode(), key);
            keyed = canvas;
        }
    }
    const auto end = _keyed.begin() + static_cast<std::ptrdiff_t>(count);
    // Keys compare element by element, scene first, so a canvas earlier in the tree is drawn
    // before, and so beneath, a later one.
    std::sort(_keyed.begin(), end, [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (auto entry = _keyed.begin(); entry != end; ++entry)
    {
        out.push_back(entry->second);
    }
}

void UiSystem::UpdateLayout()
{
    for (Canvas* canvas : RootCanvasList(*this))
    {
        LayoutTree(canvas->GetNode(), &Atlas());
    }
}

void UiSystem::UpdateLayout(Node& root)
{
    Engine* engine = root.GetEngine();
    UiSystem* system = Find(engine);
    LayoutTree(root, system ? &system->Atlas() : nullptr);
}

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screenPoint) const
{
    RaycastWalk walk{screenPoint, 0, {}};
    for (Canvas* canvas : RootCanvasList(*this))
    {
        walk.Visit(canvas->GetNode(), RectTransform::Frame{}, false, false, true);
    }
    // Hits were gathered in draw order; reversed, the topmost comes first.
    std::reverse(walk.hits.begin(), walk.hits.end());
    return walk.hits;
}

void UiSystem::SetGlyphSource(std::unique_ptr<GlyphSource> source)
{
    // The order matters: the page textures belong to the old atlas, and that atlas was built on
    // the old source, so it has to go before the source does. A null source brings back the fixed
    // one at the next Atlas call.
    ReleaseTextures();
    _atlas.reset();
    _glyphSource = std::move(source);
}

GlyphAtlas& UiSystem::Atlas()
{
    if (!_atlas)
    {
        if (!_glyphSource)
        {
            _glyphSource = std::make_unique<FixedGlyphSource>();
        }
        _atlas = std::make_unique<GlyphAtlas>(*_glyphSource);
    }
    return *_atlas;
}

TextureId UiSystem::AtlasTexture(Renderer& renderer, int page)
{
    GlyphAtlas& atlas = Atlas();
    if (page < 0 || static_cast<std::size_t>(page) >= atlas.PageCount())
    {
        return 0;
    }
    // Texture ids belong to the renderer that made them, so a different renderer starts with none.
    if (_textureRenderer != &renderer)
    {
        ReleaseTextures();
        _textureRenderer = &renderer;
    }
    auto index = static_cast<std::size_t>(page);
    if (_pageTextures.size() <= index)
    {
        _pageTextures.resize(index + 1);
    }
    PageTexture& texture = _pageTextures[index];
    const AtlasPage& source = atlas.Page(index);
    if (texture.id == 0)
    {
        texture.id = renderer.CreateTexture(source.width, source.height, TextureFormat::Alpha8, source.pixels.data());
        texture.version = source.version;
        atlas.ClearDirty(index);
    }
    else if (texture.version != source.version)
    {
        const auto& dirty = source.dirty;
        if (dirty.width > 0 && dirty.height > 0)
        {
            // UpdateTexture takes no row stride, so the dirty rows are packed tightly first. On a
            // page 256 wide with dirty.x = 10 and dirty.y = 3, the first row starts at 3 * 256 +
            // 10 = 778.
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(dirty.width) * dirty.height);
            for (int y = 0; y < dirty.height; ++y)
            {
                const std::uint8_t* from =
                    source.pixels.data() + static_cast<std::size_t>(dirty.y + y) * source.width + dirty.x;
                std::copy(from, from + dirty.width, rows.begin() + static_cast<std::ptrdiff_t>(y) * dirty.width);
            }
            renderer.UpdateTexture(texture.id, dirty.x, dirty.y, dirty.width, dirty.height, rows.data());
        }
        texture.version = source.version;
        atlas.ClearDirty(index);
    }
    return texture.id;
}

void UiSystem::ReleaseTextures()
{
    // Forgotten, not destroyed: the renderer they were made on may be gone by now, and a renderer frees its
    // textures when it goes.
    _pageTextures.clear();
    _textureRenderer = nullptr;
}

void UiSystem::Draw(Renderer& renderer)
{
    // Run again although ProcessInput did so, as the update in between may have moved or resized
    // things.
    UpdateLayout();
    _lastQuads.clear();
    UiDrawContext context(this, &renderer, 1.0f);
    DrawWalk walk{renderer, context, _lastQuads, _scratch, StencilState::Off(), std::nullopt};
    // Both calls match the state the walk starts from, which it then tracks by itself.
    renderer.SetClipRect(std::nullopt);
    renderer.SetStencil(StencilState::Off());
    for (Canvas* canvas : RootCanvasList(*this))
    {
        context.SetPixelScale(canvas->ScaleFactor());
        walk.Visit(canvas->GetNode(), RectTransform::Frame{}, 1.0f, 0, true);
    }
    // The last quad may have left a mask state set. The clip needs no reset, as Visit puts it back
    // on its way out.
    if (!(walk.stencil == StencilState::Off()))
    {
        renderer.SetStencil(StencilState::Off());
    }
}

void UiSystem::ProcessInput()
{
    AttachToRenderSystem();
    // Laid out before the event system runs, so that it finds current rectangles.
    UpdateLayout();
    EventSystem* eventSystem = CurrentEventSystem();
    if (eventSystem == nullptr)
    {
        return;
    }
    if (const Input* input = _engine.Get<Input>())
    {
        eventSystem->Process(input->Touches());
    }
    else
    {
        eventSystem->Process({});
    }
}
} // namespace engine
