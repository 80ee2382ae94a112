/*
 * Turns the node's local -z axis into the light's direction and copies the colour settings into a
 * plain value.
 */
#include "engine/render/scene/directional_light.h"

#include "engine/core/node.h"

namespace engine
{
Lighting DirectionalLight::ToLighting() const
{
    Lighting lighting;
    lighting.direction = GetNode().TransformDirection({0.0f, 0.0f, -1.0f});
    lighting.color = color;
    lighting.intensity = intensity;
    lighting.ambient = ambient;
    return lighting;
}
} // namespace engine
