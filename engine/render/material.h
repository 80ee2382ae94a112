// How a mesh is shaded.
#pragma once

#include "engine/render/render_types.h"

#include <glm/vec4.hpp>

namespace engine
{
enum class MaterialKind
{
    Lit,              // vertex colour lit by the directional light and ambient; opaque
    UnlitTransparent, // vertex colour as is, alpha-blended, both faces, drawn after the opaque meshes
    Sprite,           // textured, alpha-blended, the mesh's xy plane turned to face the camera
};

struct Material
{
    MaterialKind kind = MaterialKind::Lit;
    glm::vec4 color{1.0f};   // multiplies the vertex colours
    bool flatShading = true; // Lit: one normal per face (the low-poly look) instead of the mesh normals
    TextureId texture = 0;   // Sprite: 0 is plain white
    BlendMode blend = BlendMode::Alpha;

    bool IsTransparent() const { return kind != MaterialKind::Lit; }
};
} // namespace engine
