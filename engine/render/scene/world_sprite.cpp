/*
 * Each draw turns the node's current transform into a single billboard. Only position and the x
 * and y scale are used; the node's rotation is ignored.
 */
#include "engine/render/scene/world_sprite.h"

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine
{
void WorldSprite::Draw(Renderer& renderer, const PerspectiveCamera&)
{
    Billboard b;
    const Node& node = GetNode();
    glm::vec3 scale = node.LossyScale();
    b.position = node.Position();
    b.size = size * glm::vec2(scale.x, scale.y);
    b.color = color;
    b.uv = uv;
    // The span points at a local, so it is valid only during this call.
    renderer.DrawBillboards(std::span(&b, 1), texture, blend, node.Layer());
}
} // namespace engine
