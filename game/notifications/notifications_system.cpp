/*
 * Keeps local notifications in step with the player's presence: leaving clears and reschedules
 * them, returning clears them. Initialize resolves the services, then subscribes to the
 * application events that drive the rest. Quit and focus loss share one path, which registers a
 * channel and sends a notification for each configured record. Without a notification service
 * these steps do nothing.
 */
#include "game/notifications/notifications_system.h"

#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/device/local_notifications.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/notifications/notification_data.h"
#include "game/state/game_state.h"

#include <chrono>

namespace Dravik::Notifications
{
namespace
{
// The static clock lives until the program ends, so the pointer kept in _clock stays valid.
const engine::SystemClock& FallbackClock()
{
    static const engine::SystemClock clock;
    return clock;
}
} // namespace

void NotificationsSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _gameEvents = services.Resolve<Events::GameEvents>();
    _state = services.Resolve<State::GameState>();
    if (auto* config = services.Resolve<Data::GameConfig>())
    {
        outOfPowerNotificationData = config->OutOfPowerNotificationData();
        sevenDaysAwayNotificationData = config->SevenDaysAwayNotification();
    }
    _notifications = services.Resolve<engine::LocalNotifications>();
    _clock = services.Resolve<engine::IClock>();
    if (_clock == nullptr)
    {
        _clock = &FallbackClock();
    }
    AddListeners();
    if (_notifications != nullptr)
    {
        // Notifications scheduled by an earlier session may still be pending; the player is back,
        // so they no longer apply.
        _notifications->CancelAll();
    }
}

void NotificationsSystem::AddListeners()
{
    if (_gameEvents == nullptr)
    {
        return;
    }
    _gameEvents->Application.Quit.Subscribe<&NotificationsSystem::Application_OnQuit>(this);
    _gameEvents->Application.Focus.Subscribe<&NotificationsSystem::Application_OnFocus>(this);
}

void NotificationsSystem::RemoveListeners()
{
    if (_gameEvents == nullptr)
    {
        return;
    }
    _gameEvents->Application.Quit.Unsubscribe<&NotificationsSystem::Application_OnQuit>(this);
    _gameEvents->Application.Focus.Unsubscribe<&NotificationsSystem::Application_OnFocus>(this);
}

void NotificationsSystem::Application_OnQuit()
{
    if (_notifications == nullptr)
    {
        return;
    }
    // Focus loss may be followed by quit; clearing first makes the second pass replace the earlier
    // notifications instead of adding duplicates.
    _notifications->CancelAll();
    if (outOfPowerNotificationData != nullptr)
    {
        // This one is timed by the state's IdleTime, the next by the record's own FireTime.
        ScheduleAndroidNotification(*outOfPowerNotificationData, false);
    }
    if (sevenDaysAwayNotificationData != nullptr)
    {
        ScheduleAndroidNotification(*sevenDaysAwayNotificationData, true);
    }
}

void NotificationsSystem::Application_OnFocus(bool focus)
{
    if (!focus)
    {
        Application_OnQuit();
        return;
    }
    // The player is back before the notifications were due: they would only tell of an absence that ended.
    if (_notifications != nullptr)
    {
        _notifications->CancelAll();
    }
}

void NotificationsSystem::SetupNotificationChannel(const std::string& channelId, const std::string& channelName,
                                                   Data::Notifications::Importance importance,
                                                   const std::string& channelDescription)
{
    if (_notifications == nullptr)
    {
        return;
    }
    // The cast carries the number across unchanged, so both importance enums must keep matching
    // values.
    _notifications->RegisterChannel(
        {channelId, channelName, static_cast<engine::NotificationImportance>(importance), channelDescription});
}

void NotificationsSystem::ScheduleAndroidNotification(const Data::Notifications::NotificationData& data,
                                                      bool useFireTime)
{
    if (_notifications == nullptr)
    {
        return;
    }
    // The notification below refers to this channel by id, so the channel is registered first.
    SetupNotificationChannel(data.ChannelId(), data.ChannelName(), data.NotificationImportance(),
                             data.ChannelDescription());
    using Seconds = std::chrono::duration<double>;
    // FireTime counts minutes and IdleTime hours, both turned into seconds: a FireTime of 30 gives
    // 1800, an IdleTime of 2 gives 7200. With no state the idle delay is zero.
    const double delaySeconds = useFireTime ? static_cast<double>(data.FireTime()) * 60.0
                                            : static_cast<double>(_state != nullptr ? _state->IdleTime : 0.0f) * 3600.0;
    engine::LocalNotification notification;
    notification.channelId = data.ChannelId();
    notification.title = data.Title();
    notification.text = data.Description();
    notification.largeIcon = data.IconId();
    // The delay may be fractional; the cast cuts it to the system clock's resolution.
    notification.fireTime =
        _clock->UtcNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(delaySeconds));
    _notifications->Send(notification);
}
} // namespace Dravik::Notifications
