/*
 * Checks how scenes are swapped: when a requested load takes effect, in which order the old and
 * new scenes are told, and what survives. Recorders in both scenes and the manager's own callbacks
 * write to one shared journal, so the order across them can be compared as a single list. The
 * fixture registers both scenes and callbacks before booting "Menu", then clears the journal so
 * each test sees only its own events.
 */
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/frame_routine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/driver.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace
{
using coretest::Journal;
using coretest::Recorder;

class SceneManagerTest : public ::testing::Test
{
protected:
    SceneManagerTest()
    {
        auto& scenes = driver.GetEngine().Scenes();
        scenes.Register("Menu", [this](engine::Scene& scene)
                        { scene.CreateNode("MenuRoot").AddComponent<Recorder>(journal, "Menu"); });
        scenes.Register("Game", [this](engine::Scene& scene)
                        { scene.CreateNode("GameRoot").AddComponent<Recorder>(journal, "Game"); });
        scenes.AddSceneUnloaded([this](const std::string& name) { journal.push_back("unloaded:" + name); });
        scenes.AddSceneLoaded([this](engine::Scene& scene) { journal.push_back("loaded:" + scene.Name()); });
        driver.Boot("Menu");
        driver.Step();
        journal.clear();
    }
    engine::SceneManager& Scenes() { return driver.GetEngine().Scenes(); }

    // Declared before the driver and so destroyed after it, because recorders and callbacks held
    // by the engine keep pointing to it.
    Journal journal;
    engine::testing::Driver driver;
};

TEST_F(SceneManagerTest, HeldActivationStopsAtNinetyPercentThenSwapsInOrder)
{
    auto operation = Scenes().LoadAsync("Game");
    operation->SetAllowSceneActivation(false);
    operation->OnCompleted([this] { journal.push_back("completed"); });
    EXPECT_EQ(operation->Progress(), 0.0f);
    driver.Step(3);
    // While activation is held, progress stops at 0.9 however many frames pass; the rest belongs
    // to the swap itself.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Scenes().Current().Name(), "Menu");
    EXPECT_EQ(coretest::Only(journal, "Menu.Update").size(), 3u) << "the old scene runs while activation is held";

    journal.clear();
    operation->SetAllowSceneActivation(true);
    driver.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(Scenes().Current().Name(), "Game");
    // The old scene finishes its frame before it is taken down, and its unloaded callback comes
    // before the new scene wakes. The new scene gets no Start or Update in this frame, and
    // completion is reported last.
    EXPECT_EQ(journal, (Journal{"Menu.Update", "Menu.LateUpdate", "Menu.OnDisable", "Menu.OnDestroy", "unloaded:Menu",
                                "Game.Awake", "Game.OnEnable", "loaded:Game", "completed"}));
    EXPECT_EQ(driver.Find("MenuRoot"), nullptr);
    EXPECT_NE(driver.Find("GameRoot"), nullptr);
}

TEST_F(SceneManagerTest, LoadSwapsAtTheEndOfTheFrameAndUnknownNamesAreRefused)
{
    // Only requests the load: the current scene stays until the end of the next step, so code
    // running in that frame keeps its nodes.
    Scenes().Load("Game");
    EXPECT_EQ(Scenes().Current().Name(), "Menu");
    driver.Step();
    EXPECT_EQ(Scenes().Current().Name(), "Game");
    EXPECT_THROW(Scenes().Load("Nowhere"), engine::MissingKeyError);
    EXPECT_THROW(Scenes().LoadAsync("Nowhere"), engine::MissingKeyError);
    EXPECT_THROW(Scenes().Register("", [](engine::Scene&) {}), engine::MissingArgumentError);
}

// A coroutine keeps reference parameters as references, so the manager and the journal must
// outlive it. It carries on after the awaited load is done, when the current scene is already the
// new one.
engine::FrameRoutine LoadGameAndNote(engine::SceneManager& scenes, Journal& journal)
{
    auto operation = scenes.LoadAsync("Game");
    co_await *operation;
    journal.push_back("routine saw " + scenes.Current().Name());
}

TEST_F(SceneManagerTest, PersistentNodesSurviveLoadsAndCanAwaitThem)
{
    engine::Node& keeper = driver.GetScene().CreateNode("Keeper");
    keeper.AddComponent<Recorder>(journal, "Keeper");
    // Keeper was created in the Menu scene and would be destroyed with it at the swap without this
    // call.
    Scenes().DontDestroyOnLoad(keeper);
    keeper.StartRoutine(LoadGameAndNote(Scenes(), journal));
    driver.Step(2);
    EXPECT_EQ(driver.Find("Keeper"), &keeper);
    EXPECT_TRUE(coretest::Only(journal, "Keeper.OnDestroy").empty());
    EXPECT_EQ(coretest::Only(journal, "routine saw"), (Journal{"routine saw Game"}));
    // Two steps give two updates, so the swap costs the surviving node no frame.
    EXPECT_EQ(coretest::Only(journal, "Keeper.Update").size(), 2u);
}
} // namespace
