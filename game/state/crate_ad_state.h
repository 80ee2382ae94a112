// The free-crate ad's stamp: the same interval repair as the rewarded ads, no count.
#pragma once

#include "framework/format/date_time_parser.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine
{
class IClock;
} // namespace engine

namespace Dravik::State
{
class CrateAdState
{
public:
    using Json = nlohmann::ordered_json;
    using DateTime = Utils::DateTime;

    void SetFirstTimeLogin(float interval, const engine::IClock* clock = nullptr);
    bool IsIntervalCorrupted(float interval, const engine::IClock* clock = nullptr);
    void SetInitTime(float interval, const engine::IClock* clock = nullptr);
    void SetLastAdSeen(const engine::IClock* clock = nullptr);
    DateTime GetLastAdSeen();

    Json ToJson() const;
    static CrateAdState FromJson(const Json& in);

    std::string lastAdSeen;
};
} // namespace Dravik::State
