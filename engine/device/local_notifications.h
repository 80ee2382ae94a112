// Local notifications as the game sees them: channels, notifications with a fire time, cancelling all of them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine
{
enum class NotificationImportance
{
    None = 0,
    Min = 1,
    Low = 2,
    Default = 3,
    High = 4,
};

struct NotificationChannel
{
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct LocalNotification
{
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon; // empty: the platform's default icon
    std::string largeIcon; // empty: none
    std::chrono::system_clock::time_point fireTime;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

class LocalNotifications
{
public:
    virtual ~LocalNotifications() = default;

    // Registers the channel, or updates the one with the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on its channel. A channel that was never registered is refused with a warning.
    virtual void Send(const LocalNotification& notification) = 0;
    // Cancels every pending notification of the application; channels stay.
    virtual void CancelAll() = 0;

    virtual std::vector<NotificationChannel> Channels() const = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
};

// Keeps everything in memory: what tests and a platform without notifications use.
class MemoryLocalNotifications : public LocalNotifications
{
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<NotificationChannel> Channels() const override { return _channels; }
    std::vector<LocalNotification> Pending() const override { return _pending; }

    int CancelCount() const { return _cancels; }

protected:
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _pending;
    int _cancels = 0;
};
} // namespace engine
