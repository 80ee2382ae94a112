// The collection with some astronauts found and the rest still silhouettes, and one astronaut's details, drawn on
// the offscreen GL driver and saved as PNGs beside the test program for a person to look at; the check is what a
// picture shows wrong at once: every found card pressable where it is drawn.
#include "astronaut_fixture.h"
#include "engine/ui/ui_system.h"
#include "ui/fixtures/offscreen_shots.h"

namespace
{
using namespace AstronautTests;

class AstronautScreenshotTest : public ScreenshotTests::OffscreenShots<AstronautScreensTest>
{
protected:
    void Draw(const std::string& name)
    {
        driver_.Step();
        Shoot(driver_, name);
    }
};

TEST_F(AstronautScreenshotTest, CollectionAndDetails)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    auto deposit = &AddDeposit(game_.near0, true);
    Astronaut(0).SetCollected(true);
    Astronaut(0).SetCardsOwned(4); // promotable
    Astronaut(3).SetCollected(true);
    Astronaut(3).SetLevel(2);
    Astronaut(3).SetCardsOwned(2);
    state_.Wallet.SciencePoints = 40.0f;
    Start();
    ASSERT_TRUE(Dravik::Core::AstronautRules::Deploy(state_, 3, deposit));
    UseWindow(driver_, *canvas_);
    service_->ToggleMenu<AstronautMenu>();
    driver_.Advance(1.0);
    Draw("astronaut_collection");
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    for (AstronautCard* card : Menu().FoundCards())
    {
        engine::Node* hit = engine::testing::HitAt(driver_, engine::testing::ScreenPoint(card->GetNode()));
        EXPECT_TRUE(hit != nullptr && hit->IsChildOf(card->GetNode())) << card->GetNode().Path() << " is covered";
    }
    TapOn(FoundCard(0)->GetNode());
    driver_.Advance(0.5);
    Draw("astronaut_details");
}
} // namespace
