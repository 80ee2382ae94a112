// The fog over unexplored ground: a staggered grid mesh whose vertex alpha is 1 where hidden and 0 where revealed,
// the revealed bits kept in GameState.Fog. One sits on each explorer tier's fog object; only the active one draws,
// reveals and writes the shared bits.
#pragma once

#include "engine/core/component.h"
#include "engine/render/render_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine
{
class MeshRenderer;
} // namespace engine
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::View
{
class FogOfWarComponent : public engine::Component
{
public:
    // Reveals the count × count rhombus of lattice cells around the point (count = radius ÷ cell size), then hands
    // the colours to the mesh again.
    void RevealArea(const glm::vec3& position, float radius);
    // (column, row) of the lattice vertex nearest to the point; halves go to the even neighbour.
    glm::ivec2 GetCoords(const glm::vec3& position) const;
    // Reveals one vertex; cells outside the grid (either coordinate) are skipped.
    void UnmaskCoord(glm::ivec2 cell);
    int GetIndex(glm::ivec2 cell) const { return cell.y * (_meshSize.x + 1) + cell.x; }
    // Builds the mesh from the saved bits; true when the bits were missing or of another size and were made anew.
    bool GenerateMesh();
    void DepositCreated(State::DepositState* deposit);
    // Planet travel: the new planet starts all hidden, with its start area and deposits revealed.
    void PlanetaryTravel();

    // Scene values.
    glm::ivec2 _offset{0, -2};
    glm::ivec2 _meshSize{40, 80};
    float _scale = 10.0f;
    float _radius = 10.0f;

    // The grid as built, for tests and the renderer.
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<glm::vec4>& Colors() const { return _colors; }
    const std::vector<std::uint32_t>& Triangles() const { return _triangles; }
    bool Ready() const { return _state != nullptr; }
    // The ground rectangle (x, z in world space) round every revealed vertex; false while nothing is revealed.
    bool RevealedBounds(glm::vec2& min, glm::vec2& max) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Begin(State::GameState* state);
    void RevealStartAndDeposits();
    void UploadColors();
    std::size_t VertexCount() const;

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _triangles;
    engine::MeshId _mesh = 0;
    engine::MeshRenderer* _meshFilter = nullptr;
    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    bool _subscribed = false;
    // Revealed bounds, recomputed after the colours change.
    mutable bool _boundsDirty = true;
    mutable bool _anyRevealed = false;
    mutable glm::vec2 _revealedMin{0.0f};
    mutable glm::vec2 _revealedMax{0.0f};
};

// A marker on the fog container; it does nothing.
class OffOnFogOfWar : public engine::Component
{
};
} // namespace Dravik::View
