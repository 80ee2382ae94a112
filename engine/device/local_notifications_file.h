// The desktop stand-in for local notifications: channels and pending notifications recorded in one JSON file
// ("notifications.json" in the data folder), rewritten atomically after every change and read back at start.
#pragma once

#include "engine/device/local_notifications.h"

#include <filesystem>

namespace engine
{
class FileLocalNotifications : public MemoryLocalNotifications
{
public:
    static constexpr const char* FileName = "notifications.json";

    // Reads what an earlier run left in `dataFolder`; a missing file is an empty record, an unreadable one is
    // logged and replaced at the next write.
    explicit FileLocalNotifications(std::filesystem::path dataFolder);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    void CancelAll() override;

    const std::filesystem::path& FilePath() const { return _path; }

    // Fire times are written as UTC text "YYYY-MM-DDTHH:MM:SSZ".
    static std::string FormatUtc(std::chrono::system_clock::time_point time);

private:
    void Load();
    void Write() const;

    std::filesystem::path _path;
};
} // namespace engine
