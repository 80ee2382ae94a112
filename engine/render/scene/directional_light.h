// The scene's one directional light: it shines along its node's -z; its ambient fills the shadow side.
#pragma once

#include "engine/core/component.h"
#include "engine/render/lighting.h"

#include <glm/vec3.hpp>

namespace engine
{
class DirectionalLight : public Clonable<DirectionalLight>
{
public:
    glm::vec3 color = Lighting{}.color;
    float intensity = 1.0f;
    glm::vec3 ambient = Lighting{}.ambient;

    Lighting ToLighting() const;
};
} // namespace engine
