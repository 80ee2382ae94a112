// The economy fixture with the tutorial's surroundings: a recording stand-in for the overlay and for analytics,
// and tutorials built in code from triggers, steps and objectives.
#pragma once

#include "game/data/tutorial/tutorial_data.h"
#include "game/data/tutorial/tutorial_step.h"
#include "game/economy/economy_world.h"
#include "game/tutorial/i_tutorial_analytics.h"
#include "game/tutorial/i_tutorial_screens.h"
#include "game/tutorial/objectives/tap_anywhere_tutorial_objective.h"
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"
#include "game/tutorial/tutorial_system.h"

#include <memory>
#include <string>
#include <vector>

namespace tutorial_test
{
using Dravik::Tutorial::PressIndicatorType;

// Keeps what the code under test asks of the overlay. Texts, calls and indicators go to separate
// lists, so order can be checked within one list but not between two.
struct FakeScreens : Dravik::Tutorial::ITutorialScreens
{
    void ShowIntroduction(const std::string&, Dravik::Tutorial::TapToAdvance, const std::string& stepName) override
    {
        // Only the step name is kept; the other two arguments are dropped.
        texts.push_back(stepName);
    }
    void DeactiveTransmissionBox() override { calls.push_back("DeactiveTransmissionBox"); }
    void ClearTransmissionText() override { calls.push_back("ClearTransmissionText"); }
    void ShowPressIndicator(PressIndicatorType kind) override { indicators.push_back(static_cast<int>(kind)); }
    // Shares the list with the kinds, so a show followed by a stop reads as the kind's number and
    // then -1.
    void StopShowingPressIndicator() override { indicators.push_back(-1); }
    void EnableTapAnywhere(bool enabled) override { tapAnywhere = enabled; }
    void ShowTutorialMenu() override
    {
        shown = true;
        calls.push_back("Show");
    }
    void HideTutorialMenu() override
    {
        shown = false;
        calls.push_back("Hide");
    }
    void ShowTopAndBottomBars() override { calls.push_back("Bars"); }

    std::vector<std::string> texts;
    std::vector<std::string> calls;
    std::vector<int> indicators; // kinds shown, -1 for a stop
    bool tapAnywhere = false;
    bool shown = false;
};

struct FakeAnalytics : Dravik::Tutorial::ITutorialAnalytics
{
    void LogTutorialcompleted(const std::string& tutorial) override { completed.push_back(tutorial); }
    // Steps of different tutorials run together here in call order, since the tutorial's name is
    // not recorded.
    void LogTutorialStepComplete(const std::string&, int step) override { steps.push_back(step); }
    std::vector<std::string> completed;
    std::vector<int> steps;
};

struct TutorialWorld : economy_test::EconomyWorld
{
    FakeScreens screens;
    FakeAnalytics analytics;
    // Tutorials and steps are owned here and handed out as raw pointers and references. Holding
    // them by unique_ptr keeps those addresses good when a later AddTutorial grows the vectors.
    std::vector<std::unique_ptr<::TutorialData>> tutorials;
    std::vector<std::unique_ptr<::TutorialStep>> steps;

    TutorialWorld()
    {
        // Analytics is registered from construction, while the overlay waits for ScreensUp, so a
        // test can start the system before there are any screens.
        services->RegisterInstance<Dravik::Tutorial::ITutorialAnalytics>(
            static_cast<Dravik::Tutorial::ITutorialAnalytics*>(&analytics));
    }

    // The overlay comes up (as when the menu service registers).
    void ScreensUp()
    {
        services->RegisterInstance<Dravik::Tutorial::ITutorialScreens>(
            static_cast<Dravik::Tutorial::ITutorialScreens*>(&screens));
    }

    // Builds one step per objective, in the given order. Without a trigger argument nothing
    // deduces Trigger, so the default type is used.
    template <class Trigger = Dravik::Tutorial::TutorialTriggers::FirstInitTutorialTrigger>
    ::TutorialData&
    AddTutorial(std::vector<std::shared_ptr<Dravik::Tutorial::TutorialObjectives::TutorialObjective>> objectives,
                std::shared_ptr<Trigger> trigger = std::make_shared<Trigger>())
    {
        tutorials.push_back(std::make_unique<::TutorialData>());
        ::TutorialData& tutorial = *tutorials.back();
        tutorial.SetTrigger(std::move(trigger));
        std::vector<engine::AssetRef<::TutorialStep>> refs;
        for (auto& objective : objectives)
        {
            // One list serves all tutorials: after a first with two objectives, the second's steps
            // begin at index 2.
            steps.push_back(std::make_unique<::TutorialStep>());
            steps.back()->SetObjective(std::move(objective));
            refs.emplace_back("step", steps.back().get());
        }
        tutorial.SetTutorialSteps(std::move(refs));
        Publish();
        return tutorial;
    }

    static std::shared_ptr<Dravik::Tutorial::TutorialObjectives::TutorialObjective> Tap()
    {
        return std::make_shared<Dravik::Tutorial::TutorialObjectives::TapAnywhereTutorialObjective>();
    }

    // Hands over the whole list each time, not just the newest tutorial. The config must be set
    // first, because the serializer is registered from what the config then returns.
    void Publish()
    {
        std::vector<::TutorialData*> list;
        for (const auto& t : tutorials)
        {
            list.push_back(t.get());
        }
        config.SetTutorialData(list);
        serializer.Register<::TutorialData>("TID", config.TutorialData());
    }

    Dravik::Tutorial::TutorialSystem& Start()
    {
        services->Register<Dravik::Tutorial::TutorialSystem>();
        return *services->Resolve<Dravik::Tutorial::TutorialSystem>();
    }

    // Needs state.Tutorials to be filled and i to be in range; neither is checked.
    Dravik::State::TutorialState& TutorialAt(std::size_t i) { return *(*state.Tutorials)[i]; }
    // Raises the event directly, so neither a touch nor the tapAnywhere flag plays a part.
    void TapAnywhere() { events->Tutorial.OnTapAnywhere(); }
};
} // namespace tutorial_test
