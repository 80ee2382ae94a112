// Tweens of UI properties, played by the engine's TweenRunner (InvalidOperationError for an object outside an
// engine's scene). Each returns the handle for chaining settings:
//   TweenAnchoredPosition(panel, {0, 0}, 0.3f).SetEase(Ease::OutSine);
#pragma once

#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"

#include <glm/vec2.hpp>

namespace engine
{
class CanvasGroup;
class Graphic;
class UiImage;
class Label;
class RectTransform;

TweenHandle TweenAnchoredPosition(RectTransform& rect, glm::vec2 to, float duration);
TweenHandle TweenAnchoredPositionX(RectTransform& rect, float to, float duration);
TweenHandle TweenAnchoredPositionY(RectTransform& rect, float to, float duration);
TweenHandle TweenSizeDelta(RectTransform& rect, glm::vec2 to, float duration);
// Fades: the alpha of the graphic's colour, or of the whole group.
TweenHandle TweenAlpha(UiImage& image, float to, float duration);
TweenHandle TweenAlpha(Label& label, float to, float duration);
TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration);
TweenHandle TweenColor(Graphic& graphic, const Color& to, float duration);
// Springs the anchored position toward `strength` and back; ends where it began.
TweenHandle PunchAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
TweenHandle ShakeAnchoredPosition(RectTransform& rect, glm::vec2 strength, float duration, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
} // namespace engine
