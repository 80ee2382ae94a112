/*
 * Submits the mesh with a tinted copy of its material, leaving the stored one untouched; mesh id 0
 * draws nothing.
 */
#include "engine/render/scene/mesh_renderer.h"

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine
{
void MeshRenderer::Draw(Renderer& renderer, const PerspectiveCamera&)
{
    if (_mesh == 0)
    {
        return;
    }
    Material material = _material;
    material.color *= _color;
    renderer.DrawMesh(_mesh, material, GetNode().WorldMatrix(), GetNode().Layer());
}
} // namespace engine
