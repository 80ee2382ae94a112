// Fog reveals on the staggered lattice, the saved bits and the tier layers.
#include "view/world/fog_of_war_component.h"
#include "world_fixture.h"

#include <set>
#include <utility>

namespace
{
using Dravik::View::FogOfWarComponent;
using Cell = std::pair<int, int>; // column, row

// Boots a scene with a single fog layer over the fixture's state and checks which lattice cells
// are open after the start, reveals, deposit events, travel and a reload, and how the triangles
// are laid out. The saved bits in state.Fog are the shared record: MakeFog builds a layer on them,
// and Revealed turns the set bits back into (column, row) pairs that a test compares as a set. The
// state is registered before MakeFog, since the layer fills or adopts the bits as it starts.
class FogTest : public world_test::WorldFixture
{
protected:
    // The fields are written inside the boot callback, ahead of the first Step, so the layer
    // starts with this size and radius. The returned reference points into the scene and must not
    // be used after the scene is cleared.
    FogOfWarComponent& MakeFog(glm::ivec2 size, float scale, float radius, glm::ivec2 offset = {0, 0})
    {
        FogOfWarComponent* made = nullptr;
        driver.Boot(
            [&](engine::Scene& scene)
            {
                made = &scene.CreateNode("Fog").AddComponent<FogOfWarComponent>();
                made->_meshSize = size;
                made->_scale = scale;
                made->_radius = radius;
                made->_offset = offset;
            });
        driver.Step();
        return *made;
    }
    std::set<Cell> Revealed(const FogOfWarComponent& fog) const
    {
        std::set<Cell> cells;
        // A width of 10 cells has 11 vertices per row, so bit 74 of a 10 x 12 layer is column 74 %
        // 11 = 8 in row 74 / 11 = 6.
        int columns = fog._meshSize.x + 1;
        for (std::size_t i = 0; i < state.Fog->size(); ++i)
        {
            if ((*state.Fog)[i])
            {
                cells.insert({static_cast<int>(i) % columns, static_cast<int>(i) / columns});
                EXPECT_EQ(fog.Colors()[i].a, 0.0f) << "bit and colour disagree at " << i;
            }
        }
        return cells;
    }
};

TEST_F(FogTest, RevealShapesAroundTheCentreAndAtTheEdges)
{
    RegisterState();
    FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 0.0f); // radius 0: nothing revealed at start
    ASSERT_TRUE(fog.Ready());
    ASSERT_TRUE(Revealed(fog).empty());
    struct Case
    {
        const char* name;
        glm::vec3 at;
        float radius;
        // In row 7 the half-column shift puts columns 5 and 6 at x = -1 and 1, evenly about the
        // centre. At the right edge the count 3 shape would need column 11 of row 6, but index 6 *
        // 11 + 11 = 77 is column 0 of row 7, so that cell has to drop out.
        std::set<Cell> expected;
    };
    // The centre vertex (5, 6) of an 11 x 13 lattice sits at the origin on an even row; rows are 1 unit apart,
    // columns 2, odd rows shifted half a column left.
    const Case cases[] = {
        {"count 1: the centre alone", {0, 0, 0}, 2.0f, {{5, 6}}},
        {"below one cell: nothing", {0, 0, 0}, 1.9f, {}},
        {"count 2: centre moves right and down", {0, 0, 0}, 4.0f, {{5, 5}, {5, 6}, {5, 4}, {6, 5}}},
        {"count 3 on an even row",
         {0, 0, 0},
         6.0f,
         {{4, 6}, {5, 7}, {5, 8}, {5, 5}, {5, 6}, {6, 7}, {5, 4}, {6, 5}, {6, 6}}},
        {"right edge: no wrap into the next row",
         {10, 0, 0},
         6.0f,
         {{9, 6}, {10, 7}, {10, 8}, {10, 5}, {10, 6}, {10, 4}}},
        {"bottom edge: rows below 0 skipped", {0, 0, -6}, 6.0f, {{4, 0}, {5, 1}, {5, 2}, {5, 0}, {6, 1}, {6, 0}}},
        {"far outside: nothing, no error", {500, 0, 500}, 6.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts covered. The vector keeps its size, because bits of another size make
        // the layer start over, and GenerateMesh then rebuilds the layer from the cleared bits.
        state.Fog = std::vector<bool>(state.Fog->size(), false);
        fog.GenerateMesh();
        fog.RevealArea(c.at, c.radius);
        EXPECT_EQ(Revealed(fog), c.expected);
    }
}

TEST_F(FogTest, OffsetShiftsEveryRevealCentre)
{
    RegisterState();
    FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 2.0f, {0, -2});
    EXPECT_EQ(Revealed(fog), (std::set<Cell>{{5, 4}})) << "the start reveal is shifted by the offset";
}

TEST_F(FogTest, NewGameRevealsStartAndDepositsButSavedFogIsShownAsSaved)
{
    AddDeposit({6, 0, 0});
    RegisterState();
    {
        FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 2.0f);
        // The deposit at x = 6 lies three columns of 2 units right of the centre: 5 + 3 = 8.
        EXPECT_EQ(Revealed(fog), (std::set<Cell>{{5, 6}, {8, 6}}));
    }
    driver.GetScene().Clear();

    // A loaded game of the same size keeps its bits, whatever they are.
    std::vector<bool> saved(143, false);
    // No reveal here reaches cell 0, so an open cell 0 can only come from the save. The other two
    // bits are the start cell (5, 6) and the deposit's cell (8, 6).
    saved[0] = true;
    saved[6 * 11 + 5] = true;
    saved[6 * 11 + 8] = true;
    state.Fog = saved;
    FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 2.0f);
    EXPECT_EQ(*state.Fog, saved);
    EXPECT_EQ(fog.Colors()[0].a, 0.0f);
    EXPECT_EQ(fog.Colors()[1].a, 1.0f);
}

TEST_F(FogTest, BitsOfAnotherSizeStartOverAndCreatedDepositsReveal)
{
    // Seven bits do not fit 11 x 13 = 143 vertices. Had they been carried over, columns 0 to 6 of
    // row 0 would be open and the exact comparison below would fail.
    state.Fog = std::vector<bool>(7, true);
    RegisterState();
    FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 2.0f);
    EXPECT_EQ(state.Fog->size(), 143u);
    Dravik::State::DepositState& deposit = AddDeposit({-6, 0, 0});
    Events().Deposit.OnCreated(&deposit);
    EXPECT_EQ(Revealed(fog), (std::set<Cell>{{5, 6}, {2, 6}}));

    fog.GetNode().SetActive(false);
    Dravik::State::DepositState& later = AddDeposit({6, 0, 0});
    Events().Deposit.OnCreated(&later);
    EXPECT_EQ(Revealed(fog).count({8, 6}), 0u) << "an inactive tier's layer wrote the shared bits";
}

TEST_F(FogTest, PlanetTravelStartsTheFogOver)
{
    AddDeposit({6, 0, 0});
    RegisterState();
    FogOfWarComponent& fog = MakeFog({10, 12}, 2.0f, 2.0f);
    // Opens (5, 10), which together with the first deposit's (8, 6) gives the travel something to
    // cover again.
    fog.RevealArea({0, 0, 4}, 2.0f);
    // The new planet's deposits go into the state before the event, because the restarted fog
    // reveals around the ones it finds there.
    state.Deposits.clear();
    AddDeposit({0, 0, -4});
    Events().Research.OnPlanetaryTravel();
    EXPECT_EQ(Revealed(fog), (std::set<Cell>{{5, 6}, {5, 2}}));
}

TEST_F(FogTest, TrianglesStitchThePairedRowsWithinTheGrid)
{
    RegisterState();
    FogOfWarComponent& fog = MakeFog({4, 4}, 1.0f, 0.0f);
    const auto& tris = fog.Triangles();
    // Room for two triangles in each of the 16 cells, 32 in all. Of these 24 are used; the other 8
    // stay 0, 0, 0 and are left out of the count.
    ASSERT_EQ(tris.size(), 4u * 4u * 6u);
    std::size_t used = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3)
    {
        if (tris[i] == 0 && tris[i + 1] == 0 && tris[i + 2] == 0)
        {
            continue;
        }
        ++used;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_LT(tris[i + k], fog.Vertices().size());
        }
    }
    // Two row pairs of 4 cells: 2 triangles each, plus 2 stitching triangles per cell of the second pair.
    EXPECT_EQ(used, 4u * 2u + 4u * 4u);
}
} // namespace
