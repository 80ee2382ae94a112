// Tutorial triggers and the player actions that tutorial objectives wait for.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::State
{
// A forward declaration is enough because the table passes this type only as a pointer; code that
// looks inside the object must include the full definition itself.
class TutorialState;
} // namespace Dravik::State
namespace Dravik::Data
{
class DepositData;
} // namespace Dravik::Data
namespace Dravik::Data::Missions
{
class MissionData;
} // namespace Dravik::Data::Missions
namespace Halbrook::UI
{
class Menu;
} // namespace Halbrook::UI

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_TUTORIAL_EVENTS(X)                                                                                      \
    X(TutorialTrigger, OnTutorialTrigger, (Dravik::State::TutorialState*),                                             \
      (Dravik::State::TutorialState * tutorialState), (tutorialState), ())                                             \
    X(StepComplete, OnStepComplete, (Dravik::State::TutorialState*), (Dravik::State::TutorialState * tutorialState),   \
      (tutorialState), ())                                                                                             \
    X(UnlockDeposit, OnUnlockDeposit, (Dravik::Data::DepositData*), (Dravik::Data::DepositData * depositData),         \
      (depositData), ())                                                                                               \
    X(UpgradeDeposit, OnUpgradeDeposit, (), (), (), ())                                                                \
    X(TapAnywhere, OnTapAnywhere, (), (), (), ())                                                                      \
    X(OpenMenu, OnOpenMenu, (Halbrook::UI::Menu*), (Halbrook::UI::Menu * menu), (menu), ())                            \
    X(MissionComplete, OnMissionComplete, (Dravik::Data::Missions::MissionData*),                                      \
      (Dravik::Data::Missions::MissionData * missionData), (missionData), ())                                          \
    X(RankUp, OnRankUp, (int), (int rankReached), (rankReached), ())

namespace Dravik::Events
{
// The members come entirely from the table above, so a new event needs a new row there. Types,
// parameters and argument names are separate columns and have to agree in number and order within
// a row.
class TutorialEvents
{
public:
    // Applies the member macro to each row in turn. RankUp, for example, hands over (int), (int
    // rankReached) and (rankReached), while UpgradeDeposit hands over empty lists. The last column
    // is empty in every row, so no follow-up code is supplied.
    DRAVIK_TUTORIAL_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
