// Tweens of a Node's transform, played by the runner of the node's engine (InvalidOperationError for a node that
// is in no scene of an engine). Each returns the handle for chaining settings:
//   TweenLocalScale(ring, 1.3f, 0.5f).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
#pragma once

#include "engine/tween/tween_handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class Node;

TweenHandle TweenLocalPosition(Node& node, const glm::vec3& to, float duration);
// World position (kept while the parent moves: the value is written each frame through SetPosition).
TweenHandle TweenPosition(Node& node, const glm::vec3& to, float duration);
TweenHandle TweenLocalScale(Node& node, const glm::vec3& to, float duration);
TweenHandle TweenLocalScale(Node& node, float uniform, float duration);
// One axis (0 = x, 1 = y, 2 = z; InvalidArgumentError otherwise); the other axes are left to others.
TweenHandle TweenLocalScaleAxis(Node& node, int axis, float to, float duration);
// Short-arc slerp.
TweenHandle TweenLocalRotation(Node& node, const glm::quat& to, float duration);

TweenHandle PunchLocalPosition(Node& node, const glm::vec3& strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
TweenHandle PunchLocalScale(Node& node, const glm::vec3& strength, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenHandle ShakeLocalPosition(Node& node, const glm::vec3& strength, float duration, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenHandle ShakeLocalScale(Node& node, const glm::vec3& strength, float duration, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
} // namespace engine
