// The text and timing of one local notification (the out-of-power and the seven-days-away one).
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <string>

namespace Dravik::Data::Notifications
{
// The platform's channel importance levels.
enum class Importance
{
    // The values double as indexes into the name table in NotificationData::Read, so they must
    // stay contiguous from 0 and in that table's order.
    None = 0,
    Min = 1,
    Low = 2,
    Default = 3,
    High = 4,
};

class NotificationData : public engine::Asset
{
public:
    const std::string& IconId() const { return _iconId; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    float FireTime() const { return _fireTime; } // minutes
    // Read requires the channel's id, but leaves its name and description empty when the record
    // omits them.
    const std::string& ChannelId() const { return _channelId; }
    const std::string& ChannelName() const { return _channelName; }
    const std::string& ChannelDescription() const { return _channelDescription; }
    Importance NotificationImportance() const { return _importance; }

    void Read(const engine::FieldReader& in);

private:
    std::string _iconId;
    std::string _title;
    std::string _description;
    float _fireTime = 0.0f;
    std::string _channelId;
    std::string _channelName;
    std::string _channelDescription;
    // Agrees with the "Default" text that Read assumes for an absent field, so a notification that
    // was never read and one without the field have the same importance.
    Importance _importance = Importance::Default;
};
} // namespace Dravik::Data::Notifications
