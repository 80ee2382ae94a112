/*
 * Each function hands the TweenRunner found through the tweened object a getter, a setter, a
 * target and a duration, and returns the handle the runner gives back. Nothing here steps the
 * animation or keeps state: the property is read and written through the small functions passed
 * in. Moves, punches and shakes of the anchored position share one getter and setter pair, and
 * image and label fades share one helper.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine
{
namespace
{
// Named functions rather than lambdas, because the move, the punch and the shake all pass the same
// pair. The setter writes both axes, so two of these running on one rectangle overwrite each
// other.
glm::vec2 GetAnchored(RectTransform& r) { return r.AnchoredPosition(); }
void SetAnchored(RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }

// Takes the base class so that images and labels fade through the same accessors. Only alpha is
// written.
TweenHandle FadeGraphic(Graphic& graphic, float to, float duration)
{
    return TweenRunner::For(graphic).To<float>(
        graphic, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); }, to, duration);
}
} // namespace

TweenHandle TweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float duration)
{
    return TweenRunner::For(rect).To<glm::vec2>(rect, GetAnchored, SetAnchored, to, duration);
}

TweenHandle TweenAnchoredPositionX(RectTransform& rect, float to, float duration)
{
    return TweenRunner::For(rect).To<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // Reads y afresh at each step, so an x tween and a y tween can run together on one
            // rectangle. With the position at (10, 20), a step to x = 50 writes (50, 20), and if y
            // has moved to 25 by then it writes (50, 25).
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        to, duration);
}

TweenHandle TweenAnchoredPositionY(RectTransform& rect, float to, float duration)
{
    return TweenRunner::For(rect).To<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        to, duration);
}

TweenHandle TweenSizeDelta(RectTransform& rect, glm::vec2 to, float duration)
{
    return TweenRunner::For(rect).To<glm::vec2>(
        rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); }, to, duration);
}

TweenHandle TweenAlpha(UiImage& image, float to, float duration) { return FadeGraphic(image, to, duration); }

TweenHandle TweenAlpha(Label& label, float to, float duration) { return FadeGraphic(label, to, duration); }

TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration)
{
    return TweenRunner::For(group).To<float>(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to, duration);
}

// Writes the whole colour at each step, alpha included, so a fade running on the same graphic
// competes with it.
TweenHandle TweenColor(Graphic& graphic, const Color& to, float duration)
{
    return TweenRunner::For(graphic).To<Color>(
        graphic, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, const Color& c) { g.SetColor(c); }, to,
        duration);
}

TweenHandle PunchAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration, int vibrato,
                                  float elasticity)
{
    // The strength is an offset from the current position, unlike the destination that the move
    // functions take.
    return TweenRunner::For(rect).Punch<glm::vec2>(rect, GetAnchored, SetAnchored, strength, duration, vibrato,
                                                   elasticity);
}

TweenHandle ShakeAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration, int vibrato,
                                  float randomness, bool snapping, bool fadeOut)
{
    return TweenRunner::For(rect).Shake<glm::vec2>(rect, GetAnchored, SetAnchored, strength, duration, vibrato,
                                                   randomness, snapping, fadeOut);
}
} // namespace engine
