// The server-time endpoint's answer: an ISO 8601 date-time with a zone, "2026-12-27T17:30:12Z",
// "2026-12-27T18:30:12.250+01:00" (up to seven fraction digits; surrounding white space ignored). Nothing else is
// read as a time, so a proxy's error page or a truncated body can never become a clock value.
#pragma once

#include <cstdint>
#include <string_view>

class ServerTime
{
public:
    // An answer more than this far ahead of the device clock is not believed.
    static constexpr std::int64_t MaxAheadOfDevice = 86'400LL * 10'000'000LL; // one day in ticks

    // UTC ticks since 0001-01-01; engine::DataError naming the fault for anything else.
    static std::int64_t ParseTicks(std::string_view text);

    // Whether a parsed answer may serve as "now": not earlier than the last server stamp (0: none yet) and not far
    // ahead of the device clock. A refusal is logged as a warning.
    static bool IsPlausible(std::int64_t serverTicks, std::int64_t lastServerStamp, std::int64_t deviceNowTicks);
};
