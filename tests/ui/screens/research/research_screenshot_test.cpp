// The research tree on the real data drawn on the offscreen GL driver at 720 x 1280 and saved beside the test
// program for a person to look at: as it opens, and zoomed out as far as it goes, at the start and with half the
// nodes researched. Zoomed out, the tree is still about three views wide, so it is drawn in four shots from its
// left end to its right end. The checks are what such pictures show wrong at once: a node missing from every
// shot, nodes on top of one another, a connector hidden under a node or running across another one.
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/rect_transform.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/screens/production/real_game.h"
#include "ui/screens/research/research_edge.h"
#include "ui/screens/research/research_item.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/research/zoom_scroll_rect.h"

#include <glm/geometric.hpp>
#include <set>
#include <string>

namespace
{
using Dravik::UI::ResearchEdge;
using Dravik::UI::ResearchItem;
using Dravik::UI::ZoomScrollRect;
using Dravik::UI::Menus::ResearchMenu;

class ResearchScreenshotTest : public ScreenshotTests::OffscreenShots<ScreenTests::RealGame, 720, 1280>
{
protected:
    static constexpr int Shots = 4;

    void Draw(const std::string& name)
    {
        driver.Step();
        Shoot(driver, name);
    }

    ResearchMenu& Menu() { return service->GetMenu<ResearchMenu>(); }
    ZoomScrollRect& View() { return *Menu().GetNode().GetComponentInChildren<ZoomScrollRect>(); }

    void OpenTree()
    {
        Boot();
        engine::UiSystem::For(driver.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        engine::Node* button = ShownButton("_researchButton");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        driver.Advance(1.0);
        ASSERT_TRUE(Menu().IsActive());
        opened = View().Content()->AnchoredPosition();
    }

    static std::string NameOf(const ResearchItem& item)
    {
        return Dravik::Data::Research::ResearchNode::Of(item.Research())->Name();
    }

    // The tree as it opened, then zoomed out in four shots from left to right; every node whole in one of them.
    void DrawTree(const std::string& name)
    {
        View().SetZoom(1.0f, View().Viewport().ScreenCenter());
        View().Content()->SetAnchoredPosition(opened);
        driver.Step();
        Draw(name + "_opened");

        View().SetZoom(ResearchMenu::MinZoom, View().Viewport().ScreenCenter());
        driver.Step();
        std::set<const ResearchItem*> seen;
        for (int shot = 0; shot < Shots; ++shot)
        {
            View().SetNormalizedPosition({static_cast<float>(shot) / (Shots - 1), 0.5f});
            driver.Step();
            Draw(name + "_zoomed_out_" + std::to_string(shot + 1));
            const engine::Rect shown = View().Viewport().ScreenRect();
            for (const ResearchItem* item : Menu().Items())
            {
                const engine::Rect node = engine::RequireRect(item->GetNode()).ScreenRect();
                if (node.x >= shown.x && node.y >= shown.y && node.x + node.width <= shown.x + shown.width &&
                    node.y + node.height <= shown.y + shown.height)
                {
                    seen.insert(item);
                }
            }
        }
        for (const ResearchItem* item : Menu().Items())
        {
            EXPECT_TRUE(seen.count(item) == 1) << NameOf(*item) << " is whole in none of the zoomed-out shots";
        }
    }

    glm::vec2 opened{0.0f};
};

// Nodes apart, and every connector a visible bar between its two ends that crosses no other node.
TEST_F(ResearchScreenshotTest, TheWholeTreeAtTheStartAndHalfResearched)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    OpenTree();
    const std::vector<ResearchItem*>& items = Menu().Items();
    ASSERT_EQ(items.size(), config->Research().size());
    const float width = items.front()->Width();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        for (std::size_t j = i + 1; j < items.size(); ++j)
        {
            const float apart = glm::length(items[i]->Position() - items[j]->Position());
            EXPECT_GE(apart, width) << NameOf(*items[i]) << " and " << NameOf(*items[j]) << " overlap";
        }
    }
    for (const ResearchItem* item : items)
    {
        for (const ResearchEdge* edge : item->ConnectingEdges())
        {
            const ResearchItem* from = edge->Prerequisite() != nullptr ? Menu().ItemOf(edge->Prerequisite()) : nullptr;
            const auto& bar = engine::RequireRect(const_cast<ResearchEdge*>(edge)->GetNode());
            EXPECT_GE(bar.SizeDelta().x, 30.0f) << "the connector into " << NameOf(*item) << " hides under its ends";
            // The centre mark is where the content's origin was before the canvas moved onto the tree.
            const glm::vec2 a = item->Position();
            const glm::vec2 b = from != nullptr ? from->Position() : bar.AnchoredPosition() * 2.0f - a;
            for (const ResearchItem* other : items)
            {
                if (other == item || other == from)
                {
                    continue;
                }
                const glm::vec2 p = other->Position();
                const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                EXPECT_GT(glm::length(a + (b - a) * t - p), width * 0.5f)
                    << "the connector into " << NameOf(*item) << " runs across " << NameOf(*other);
            }
        }
    }
    DrawTree("research_start");

    // The first half of the data researched in its order, each once its prerequisites are.
    std::size_t researched = 0;
    for (Dravik::Data::Research::ResearchData* node : config->Research())
    {
        const auto* research = Dravik::Data::Research::ResearchNode::Of(node);
        if (researched * 2 >= items.size() || research->Name() == "Planet Jump")
        {
            break;
        }
        Afford(node);
        if (Dravik::Data::Research::ResearchTree::Unlock(*state, node))
        {
            ++researched;
        }
    }
    EXPECT_EQ(researched * 2, items.size());
    driver.Advance(0.5);
    DrawTree("research_half");
}
} // namespace
