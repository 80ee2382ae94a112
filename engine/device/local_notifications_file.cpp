/*
 * Adds a JSON record on disk to the in-memory lists. The constructor loads the record once; after
 * that each accepted change goes through the base class first and then Write saves both lists
 * whole. Memory is what callers read, so a failed read or write is only logged.
 */
#include "engine/device/local_notifications_file.h"

#include "engine/core/log.h"
#include "engine/device/files.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// Accepts exactly the form FormatUtc writes; `out` is left untouched on failure.
bool ParseUtc(const std::string& text, std::chrono::system_clock::time_point& out)
{
    std::tm parts{};
    char zone = 0;
    int consumed = 0;
    // sscanf does not count %n, hence 7 and not 8. `consumed` must equal the length, which refuses
    // trailing text: "2024-05-01T08:30:00Z" is 20 characters, and one more after the Z would fail.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(consumed) != text.size())
    {
        return false;
    }
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4. timegm then
    // reads the parts as UTC, where mktime would apply the local time zone.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    out = std::chrono::system_clock::from_time_t(timegm(&parts));
    return true;
}
} // namespace

FileLocalNotifications::FileLocalNotifications(std::filesystem::path dataFolder)
    : _path(std::move(dataFolder) / FileName)
{
    Files::RemoveLeftoverTemporaries(_path.parent_path(), {FileName});
    Load();
}

void FileLocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    MemoryLocalNotifications::RegisterChannel(channel);
    Write();
}

void FileLocalNotifications::Send(const LocalNotification& notification)
{
    // The base Send returns nothing, so a grown list is the sign that the notification was
    // accepted. A refused one leaves the file alone.
    const std::size_t before = _pending.size();
    MemoryLocalNotifications::Send(notification);
    if (_pending.size() != before)
    {
        Write();
    }
}

void FileLocalNotifications::CancelAll()
{
    MemoryLocalNotifications::CancelAll();
    Write();
}

std::string FileLocalNotifications::FormatUtc(std::chrono::system_clock::time_point time)
{
    // Fractions of a second are dropped, so a fire time of 08:30:00.750 comes back as 08:30:00
    // after a restart.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(time));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// A missing file returns silently, while a failed read, broken JSON, an absent key or a wrong type
// all end in the one warning below.
void FileLocalNotifications::Load()
{
    const FileReadResult read = Files::Read(_path);
    if (read.missing)
    {
        return;
    }
    try
    {
        if (!read.ok)
        {
            throw std::runtime_error(read.error);
        }
        const nlohmann::json root = nlohmann::json::parse(read.content);
        std::vector<NotificationChannel> channels;
        for (const auto& c : root.at("channels"))
        {
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                static_cast<NotificationImportance>(c.at("importance").get<int>()),
                                c.at("description").get<std::string>()});
        }
        std::vector<LocalNotification> pending;
        for (const auto& n : root.at("notifications"))
        {
            LocalNotification notification{n.at("channel").get<std::string>(),   n.at("title").get<std::string>(),
                                           n.at("text").get<std::string>(),      n.at("smallIcon").get<std::string>(),
                                           n.at("largeIcon").get<std::string>(), {}};
            if (!ParseUtc(n.at("fireTime").get<std::string>(), notification.fireTime))
            {
                throw std::runtime_error("bad fire time");
            }
            pending.push_back(std::move(notification));
        }
        // Both lists are replaced only after the whole record was read, so one bad entry leaves
        // neither half loaded.
        _channels = std::move(channels);
        _pending = std::move(pending);
    }
    catch (const std::exception& error)
    {
        Log::Warning("Notifications record " + _path.string() + " not readable, starting empty: " + error.what());
    }
}

void FileLocalNotifications::Write() const
{
    // The ordered variant keeps keys in the order they are added here instead of sorting them.
    // Both arrays are created even when empty, since Load requires both keys.
    nlohmann::ordered_json root;
    root["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : _channels)
    {
        root["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"importance", static_cast<int>(c.importance)},
                                    {"description", c.description}});
    }
    root["notifications"] = nlohmann::ordered_json::array();
    for (const LocalNotification& n : _pending)
    {
        root["notifications"].push_back({{"channel", n.channelId},
                                         {"title", n.title},
                                         {"text", n.text},
                                         {"smallIcon", n.smallIcon},
                                         {"largeIcon", n.largeIcon},
                                         {"fireTime", FormatUtc(n.fireTime)}});
    }
    const FileResult written = Files::WriteAtomic(_path, root.dump(2) + "\n");
    // On failure the change stays in memory, and the next one writes the full lists again.
    if (!written)
    {
        Log::Warning("Notifications record not written: " + written.error);
    }
}
} // namespace engine
