/*
 * Holds channels and pending notifications in two lists, where a notification is accepted only if
 * its channel id is already registered. RegisterChannel therefore has to come before Send.
 */
#include "engine/device/local_notifications.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine
{
void MemoryLocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    auto it = std::find_if(_channels.begin(), _channels.end(),
                           [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (it == _channels.end())
    {
        _channels.push_back(channel);
    }
    else
    {
        *it = channel;
    }
}

void MemoryLocalNotifications::Send(const LocalNotification& notification)
{
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known)
    {
        Log::Warning("Notification refused: channel \"" + notification.channelId + "\" is not registered");
        return;
    }
    // Neither duplicates nor fire times are checked: the same notification sent twice is pending
    // twice.
    _pending.push_back(notification);
}

void MemoryLocalNotifications::CancelAll()
{
    _pending.clear();
    // Counts calls, including those that found nothing pending.
    ++_cancels;
}
} // namespace engine
