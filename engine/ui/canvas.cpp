/*
 * Derives a scale from the screen and reference sizes, then the root rectangle and transform of
 * the canvas. ScaleFactor, CanvasSize and RootFrame all build on ScreenSize. Two caches keep
 * repeated calls cheap: the Input pointer lasts for one frame, the scale until the screen,
 * reference or match changes. Enabling and disabling the canvas add it to the UI system and remove
 * it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine
{
void Canvas::SetReferenceResolution(glm::vec2 reference)
{
    // Written as a negation so that NaN is refused too; ScaleFactor divides by both sides.
    if (!(reference.x > 0.0f && reference.y > 0.0f))
    {
        throw InvalidArgumentError("a canvas reference resolution needs a positive width and height");
    }
    _reference = reference;
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

glm::vec2 Canvas::ScreenSize() const
{
    if (_screenOverride)
    {
        return *_screenOverride;
    }
    // Looked up once a frame, not kept longer: the engine's Input service may be replaced between frames.
    Engine* engine = GetEngine();
    // Without an engine the frame is -1, which still differs from the stale mark -2, so the lookup
    // runs once and stores null.
    std::int64_t frame = engine ? engine->GetTime().FrameCount() : -1;
    if (frame != _inputFrame)
    {
        _input = engine ? engine->Get<Input>() : nullptr;
        _inputFrame = frame;
    }
    if (_input != nullptr)
    {
        return {static_cast<float>(_input->ScreenWidth()), static_cast<float>(_input->ScreenHeight())};
    }
    return _reference;
}

float Canvas::ScaleFactor() const
{
    glm::vec2 screen = ScreenSize();
    // An empty screen would send log2 to minus infinity; a scale of 1 keeps the division in
    // CanvasSize finite.
    if (!(screen.x > 0.0f && screen.y > 0.0f))
    {
        return 1.0f;
    }
    if (screen != _scaledFor || _reference != _scaledReference || _match != _scaledMatch)
    {
        // Blending in log space keeps a match of 0.5 symmetric between a screen twice as wide and one twice as
        // tall.
        float logWidth = std::log2(screen.x / _reference.x);
        float logHeight = std::log2(screen.y / _reference.y);
        // Reference 1080 x 1920 on a 2160 x 1920 screen gives logs 1 and 0: match 0 scales by 2,
        // match 1 by 1, and 0.5 by about 1.41.
        _scale = std::exp2(logWidth + (logHeight - logWidth) * _match);
        _scaledFor = screen;
        _scaledReference = _reference;
        _scaledMatch = _match;
    }
    return _scale;
}

glm::vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

RectTransform::Frame Canvas::RootFrame() const
{
    glm::vec2 size = CanvasSize();
    RectTransform::Frame frame;
    // Centred on the origin: a 1080 x 1920 canvas spans -540 to 540 and -960 to 960, hence the
    // shift by half the screen below.
    frame.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    frame.toScreen = ui_math::Translate(ScreenSize() * 0.5f) * ui_math::Scale(glm::vec2(ScaleFactor()));
    return frame;
}

bool Canvas::IsRootCanvas() const
{
    for (Node* node = GetNode().Parent(); node != nullptr; node = node->Parent())
    {
        for (Canvas* canvas : node->GetComponents<Canvas>())
        {
            if (canvas->IsEnabled())
            {
                return false;
            }
        }
    }
    return true;
}

void Canvas::ForceUpdateCanvases(Engine& engine) { UiSystem::For(engine).UpdateLayout(); }

void Canvas::Awake() { RequireRect(GetNode()).SetCanvas(this); }

void Canvas::OnEnable()
{
    _inputFrame = -2; // looked up again: the engine may have a new one
    if (Engine* engine = GetEngine())
    {
        UiSystem::For(*engine).AddCanvas(*this);
    }
}

void Canvas::OnDisable()
{
    if (UiSystem* system = UiSystem::Find(GetEngine()))
    {
        system->RemoveCanvas(*this);
    }
}
} // namespace engine
