// Where a deposit's ship is drawn along its trip.
#include "view/world/transport_view.h"
#include "world_fixture.h"

#include <cmath>

namespace
{
using Dravik::View::TransportView;

// Adds a bare ship node to the world fixture, so a TransportView can be tested with no ship model.
class TransportViewTest : public world_test::WorldFixture
{
protected:
    // Each call boots the driver's scene again, so a test takes its ship once.
    engine::Node& Ship()
    {
        engine::Node* ship = nullptr;
        driver.Boot([&](engine::Scene& scene) { ship = &scene.CreateNode("Ship"); });
        return *ship;
    }
};

TEST_F(TransportViewTest, PositionFollowsTheTripBetweenBaseAndDeposit)
{
    Dravik::State::DepositState& deposit = AddDeposit({0.0f, 0.0f, -20.0f});
    TransportView view(&deposit, &Ship());
    // For a deposit 20 units out, the route starts 1 unit from the centre and stops 2.5 short, at
    // 17.5, both at height 1.
    EXPECT_EQ(view.Origin(), glm::vec3(0.0f, 1.0f, -1.0f));
    EXPECT_EQ(view.Destination(), glm::vec3(0.0f, 1.0f, -17.5f));
    struct Case
    {
        float position;
        float z;
    };
    // Halfway is -1 + 0.5 * -16.5 = -9.25; positions outside 0 to 1 stay at the nearer end.
    for (Case c : {Case{-0.5f, -1.0f}, Case{0.0f, -1.0f}, Case{0.5f, -9.25f}, Case{1.0f, -17.5f}, Case{1.5f, -17.5f}})
    {
        SCOPED_TRACE(c.position);
        deposit.Transport.Position = c.position;
        EXPECT_NEAR(view.GetPosition().z, c.z, 1e-5f);
        EXPECT_EQ(view.GetPosition().y, 1.0f);
    }
}

TEST_F(TransportViewTest, AShipWithoutSpeedStaysPutWithoutNaN)
{
    Dravik::State::DepositState& deposit = AddDeposit({12.0f, 0.0f, 5.0f});
    deposit.ShipSpeedX = 0.0f;
    engine::Node& ship = Ship();
    TransportView view(&deposit, &ship);
    glm::vec3 start = ship.Position();
    // A full trip would show any movement the view makes.
    deposit.Transport.Position = 1.0f;
    view.Update(1.0f / 60.0f);
    EXPECT_EQ(ship.Position(), start);
    EXPECT_FALSE(std::isnan(ship.Rotation().w));
}

TEST_F(TransportViewTest, ADepositAtTheCentreGivesAFiniteRoute)
{
    // At the centre the route has no direction, and normalizing a zero vector would give NaN.
    Dravik::State::DepositState& deposit = AddDeposit({0.0f, 0.0f, 0.0f});
    TransportView view(&deposit, &Ship());
    EXPECT_FALSE(std::isnan(view.Destination().x));
}
} // namespace
