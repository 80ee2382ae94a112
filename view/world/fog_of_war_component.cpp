/*
 * Builds the fog grid from the shared bits in GameState and clears vertices as areas are revealed.
 * Start waits for the state, then Begin builds the mesh, reveals what is known and subscribes to
 * deposit and travel events. Each reveal writes both the shared bits and the local colours, which
 * must stay in step, and UploadColors then passes the colours to the renderer. RevealedBounds is
 * worked out from the same colours when asked for after a change.
 */
#include "view/world/fog_of_war_component.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/mesh_renderer.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"

#include <cmath>
#include <glm/common.hpp>

namespace Dravik::View
{
namespace
{
const glm::vec4 kHidden{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kRevealed{0.0f, 0.0f, 0.0f, 0.0f};

// Rows outside the grid can be negative, where % gives a negative remainder: -3 % 2 is -1, and the
// added 2 brings it to 1.
bool IsOdd(int value) { return (value % 2 + 2) % 2 == 1; }
} // namespace

std::size_t FogOfWarComponent::VertexCount() const
{
    // A grid has one more vertex than cells each way: 40 by 80 cells make 41 * 81 = 3321 vertices.
    return static_cast<std::size_t>(_meshSize.x + 1) * static_cast<std::size_t>(_meshSize.y + 1);
}

void FogOfWarComponent::Start()
{
    _meshFilter = GetNode().GetComponent<engine::MeshRenderer>();
    // The callback may run after this component is gone, so it holds a handle and not a plain
    // pointer.
    Corvane::Services::ServiceLocator::Instance().WaitForService<State::GameState>(
        [handle = engine::Handle<FogOfWarComponent>(this)](State::GameState* state)
        {
            if (FogOfWarComponent* fog = handle.Get())
            {
                fog->Begin(state);
            }
        });
}

void FogOfWarComponent::Begin(State::GameState* state)
{
    _state = state;
    _events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
    if (GenerateMesh())
    {
        RevealStartAndDeposits();
    }
    else
    {
        // A tier's layer may start after the deposits of its tier were created (their reveals went to no one):
        // revealing every deposit again is idempotent for bits that already hold them.
        for (const auto& deposit : _state->Deposits)
        {
            RevealArea(deposit->Position, _radius);
        }
    }
    if (_events != nullptr && !_subscribed)
    {
        _events->Deposit.Created.Subscribe<&FogOfWarComponent::DepositCreated>(this);
        _events->Research.PlanetaryTravel.Subscribe<&FogOfWarComponent::PlanetaryTravel>(this);
        _subscribed = true;
    }
}

void FogOfWarComponent::OnDestroy()
{
    // Unsubscribes only while the same events object is still registered; the stored pointer may
    // otherwise be stale.
    if (_subscribed && _events != nullptr &&
        Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>() == _events)
    {
        _events->Deposit.Created.Unsubscribe<&FogOfWarComponent::DepositCreated>(this);
        _events->Research.PlanetaryTravel.Unsubscribe<&FogOfWarComponent::PlanetaryTravel>(this);
    }
    _subscribed = false;
    engine::Engine* engine = GetEngine();
    engine::Renderer* renderer = engine != nullptr ? engine->Get<engine::Renderer>() : nullptr;
    if (renderer != nullptr && _mesh != 0)
    {
        renderer->DestroyMesh(_mesh);
    }
    _mesh = 0;
}

void FogOfWarComponent::RevealStartAndDeposits()
{
    RevealArea({0.0f, 0.0f, 0.0f}, _radius);
    for (const auto& deposit : _state->Deposits)
    {
        RevealArea(deposit->Position, _radius);
    }
}

bool FogOfWarComponent::GenerateMesh()
{
    const std::size_t n = VertexCount();
    const int X = _meshSize.x;
    const int Y = _meshSize.y;
    bool created = false;
    // A bit's index depends on the row width, so bits of another size cannot be mapped to this
    // grid and are replaced by hidden ones.
    if (!_state->Fog || _state->Fog->size() != n)
    {
        _state->Fog = std::vector<bool>(n, false);
        created = true;
    }
    _colors.assign(n, kHidden);
    for (std::size_t i = 0; i < n; ++i)
    {
        _colors[i] = (*_state->Fog)[i] ? kRevealed : kHidden;
    }
    _vertices.resize(n);
    for (int r = 0; r <= Y; ++r)
    {
        for (int c = 0; c <= X; ++c)
        {
            // Odd rows sit half a cell to the left and rows are half a cell apart. With the
            // default sizes, column 20 of row 40 is at (0, 0) and column 20 of row 41 at x = -5, z
            // = 5.
            float x = (static_cast<float>(c) - static_cast<float>(X) * 0.5f - (IsOdd(r) ? 0.5f : 0.0f)) * _scale;
            float z = (static_cast<float>(r) - static_cast<float>(Y) * 0.5f) * _scale * 0.5f;
            _vertices[static_cast<std::size_t>(r * (X + 1) + c)] = {x, 0.0f, z};
        }
    }
    // Rows come in pairs: each even row's cells are fanned to the two rows above, and from the second pair on
    // also stitched to the odd row below. Entries the walk does not reach stay 0 (empty triangles).
    _triangles.assign(static_cast<std::size_t>(X) * static_cast<std::size_t>(Y) * 6, 0);
    std::size_t t = 0;
    // Writes one triangle, or nothing once the array is full. At 40 by 80 the walk fills 18,960 of
    // the 19,200 entries.
    auto put = [&](int a, int b, int c)
    {
        if (t + 3 <= _triangles.size())
        {
            _triangles[t++] = static_cast<std::uint32_t>(a);
            _triangles[t++] = static_cast<std::uint32_t>(b);
            _triangles[t++] = static_cast<std::uint32_t>(c);
        }
    };
    for (int r = 0; r < Y - 1; r += 2)
    {
        int b = r * (X + 1);
        for (int k = 0; k < X; ++k)
        {
            int a = b + k;
            put(a, a + X + 1, a + 2 * X + 2);
            put(a, a + 2 * X + 2, a + X + 2);
            // Row 0 has no row below it. With X = 40, a = 82 starts row 2; 42 lies in row 1 and
            // 124 in row 3, and the two triangles fill the diamond between 82 and its neighbour
            // 83.
            if (a > X)
            {
                put(a, a + X + 2, a - X);
                put(a - X, a + X + 2, a + 1);
            }
        }
    }

    engine::Engine* engine = GetEngine();
    engine::Renderer* renderer = engine != nullptr ? engine->Get<engine::Renderer>() : nullptr;
    if (renderer != nullptr)
    {
        engine::MeshData data;
        data.positions = _vertices;
        data.colors = _colors;
        data.indices = _triangles;
        data.normals.assign(n, glm::vec3(0.0f, 1.0f, 0.0f));
        data.uvs.assign(n, glm::vec2(0.0f));
        // A rebuild replaces the renderer's mesh, so the old one is released first and the new id
        // is handed to the mesh renderer below.
        if (_mesh != 0)
        {
            renderer->DestroyMesh(_mesh);
        }
        _mesh = renderer->CreateMesh(data, engine::MeshUsage::Dynamic);
    }
    if (_meshFilter != nullptr)
    {
        _meshFilter->SetMesh(_mesh);
    }
    _boundsDirty = true;
    return created;
}

glm::ivec2 FogOfWarComponent::GetCoords(const glm::vec3& position) const
{
    // Reverses the vertex formula of GenerateMesh. The row comes first because the column's
    // stagger depends on it: (0, 0, 5) gives row 41 and column 20.5, which rounds to 20.
    int row = static_cast<int>(std::rint(position.z / (_scale * 0.5f) + static_cast<float>(_meshSize.y) * 0.5f));
    float column = position.x / _scale + (IsOdd(row) ? 0.5f : 0.0f) + static_cast<float>(_meshSize.x) * 0.5f;
    return {static_cast<int>(std::rint(column)), row};
}

void FogOfWarComponent::UnmaskCoord(glm::ivec2 cell)
{
    // The column needs its own check, since an index alone would wrap: column 41 of row 0 would
    // land on column 0 of row 1.
    if (_state == nullptr || !_state->Fog || cell.x < 0 || cell.x > _meshSize.x || cell.y < 0 || cell.y > _meshSize.y)
    {
        return;
    }
    auto index = static_cast<std::size_t>(GetIndex(cell));
    // The bits are shared by every tier's layer: never write past what the active one holds.
    if (index >= _state->Fog->size() || index >= _colors.size())
    {
        return;
    }
    (*_state->Fog)[index] = true;
    _colors[index].a = 0.0f;
}

void FogOfWarComponent::RevealArea(const glm::vec3& position, float radius)
{
    int count = static_cast<int>(radius / _scale);
    glm::ivec2 centre = GetCoords(position) + _offset;
    // An even count has no middle cell, so the rhombus is moved one column up and one row down.
    if (count % 2 == 0)
    {
        centre += glm::ivec2(1, -1);
    }
    if (count >= 1)
    {
        // Each step along either side moves one row and half a cell to the right, which is one
        // column more from an even row and the same column from an odd one; q and p alternate
        // accordingly. For count 3 round (20, 40), the first run is (19, 40), (20, 41), (20, 42)
        // and the second (20, 39), (20, 40), (21, 41).
        int s = -count / 2;
        int q = IsOdd(centre.y) ? 0 : 1;
        for (int i = 0; i < count; ++i)
        {
            int g = s;
            int p = q;
            for (int j = 0; j < count; ++j)
            {
                UnmaskCoord({centre.x + g, centre.y - i + j});
                g += p;
                p = 1 - p;
            }
            s += q;
            q = 1 - q;
        }
    }
    // Sent once per area, not once per vertex.
    UploadColors();
}

bool FogOfWarComponent::RevealedBounds(glm::vec2& min, glm::vec2& max) const
{
    if (_boundsDirty)
    {
        _boundsDirty = false;
        _anyRevealed = false;
        for (std::size_t i = 0; i < _vertices.size() && i < _colors.size(); ++i)
        {
            if (_colors[i].a > 0.5f)
            {
                continue;
            }
            const glm::vec3 at = GetNode().TransformPoint(_vertices[i]);
            const glm::vec2 ground{at.x, at.z};
            // The first revealed vertex starts the rectangle, so the zero defaults never widen it.
            _revealedMin = _anyRevealed ? glm::min(_revealedMin, ground) : ground;
            _revealedMax = _anyRevealed ? glm::max(_revealedMax, ground) : ground;
            _anyRevealed = true;
        }
    }
    // When the result is false these are leftovers from before, so callers must test it first.
    min = _revealedMin;
    max = _revealedMax;
    return _anyRevealed;
}

void FogOfWarComponent::UploadColors()
{
    // Marked even without a renderer, because the bounds come from the local colours.
    _boundsDirty = true;
    engine::Engine* engine = GetEngine();
    engine::Renderer* renderer = engine != nullptr ? engine->Get<engine::Renderer>() : nullptr;
    if (renderer != nullptr && _mesh != 0)
    {
        renderer->UpdateMeshColors(_mesh, _colors);
    }
}

void FogOfWarComponent::DepositCreated(State::DepositState* deposit)
{
    // An inactive tier's layer does not own the shared bits.
    if (deposit == nullptr || _state == nullptr || !GetNode().IsActiveInHierarchy())
    {
        return;
    }
    RevealArea(deposit->Position, _radius);
}

void FogOfWarComponent::PlanetaryTravel()
{
    if (_state == nullptr || !GetNode().IsActiveInHierarchy())
    {
        return;
    }
    // With the old bits in place GenerateMesh would find a matching size and keep the previous
    // planet's revealed ground.
    _state->Fog.reset();
    GenerateMesh();
    RevealStartAndDeposits();
}
} // namespace Dravik::View
