/*
 * Draws the active scenes once per frame from an engine hook. Render collects cameras, lights and
 * renderables, draws them through the main camera, then runs the overlays, ends the frame, saves
 * requested screenshots and presents. The _rendering flag keeps those lists fixed while they are
 * walked, and _inOverlays defers changes to the overlay list until its loop is over.
 */
#include "engine/render/scene/render_system.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/renderable.h"

#include <algorithm>

namespace engine
{
RenderSystem::RenderSystem(Engine& engine, Renderer& renderer, glm::ivec2 screenSize)
    : _engine(engine), _renderer(renderer), _screenSize(screenSize)
{
    _engine.Set<RenderSystem>(this);
    _hook = _engine.AddFrameHook(
        FramePhase::AfterLateUpdate, [this](Engine&) { Render(); }, HookOrder);
}

RenderSystem::~RenderSystem()
{
    // The hook captures this, so it must be gone before the object is.
    _engine.RemoveFrameHook(_hook);
    // Another render system may have registered itself since; its entry is left alone.
    if (_engine.Get<RenderSystem>() == this)
    {
        _engine.Set<RenderSystem>(nullptr);
    }
}

RenderSystem::OverlayId RenderSystem::AddOverlay(Overlay overlay, int order)
{
    OverlayEntry entry{_nextOverlay++, order, std::move(overlay)};
    OverlayId id = entry.id;
    // Inserting now could reallocate the list Render is looping over, so the entry waits and first
    // draws in the next frame.
    if (_inOverlays)
    {
        _addedOverlays.push_back(std::move(entry));
        return id;
    }
    // upper_bound places equal orders after existing ones: adding order 10 to 0, 10, 20 puts it
    // between 10 and 20.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    _overlays.insert(at, std::move(entry));
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id)
{
    for (auto* list : {&_overlays, &_addedOverlays})
    {
        for (OverlayEntry& entry : *list)
        {
            if (entry.id == id)
            {
                // During the overlay loop entries are only marked, so an overlay can remove itself
                // while its callable is running. One removed before its turn is not drawn.
                entry.removed = true;
            }
        }
    }
    if (!_inOverlays)
    {
        std::erase_if(_overlays, [](const OverlayEntry& e) { return e.removed; });
    }
}

void RenderSystem::Walk(Node& node)
{
    // An inactive node hides its whole subtree, since the children are not visited.
    if (!node.IsActiveInHierarchy())
    {
        return;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    {
        Component& component = node.ComponentAt(i);
        if (!component.IsActiveAndEnabled())
        {
            continue;
        }
        if (auto* renderable = dynamic_cast<Renderable*>(&component))
        {
            _renderables.push_back(renderable);
        }
        else if (auto* camera = dynamic_cast<Camera*>(&component))
        {
            _cameras.push_back(camera);
        }
        else if (auto* light = dynamic_cast<DirectionalLight*>(&component))
        {
            _lights.push_back(light);
        }
    }
    for (Node& child : node.Children())
    {
        Walk(child);
    }
}

void RenderSystem::Collect()
{
    _cameras.clear();
    _lights.clear();
    _renderables.clear();
    // The current scene comes first, so its cameras and lights win over persistent ones when the
    // first match is taken.
    for (Scene* scene : {&_engine.Scenes().Current(), &_engine.Scenes().Persistent()})
    {
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
        {
            Walk(scene->Root(i));
        }
    }
    auto main = std::find_if(_cameras.begin(), _cameras.end(), [](const Camera* c) { return c->isMain; });
    // The first camera marked main wins, then the first camera found, then null.
    _main = main != _cameras.end() ? *main : (_cameras.empty() ? nullptr : _cameras.front());
}

Camera* RenderSystem::MainCamera()
{
    // Inside a frame the lists are being walked: answer what this frame draws through.
    if (!_rendering)
    {
        Collect();
    }
    return _main;
}

void RenderSystem::Render()
{
    if (_rendering)
    {
        Log::Error("render system: Render called while a frame is being drawn");
        return;
    }
    _rendering = true;
    // Pointers gathered here are used until the end of the draw loop, so collected components must
    // outlive it.
    Collect();
    glm::vec4 clear = _main != nullptr ? _main->clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    _renderer.BeginFrame(_screenSize.x, _screenSize.y, clear);
    // Without a camera the scene is skipped, but overlays still draw over a black clear.
    if (_main != nullptr)
    {
        if (_main->background)
        {
            _renderer.DrawBackground(_main->background->top, _main->background->bottom);
        }
        // Must precede View, which copies the viewport into the camera used below.
        _main->SetViewport(_screenSize);
        PerspectiveCamera view = _main->View();
        _renderer.SetCamera(view);
        _renderer.SetLighting(_lights.empty() ? Lighting{} : _lights.front()->ToLighting());
        for (Renderable* renderable : _renderables)
        {
            // Spares hidden renderables the work of preparing a draw.
            if (view.Sees(renderable->GetNode().Layer()))
            {
                renderable->Draw(_renderer, view);
            }
        }
    }

    _inOverlays = true;
    for (OverlayEntry& entry : _overlays)
    {
        if (!entry.removed)
        {
            entry.draw(_renderer, _screenSize);
        }
    }
    // Reset before the merge below, when the loop no longer holds references into the list.
    _inOverlays = false;
    std::erase_if(_overlays, [](const OverlayEntry& e) { return e.removed; });
    for (OverlayEntry& entry : _addedOverlays)
    {
        // An overlay added and removed within the same pass never enters the list.
        if (!entry.removed)
        {
            auto at = std::upper_bound(_overlays.begin(), _overlays.end(), entry.order,
                                       [](int o, const OverlayEntry& e) { return o < e.order; });
            _overlays.insert(at, std::move(entry));
        }
    }
    _addedOverlays.clear();

    _renderer.EndFrame();
    if (!_screenshots.empty())
    {
        // Read after EndFrame has flushed everything and before presenting; one image serves all
        // requested paths.
        Image image = _renderer.ReadPixels();
        for (const std::filesystem::path& path : _screenshots)
        {
            if (image.Empty())
            {
                Log::Error("screenshot: this renderer has no pixels for " + path.string());
            }
            else if (image.WritePng(path))
            {
                Log::Info("screenshot written to " + path.string());
            }
        }
        _screenshots.clear();
    }
    // Cleared before presenting, so MainCamera called from the callback collects afresh.
    _rendering = false;
    if (_present)
    {
        _present();
    }
}
} // namespace engine
