// The store screen on the real data with every family's offer running, drawn on the offscreen GL driver at
// 720 x 1280, one picture per section and one per offer popup, saved beside the test program for a person to look
// at. The checks are what such a picture shows wrong at once: a text wider or taller than its box, tiles that
// cover one another, and buy buttons that something else would take the tap from.
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/canvas.h"
#include "store_fixture.h"
#include "ui/fixtures/offscreen_shots.h"

#include <tuple>

namespace
{
using namespace StoreTests;

class StoreScreenshotTest : public ScreenshotTests::OffscreenShots<StoreFixture, 720, 1280>
{
protected:
    void Draw(const std::string& name)
    {
        driver.Step();
        Shoot(driver, name);
    }

    // The shown children of the container do not share a pixel.
    static void ExpectApart(engine::Node& container)
    {
        std::vector<engine::Node*> shown;
        for (engine::Node& child : container.Children())
        {
            if (child.IsActiveInHierarchy())
            {
                shown.push_back(&child);
            }
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            for (std::size_t j = i + 1; j < shown.size(); ++j)
            {
                const engine::Rect a = engine::RequireRect(*shown[i]).ScreenRect();
                const engine::Rect b = engine::RequireRect(*shown[j]).ScreenRect();
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << shown[i]->Path() << " and " << shown[j]->Path() << " overlap";
            }
        }
    }

    // Each shown buy button inside the store's view takes a tap at its centre.
    void ExpectButtonsTakeTaps(const engine::Node& container)
    {
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
        const engine::Rect view =
            engine::RequireRect(*Menu().GetParts().verticalScrollRectContent->GetNode().Parent()).ScreenRect();
        for (engine::Button* button : container.GetComponentsInChildren<engine::Button>())
        {
            if (!button->GetNode().IsActiveInHierarchy())
            {
                continue;
            }
            const glm::vec2 at = engine::testing::ScreenPoint(button->GetNode());
            if (!view.Contains(at.x, at.y))
            {
                continue;
            }
            engine::Node* hit = engine::testing::HitAt(driver, at);
            EXPECT_TRUE(hit != nullptr && hit->IsChildOf(button->GetNode()))
                << button->GetNode().Path() << " is covered by " << (hit != nullptr ? hit->Path() : "nothing");
        }
    }
};

TEST_F(StoreScreenshotTest, EverySectionWithItsOfferRunningAndBothOfferPopups)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    BootStore();
    engine::UiSystem::For(driver.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
    state->Wallet.HardCurrency = 250.0f;
    // A day later every family's first trigger is over: the passes start a package offer, the astronaut slots,
    // a super-legendary offer and the free gift; their popups come up.
    Later(PastEveryFirstTrigger, 11.0);
    ASSERT_TRUE(Menu().IsPackageOfferActivated());
    ASSERT_TRUE(Menu().IsAstroPackOfferActivated());
    ASSERT_TRUE(Menu().IsFreeRelicsOfferActivated());
    // The two popups come one after the other: the second waits for a refresh after the first has closed.
    auto& packagePopup = service->GetMenu<PopupPackageOffer>();
    auto& slaPopup = service->GetMenu<PopupSLAOffer>();
    bool drewPackage = false;
    bool drewSla = false;
    for (int round = 0; round < 4 && !(drewPackage && drewSla); ++round)
    {
        for (auto [popup, name, drawn] : {std::tuple<Halbrook::UI::Menu*, const char*, bool*>{
                                              &packagePopup, "store_popup_package_offer", &drewPackage},
                                          {&slaPopup, "store_popup_sla_offer", &drewSla}})
        {
            if (!popup->IsActive())
            {
                continue;
            }
            driver.Advance(1.0);
            ExpectTextsFit(driver, popup->GetNode());
            Draw(name);
            *drawn = true;
            TapOn(*popup->GetNode().Find("Header/_closeButton"));
            driver.Advance(1.0);
        }
        driver.Advance(10.5); // the HUD's refresh offers the other popup
    }
    EXPECT_TRUE(drewPackage && drewSla) << "both offer popups should have come up once";
    Draw("store_hud_offers");

    OpenStore();
    driver.Advance(1.5);
    const StoreMenu::Parts& parts = Menu().GetParts();
    struct Section
    {
        const char* name;
        engine::Node* node;
    };
    const Section sections[] = {
        {"store_packages", parts.packagesLabel},
        {"store_relics", parts.currencyElementsParent},
        {"store_science_points", parts.sciencePointsElementsParent},
        {"store_astronauts", parts.astronautsElementsParent},
        {"store_super_legendary", parts.superLegendaryAstronautsParent},
        {"store_no_ads", parts.noAdsParent},
    };
    for (const Section& section : sections)
    {
        SCOPED_TRACE(section.name);
        ASSERT_NE(section.node, nullptr);
        ScrollTo(*section.node);
        ExpectTextsFit(driver, *section.node);
        ExpectApart(*section.node);
        ExpectButtonsTakeTaps(*section.node);
        Draw(section.name);
    }
    ExpectApart(*parts.verticalScrollRectContent->GetNode().Parent()->FindChild("_content"));
}
} // namespace
