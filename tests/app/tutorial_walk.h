// Plays the real game's first tutorials by taps, as a new player does: taps the overlay whenever it has typed its
// text and asks for a tap, taps the first deposit when the hand points at it, and the mine-rate upgrade when the
// hands point at the upgrades.
#pragma once

#include "engine/core/node.h"
#include "engine/render/scene/camera.h"
#include "engine/testing/driver.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "game/state/game_state.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/tutorial/tutorial_menu.h"
#include "ui/shell/menu_service.h"
#include "view/world/game_component.h"
#include "view/world/game_view.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tutorial_walk
{
using Dravik::UI::Menus::TutorialMenu;

// True when the overlay waits for a tap: it is shown, its introduction is over, its text is fully
// typed and its tap area is visible. The text pointer is tested before its length is read, and the
// area before its visibility, so a missing one gives false.
inline bool AsksForATap(TutorialMenu& tutorial)
{
    engine::Node* area = tutorial.SceneObject().Find("Content/_tapAnywhere");
    // The iterator has to pass the length, not just reach it: a 12-character text counts as typed
    // from 13 on.
    return tutorial.IsActive() && !tutorial.IsIntroductionRunning() && tutorial.CurrentText() &&
           tutorial.CurrentTextIterator() > tutorial.CurrentText()->Length() && area != nullptr &&
           area->IsActiveInHierarchy();
}

// Where the overlay stands, for failure messages.
inline std::string Describe(TutorialMenu& tutorial)
{
    // The area may be missing here; it is then reported as 0, like a hidden one. The flags all
    // print as 0 or 1.
    engine::Node* area = tutorial.SceneObject().Find("Content/_tapAnywhere");
    auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    std::string out = "shown " + std::to_string(tutorial.IsActive()) + ", introduction " +
                      std::to_string(tutorial.IsIntroductionRunning()) + ", typing " +
                      std::to_string(tutorial.IsChangingText()) + ", typed " +
                      std::to_string(tutorial.CurrentTextIterator()) + " of " +
                      std::to_string(tutorial.CurrentText() ? tutorial.CurrentText()->Length() : 0) + ", tap area " +
                      std::to_string(area != nullptr && area->IsActiveInHierarchy()) + ", pointing " +
                      std::to_string(tutorial.IsPointing()) + ", flying " + std::to_string(tutorial.IsCameraHeld()) +
                      ", animating " + std::to_string(tutorial.IsPlayingAnimation());
    // Only the first tutorial's step is reported, and it is left out when there is no game state
    // or no tutorial.
    if (state != nullptr && state->Tutorials && !state->Tutorials->empty())
    {
        out += ", step " + std::to_string((*state->Tutorials)[0]->CurrentTutorialStep);
    }
    return out;
}

// Taps what the tutorial asks for until `done` holds; false when it stops asking within `seconds`.
inline bool PlayUntil(engine::testing::Driver& driver, Dravik::UI::MenuService& service, engine::Camera& camera,
                      const std::function<bool()>& done, double seconds = 60.0)
{
    auto& tutorial = service.GetMenu<TutorialMenu>();
    // Both services are resolved once, before the loop, and either may be null, so the deposit
    // branch checks them before use.
    auto* game = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::View::GameComponent>();
    auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    // Time goes in steps of 0.1, so the default 60 seconds allow about 600 rounds with at most one
    // tap each. The condition is tested first: if it already holds, no time passes.
    for (double t = 0.0; t < seconds && !done(); t += 0.1)
    {
        driver.Advance(0.1);
        // Refreshes the layout after the step, so that the tap below aims at where things are now.
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
        if (AsksForATap(tutorial))
        {
            // AsksForATap has just found this node, so it can be dereferenced.
            engine::testing::Tap(driver, *tutorial.SceneObject().Find("Content/_tapAnywhere"));
        }
        else if (tutorial.Indicator(0) != nullptr && tutorial.Indicator(0)->IsActiveSelf() && game != nullptr &&
                 state != nullptr && !state->Deposits.empty())
        {
            // Indicator 0 stands for the deposit and wins over indicator 1 when both are active.
            // Without a game, a state or a deposit, control falls through to the upgrade branch.
            engine::Node* deposit = game->View()->DepositView(state->Deposits[0].get());
            // The deposit lies in the world, not in the interface, so its position is projected
            // through the camera to get a point to tap.
            const glm::vec3 at = camera.WorldToScreenPoint(deposit->Position());
            engine::testing::Tap(driver, glm::vec2(at.x, at.y));
        }
        else if (tutorial.Indicator(1) != nullptr && tutorial.Indicator(1)->IsActiveSelf())
        {
            auto& deposit = service.GetMenu<Dravik::UI::Menus::DepositMenu>();
            // The button is dereferenced unchecked, so renaming any node on this path breaks the
            // walk here.
            engine::testing::Tap(driver, *deposit.SceneObject().Find("_depositUpgradesList/MineRate/_button"));
        }
    }
    // Asked once more, so that a condition met by the last step still counts.
    return done();
}
} // namespace tutorial_walk
