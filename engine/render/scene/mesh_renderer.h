// Draws a mesh with a material and a colour at its node, on its node's layer.
#pragma once

#include "engine/render/material.h"
#include "engine/render/scene/renderable.h"

#include <glm/vec4.hpp>

namespace engine
{
class MeshRenderer : public Clonable<MeshRenderer, Renderable>
{
public:
    MeshRenderer() = default;
    // The mesh belongs to whoever created it in the renderer; several renderers may share it.
    MeshRenderer(MeshId mesh, const Material& material) : _mesh(mesh), _material(material) {}

    MeshId Mesh() const { return _mesh; }
    void SetMesh(MeshId mesh) { _mesh = mesh; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& material) { _material = material; }
    // Multiplies the material colour (tints, fades).
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    void Draw(Renderer& renderer, const PerspectiveCamera& camera) override;

private:
    MeshId _mesh = 0;
    Material _material;
    glm::vec4 _color{1.0f};
};
} // namespace engine
