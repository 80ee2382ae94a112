/*
 * Connects gameplay modules to a session through two value hooks and a factory for each of five
 * systems. A factory, when called, registers its system with the service locator passed to it, so
 * the choice of concrete types stays here.
 */
#include "game/setup/game_systems.h"

#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/core/game_session.h"
#include "game/missions/mission_system.h"
#include "game/notifications/notifications_system.h"
#include "game/research/research_tree.h"
#include "game/store/store_system.h"
#include "game/tutorial/tutorial_system.h"

namespace Dravik::Setup
{
void GameSystems::Install(Core::GameSession& session)
{
    using Core::GameSystem;
    session.SetResearchValues(&Data::Research::ResearchTree::SetValues);
    session.SetRunningBoostValues(&Core::BoostSystem::UpdateRunningBoosts);
    // The lambda captures nothing and gets the locator as an argument, so it stays valid however
    // long the session keeps it.
    session.SetSystemFactory(GameSystem::Boost, [](Corvane::Services::ServiceLocator& services)
                             { services.Register<Core::BoostSystem>(); });
    session.SetSystemFactory(GameSystem::Store, [](Corvane::Services::ServiceLocator& services)
                             { services.Register<Store::StoreSystem>(); });
    // Missions bring their own registration function, so changes to how that system is registered
    // belong in MissionSystem.
    session.SetSystemFactory(GameSystem::Mission, &Core::MissionSystem::Register);
    session.SetSystemFactory(GameSystem::Tutorial, [](Corvane::Services::ServiceLocator& services)
                             { services.Register<Tutorial::TutorialSystem>(); });
    session.SetSystemFactory(GameSystem::Notifications, [](Corvane::Services::ServiceLocator& services)
                             { services.Register<::Dravik::Notifications::NotificationsSystem>(); });
}
} // namespace Dravik::Setup
