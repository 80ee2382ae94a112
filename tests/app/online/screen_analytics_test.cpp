// The research and production screens' analytics events reach the analytics file of the real scene "Game"
// through the online services, and go nowhere while the online services have not started.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "framework/services/scene_registry_link.h"
#include "game/online/online_services_controller.h"
#include "game_scene_fixture.h"
#include "ui/screens/production/i_production_analytics.h"
#include "ui/screens/research/i_research_analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Corvane::Services::ServiceLocator;

class ScreenAnalyticsTest : public GameSceneTests::GameSceneFixture
{
protected:
    // The online services live in the persistent scene, which clearing the current scene does not
    // empty. Both are cleared here, while `link` and the base fixture's engine and data folder
    // still exist.
    ~ScreenAnalyticsTest() override
    {
        driver.GetScene().Clear();
        driver.GetEngine().Scenes().Persistent().Clear();
    }

    // The variable is set by the base constructor and removed by its destructor, so this may be
    // called only in between: a path cannot be built from a null pointer.
    std::filesystem::path Folder() const { return std::getenv("OREBIT_DATA_DIR"); }

    void StartOnline()
    {
        OnlineServicesController::Setup setup;
        setup.dataFolder = Folder();
        setup.developmentBuild = false; // analytics on, as in a release build
        // A node in the persistent scene stands outside "Game", so the services can start before
        // that scene is booted.
        driver.GetEngine().Scenes().Persistent().CreateNode("OnlineServices").AddComponent<OnlineServicesController>(
            std::move(setup));
    }

    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> events;
        std::ifstream file(Folder() / OnlineServicesController::AnalyticsFileName);
        // Each line is one JSON document. A file that does not exist yet gives an empty list, and
        // a broken line throws and fails the test.
        for (std::string line; std::getline(file, line);)
        {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    // Made after the fixture's engine, before the online services: each scene gets a fresh registry.
    Corvane::Services::SceneRegistryLink link{driver.GetEngine().Scenes()};
};

struct ScreenEvent
{
    const char* name;
    // Receives both interfaces so that one table can hold the events of both screens; each entry
    // uses the one it needs.
    std::function<void(Dravik::UI::IResearchAnalytics&, Dravik::UI::IProductionAnalytics&)> send;
    nlohmann::json parameters;
};

TEST_F(ScreenAnalyticsTest, TheScreensEventsAreWrittenWithTheirParameters)
{
    StartOnline();
    driver.Boot("Game");
    driver.Step(2);
    auto* research = ServiceLocator::Instance().Resolve<Dravik::UI::IResearchAnalytics>();
    auto* production = ServiceLocator::Instance().Resolve<Dravik::UI::IProductionAnalytics>();
    ASSERT_NE(research, nullptr);
    ASSERT_NE(production, nullptr);

    const std::vector<ScreenEvent> cases = {
        {"research_completed", [](auto& r, auto&) { r.LogResearchCompleted("Smelter"); },
         {{"research_name", "Smelter"}}},
        {"refinery_upgraded", [](auto&, auto& p) { p.LogRefineryUpgraded(); }, nlohmann::json::object()},
        {"constructor_upgraded", [](auto&, auto& p) { p.LogConstructorUpgraded(); }, nlohmann::json::object()},
        {"resource_unlocked", [](auto&, auto& p) { p.LogResourceUnlocked("refinery-recipe", "Ferrite Bar"); },
         {{"type", "refinery-recipe"}, {"name", "Ferrite Bar"}}},
    };
    for (const ScreenEvent& event : cases)
    {
        SCOPED_TRACE(event.name);
        // Other events may already be in the file, so only the growth counts: 3 before must be 4
        // after. No frame runs in between, so the event has to be written during the call.
        const std::size_t before = Events().size();
        event.send(*research, *production);
        const std::vector<nlohmann::json> after = Events();
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back().value("name", ""), event.name);
        for (const auto& [key, value] : event.parameters.items())
        {
            // An absent key yields a JSON null, which differs from the expected text and fails.
            // Keys beyond the listed ones are not looked at.
            EXPECT_EQ(after.back()["parameters"].value(key, nlohmann::json()), value) << key;
        }
    }
}

TEST_F(ScreenAnalyticsTest, WithoutTheOnlineServicesNothingIsWritten)
{
    driver.Boot("Game");
    driver.Step(2);
    auto* research = ServiceLocator::Instance().Resolve<Dravik::UI::IResearchAnalytics>();
    // The interface is there even without the online services, so the screens can call it in
    // either case.
    ASSERT_NE(research, nullptr);
    research->LogResearchCompleted("Smelter");
    EXPECT_FALSE(std::filesystem::exists(Folder() / OnlineServicesController::AnalyticsFileName));
}
} // namespace
