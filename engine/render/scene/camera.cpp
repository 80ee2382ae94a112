/*
 * Builds a fresh camera value from the node's world transform on each call, so moving the node
 * never leaves it stale.
 */
#include "engine/render/scene/camera.h"

#include "engine/core/node.h"

namespace engine
{
PerspectiveCamera Camera::View() const
{
    PerspectiveCamera view;
    view.position = GetNode().Position();
    view.rotation = GetNode().Rotation();
    view.fieldOfView = fieldOfView;
    view.nearPlane = nearPlane;
    view.farPlane = farPlane;
    view.viewport = _viewport;
    view.cullingMask = cullingMask;
    return view;
}
} // namespace engine
