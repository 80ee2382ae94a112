/*
 * Loads a notification's texts, timing and channel from a record.
 */
#include "game/data/notifications/notification_data.h"

namespace Dravik::Data::Notifications
{
void NotificationData::Read(const engine::FieldReader& in)
{
    _iconId = in.Optional<std::string>("_iconId", {});
    _title = in.Required<std::string>("_title");
    _description = in.Required<std::string>("_description");
    _fireTime = in.Required<float>("_fireTime");
    _channelId = in.Required<std::string>("_channelId");
    _channelName = in.Optional<std::string>("_channelName", {});
    _channelDescription = in.Optional<std::string>("_channelDescription", {});
    // Indexed by enum value, so the order has to match Importance: "Low" is found at index 2 and
    // becomes Importance::Low.
    static constexpr const char* names[] = {"None", "Min", "Low", "Default", "High"};
    std::string importance = in.Optional<std::string>("_importance", "Default");
    for (int i = 0; i < 5; ++i)
    {
        if (importance == names[i])
        {
            _importance = static_cast<Importance>(i);
            return;
        }
    }
    // Reached only when no name matched exactly, case included. An absent field reads as
    // "Default", which matches at index 3 and returns above.
    in.Fail("_importance", "must be None, Min, Low, Default or High, got \"" + importance + "\"");
}
} // namespace Dravik::Data::Notifications
