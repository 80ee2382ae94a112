// The fifteen event hubs of the game in one object, created by the game session and registered as a service.
#pragma once

#include "framework/events/application_events.h"
#include "framework/events/astronaut_events.h"
#include "framework/events/boost_events.h"
#include "framework/events/crate_events.h"
#include "framework/events/debug_events.h"
#include "framework/events/deposit_events.h"
#include "framework/events/menu_events.h"
#include "framework/events/offline_system_events.h"
#include "framework/events/production_events.h"
#include "framework/events/research_events.h"
#include "framework/events/resources_events.h"
#include "framework/events/rewarded_ad_events.h"
#include "framework/events/store_events.h"
#include "framework/events/tutorial_events.h"
#include "framework/events/wallet_events.h"

namespace Dravik::Events
{
// Holds the hubs by value, so they live exactly as long as this object. Events cannot be copied,
// which makes this object neither copyable nor movable. Hubs share no handler lists: Created
// exists in Deposit, Production and Resources as three separate events with different argument
// types.
class GameEvents
{
public:
    ApplicationEvents Application;
    WalletEvents Wallet;
    ResourcesEvents Resources;
    ProductionEvents Production;
    // Main screens report here with their type, while the closing of the production, resources and
    // deposit screens is raised on those hubs.
    MenuEvents UI;
    DepositEvents Deposit;
    ResearchEvents Research;
    BoostEvents Boosts;
    StoreEvents Store;
    TutorialEvents Tutorial;
    DebugEvents Debug;
    RewardedAdEvents RewardedAd;
    AstronautEvents Astronaut;
    CrateEvents Crate;
    OfflineSystemEvents OfflineSystem;
};
} // namespace Dravik::Events
