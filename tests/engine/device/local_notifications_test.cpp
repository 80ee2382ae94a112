#include "engine/core/log.h"
#include "engine/device/local_notifications_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using namespace std::chrono_literals;
using engine::FileLocalNotifications;
using engine::LocalNotification;
using engine::NotificationChannel;
using engine::NotificationImportance;

const std::chrono::system_clock::time_point kNoon = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 12h;

TEST(LocalNotificationsTest, RecordSurvivesARestartAndCancelClearsOnlyNotifications)
{
    testing_device::TempFolder folder;
    const NotificationChannel channel{"idle", "Idle", NotificationImportance::High, "Idle cap"};
    const LocalNotification note{"idle", "Full", "Come back", "", "icon_large", kNoon + 2h};
    {
        FileLocalNotifications notifications(folder.Path());
        notifications.RegisterChannel(channel);
        notifications.RegisterChannel({"idle", "Idle", NotificationImportance::Low, "updated"});
        notifications.Send(note);
    }
    FileLocalNotifications reopened(folder.Path());
    ASSERT_EQ(reopened.Channels().size(), 1u) << "same id updates the channel";
    EXPECT_EQ(reopened.Channels()[0].description, "updated");
    ASSERT_EQ(reopened.Pending().size(), 1u);
    EXPECT_EQ(reopened.Pending()[0], note);

    const auto onDisk = nlohmann::json::parse(testing_device::ReadText(reopened.FilePath()));
    EXPECT_EQ(onDisk["notifications"][0]["fireTime"], "2026-03-14T14:00:00Z");

    reopened.CancelAll();
    FileLocalNotifications afterCancel(folder.Path());
    EXPECT_TRUE(afterCancel.Pending().empty());
    EXPECT_EQ(afterCancel.Channels().size(), 1u);
}

TEST(LocalNotificationsTest, UnregisteredChannelIsRefused)
{
    engine::LogCapture log;
    engine::MemoryLocalNotifications notifications;
    notifications.Send({"nowhere", "t", "x", "", "", kNoon});
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nowhere"));
}

TEST(LocalNotificationsTest, UnreadableRecordStartsEmptyAndIsReplaced)
{
    testing_device::TempFolder folder;
    for (const char* content : {"not json", R"({"channels":[],"notifications":[{"channel":"a"}]})",
                                R"({"channels":[],"notifications":[{"channel":"a","title":"","text":"",)"
                                R"("smallIcon":"","largeIcon":"","fireTime":"yesterday"}]})"})
    {
        SCOPED_TRACE(content);
        testing_device::WriteText(folder.Path() / FileLocalNotifications::FileName, content);
        engine::LogCapture log;
        FileLocalNotifications notifications(folder.Path());
        EXPECT_TRUE(notifications.Pending().empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        notifications.CancelAll();
        EXPECT_NO_THROW(nlohmann::json::parse(testing_device::ReadText(notifications.FilePath())));
    }
}
} // namespace
