/*
 * Starts tweens on a Node's position, scale and rotation by handing a getter and a setter to the
 * runner that TweenRunner::For finds for the node. To heads for an end value, while Punch and
 * Shake swing around the start value and come back to it. Nothing here keeps state; the returned
 * handle is where ease, delay and loops are set afterwards.
 */
#include "engine/tween/node_tweens.h"

#include "engine/core/node.h"
#include "engine/tween/tween_runner.h"

namespace engine
{
namespace
{
glm::vec3 GetLocalPosition(Node& n) { return n.LocalPosition(); }
void SetLocalPosition(Node& n, const glm::vec3& v) { n.SetLocalPosition(v); }
glm::vec3 GetLocalScale(Node& n) { return n.LocalScale(); }
void SetLocalScale(Node& n, const glm::vec3& v) { n.SetLocalScale(v); }
} // namespace

TweenHandle TweenLocalPosition(Node& node, const glm::vec3& to, float duration)
{
    return TweenRunner::For(node).To<glm::vec3>(node, GetLocalPosition, SetLocalPosition, to, duration);
}

TweenHandle TweenPosition(Node& node, const glm::vec3& to, float duration)
{
    // Both callbacks work in world space, so `to` is a world point and a moving parent does not
    // carry it along.
    return TweenRunner::For(node).To<glm::vec3>(
        node, [](Node& n) { return n.Position(); }, [](Node& n, const glm::vec3& v) { n.SetPosition(v); }, to,
        duration);
}

TweenHandle TweenLocalScale(Node& node, const glm::vec3& to, float duration)
{
    return TweenRunner::For(node).To<glm::vec3>(node, GetLocalScale, SetLocalScale, to, duration);
}

TweenHandle TweenLocalScale(Node& node, float uniform, float duration)
{
    // The one value fills all three components, so 1.3 becomes (1.3, 1.3, 1.3) and an uneven scale
    // ends even.
    return TweenLocalScale(node, glm::vec3(uniform), duration);
}

TweenHandle TweenLocalScaleAxis(Node& node, int axis, float to, float duration)
{
    // Checked before a tween exists, because the callbacks below capture the axis by value and
    // index a glm::vec3 with it on later frames.
    if (axis < 0 || axis > 2)
    {
        throw InvalidArgumentError("a scale axis is 0, 1 or 2");
    }
    return TweenRunner::For(node).To<float>(
        node, [axis](Node& n) { return n.LocalScale()[axis]; },
        [axis](Node& n, float v)
        {
            // The whole scale is read again on each write so that only one component changes: axis
            // 1 with v = 5 turns (1, 2, 3) into (1, 5, 3). Tweens on different axes can therefore
            // run together.
            glm::vec3 scale = n.LocalScale();
            scale[axis] = v;
            n.SetLocalScale(scale);
        },
        to, duration);
}

TweenHandle TweenLocalRotation(Node& node, const glm::quat& to, float duration)
{
    return TweenRunner::For(node).To<glm::quat>(
        node, [](Node& n) { return n.LocalRotation(); }, [](Node& n, const glm::quat& q) { n.SetLocalRotation(q); }, to,
        duration);
}

TweenHandle PunchLocalPosition(Node& node, const glm::vec3& strength, float duration, int vibrato, float elasticity)
{
    return TweenRunner::For(node).Punch<glm::vec3>(node, GetLocalPosition, SetLocalPosition, strength, duration,
                                                   vibrato, elasticity);
}

TweenHandle PunchLocalScale(Node& node, const glm::vec3& strength, float duration, int vibrato, float elasticity)
{
    return TweenRunner::For(node).Punch<glm::vec3>(node, GetLocalScale, SetLocalScale, strength, duration, vibrato,
                                                   elasticity);
}

TweenHandle ShakeLocalPosition(Node& node, const glm::vec3& strength, float duration, int vibrato, float randomness,
                               bool snapping, bool fadeOut)
{
    // snapping and fadeOut are neighbouring bools, so swapping them would still compile.
    return TweenRunner::For(node).Shake<glm::vec3>(node, GetLocalPosition, SetLocalPosition, strength, duration,
                                                   vibrato, randomness, snapping, fadeOut);
}

TweenHandle ShakeLocalScale(Node& node, const glm::vec3& strength, float duration, int vibrato, float randomness,
                            bool snapping, bool fadeOut)
{
    return TweenRunner::For(node).Shake<glm::vec3>(node, GetLocalScale, SetLocalScale, strength, duration, vibrato,
                                                   randomness, snapping, fadeOut);
}
} // namespace engine
