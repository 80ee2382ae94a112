// Schedules the two away notifications whenever the player leaves (focus loss, quit): one when the idle-time
// allowance is used up, one after a long absence; cancels every pending one when the game starts and when the
// player comes back (focus gain).
#pragma once

#include "framework/services/i_service.h"

#include <string>

namespace Dravik::Data::Notifications
{
class NotificationData;
enum class Importance;
} // namespace Dravik::Data::Notifications
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State
namespace engine
{
class IClock;
class LocalNotifications;
} // namespace engine

namespace Dravik::Notifications
{
class NotificationsSystem : public Corvane::Services::IService
{
public:
    // Resolves GameEvents, GameConfig, GameState, engine::LocalNotifications (none: nothing is ever scheduled)
    // and engine::IClock (else the system clock); subscribes to quit and focus; cancels every pending
    // notification.
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override { RemoveListeners(); }

    void AddListeners();
    void RemoveListeners();

    void Application_OnQuit();
    void Application_OnFocus(bool focus);
    // Not subscribed: pausing alone schedules nothing.
    void Application_OnPause(bool /*focus*/) {}

    void SetupNotificationChannel(const std::string& channelId, const std::string& channelName,
                                  Data::Notifications::Importance importance, const std::string& channelDescription);
    void ScheduleAndroidNotification(const Data::Notifications::NotificationData& data, bool useFireTime);

    Data::Notifications::NotificationData* outOfPowerNotificationData = nullptr;
    Data::Notifications::NotificationData* sevenDaysAwayNotificationData = nullptr;

private:
    Events::GameEvents* _gameEvents = nullptr;
    State::GameState* _state = nullptr;
    engine::LocalNotifications* _notifications = nullptr;
    const engine::IClock* _clock = nullptr;
};
} // namespace Dravik::Notifications
