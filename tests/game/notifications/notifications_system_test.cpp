/*
 * Checks that leaving the game schedules two local notifications and that coming back, or starting
 * again, cancels them. The tests raise quit and focus events, which the system answers by writing
 * to an in-memory notification service they can inspect. The clock is set by hand, so fire times
 * can be compared exactly. Each test gets a new fixture and has to call Start before raising
 * events.
 */
#include "engine/assets/field_reader.h"
#include "engine/core/manual_clock.h"
#include "engine/device/local_notifications.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/data/notifications/notification_data.h"
#include "game/notifications/notifications_system.h"
#include "game/state/game_state.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using Dravik::Data::Notifications::NotificationData;
using Dravik::Notifications::NotificationsSystem;

// Fills the data through the same Read that takes JSON fields, as there is no other way used here
// to set them. The channel name is derived from the id, so "idle" gets "idle name".
NotificationData Make(const char* channel, const char* title, float minutes, const char* icon)
{
    const engine::FieldReader::Json json = {{"_iconId", icon},        {"_title", title},
                                            {"_description", "text"}, {"_fireTime", minutes},
                                            {"_channelId", channel},  {"_channelName", std::string(channel) + " name"},
                                            {"_importance", "High"}};
    NotificationData data;
    data.Read(engine::FieldReader(json, "notifications.json"));
    return data;
}

class NotificationsSystemTest : public ::testing::Test
{
protected:
    // Registers the fixture's own members by address. A fixed date keeps the results independent
    // of the day the test runs.
    NotificationsSystemTest()
    {
        clock.SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14});
        services.RegisterInstance<Dravik::Events::GameEvents>(&events);
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<engine::LocalNotifications>(&notifications);
        services.RegisterInstance<engine::IClock>(&clock);
    }

    // The two data pointers are set after Initialize, so no quit or focus event may be raised
    // before this function returns.
    void Start()
    {
        system.Initialize(services);
        system.outOfPowerNotificationData = &outOfPower;
        system.sevenDaysAwayNotificationData = &longAbsence;
    }

    Corvane::Services::ServiceLocator services;
    Dravik::Events::GameEvents events;
    Dravik::State::GameState state;
    engine::MemoryLocalNotifications notifications;
    engine::ManualClock clock;
    // The 999 minutes differ from the allowances used below, which makes it visible if the fire
    // time were taken from here.
    NotificationData outOfPower = Make("idle", "Storage full", 999.0f, "");
    // Seven days in minutes, 10080, which the test expects back as 7 × 24 hours.
    NotificationData longAbsence = Make("away", "We miss you", 7.0f * 24 * 60, "icon_astronaut");
    // Declared last and so destroyed first, while the services, events and data it was given still
    // exist.
    NotificationsSystem system;
};

TEST_F(NotificationsSystemTest, LeavingSchedulesBothAfterCancellingTheOldOnes)
{
    // Puts a channel and a notification in place before the system starts, as if an earlier run
    // had left them.
    notifications.RegisterChannel({"old", "old", engine::NotificationImportance::Low, ""});
    notifications.Send({"old", "left over", "", "", "", clock.UtcNow()});
    Start();
    EXPECT_TRUE(notifications.Pending().empty()) << "starting cancels what an earlier run scheduled";

    struct Case
    {
        const char* name;
        float idleHours;
        void (*leave)(Dravik::Events::GameEvents&);
    };
    const Case cases[] = {
        {"quit, 2 h allowance", 2.0f, [](Dravik::Events::GameEvents& e) { e.Application.OnQuit(); }},
        {"focus loss, 3.5 h allowance", 3.5f, [](Dravik::Events::GameEvents& e) { e.Application.OnFocus(false); }},
    };
    // The system is not restarted between the cases. If the second leaving did not cancel the
    // first pair, four notifications would be pending and not two.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Given in hours and set before the leaving event, as the fire time is worked out from it
        // then.
        state.IdleTime = c.idleHours;
        c.leave(events);
        const auto pending = notifications.Pending();
        ASSERT_EQ(pending.size(), 2u) << "the earlier pair is cancelled first";
        EXPECT_EQ(pending[0].channelId, "idle");
        EXPECT_EQ(pending[0].title, "Storage full");
        // 2 hours give 7200 seconds and 3.5 hours give 12600. The cast brings the expected value
        // to the clock's own unit, so both sides can be compared exactly.
        EXPECT_EQ(pending[0].fireTime - clock.UtcNow(), std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                            std::chrono::duration<double>(c.idleHours * 3600.0)))
            << "the idle-cap one follows the allowance, not its own minutes";
        EXPECT_TRUE(pending[0].largeIcon.empty());
        EXPECT_EQ(pending[1].channelId, "away");
        EXPECT_EQ(pending[1].fireTime - clock.UtcNow(), 7 * 24h);
        EXPECT_EQ(pending[1].largeIcon, "icon_astronaut");
        EXPECT_TRUE(pending[1].smallIcon.empty());
    }
    // The old channel plus one for each notification. Leaving a second time must not add them
    // again, and the channel at index 1 is the one called "idle".
    ASSERT_EQ(notifications.Channels().size(), 3u);
    EXPECT_EQ(notifications.Channels()[1].importance, engine::NotificationImportance::High);
    EXPECT_EQ(notifications.Channels()[1].name, "idle name");
}

TEST_F(NotificationsSystemTest, ComingBackCancelsWhatLeavingScheduledAndDisposeUnsubscribes)
{
    Start();
    events.Application.OnFocus(true);
    EXPECT_TRUE(notifications.Pending().empty()) << "a focus gain schedules nothing";
    events.Application.OnFocus(false);
    ASSERT_EQ(notifications.Pending().size(), 2u);
    // Time moves on before the return, so the notifications are cancelled at a later moment than
    // the one at which they were scheduled.
    clock.Advance(10min);
    events.Application.OnFocus(true);
    EXPECT_TRUE(notifications.Pending().empty()) << "back before they fire: the away notifications are cancelled";

    system.Dispose();
    // Raised after Dispose: nothing may be scheduled any more. The handler counts of 0 then show
    // that both subscriptions were removed, not merely ignored.
    events.Application.OnQuit();
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_EQ(events.Application.Quit.HandlerCount(), 0u);
    EXPECT_EQ(events.Application.Focus.HandlerCount(), 0u);
}
} // namespace
