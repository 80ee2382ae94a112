/*
 * Shared helpers for the store views: the time left of an offer window, its text, and the glyphs,
 * colours and bound words of a product. SecondsLeft measures activation plus length against Now;
 * an endless window gives infinity, which Countdown turns into the no-end sign, so the two can be
 * chained without a special case.
 */
#include "ui/screens/store/store_look.h"

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/services/service_locator.h"
#include "game/state/product_state.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Dravik::UI::StoreLook
{
// The registered clock wins, and DateTimeParser's own time is only the fallback. The clock's time
// is floored to whole DateTimeTicks to fit Utils::DateTime.
Utils::DateTime Now()
{
    if (auto* clock = Corvane::Services::ServiceLocator::Instance().Resolve<engine::IClock>())
    {
        return std::chrono::floor<Utils::DateTimeTicks>(clock->UtcNow());
    }
    return Utils::DateTimeParser::GetDateTimeNow();
}

bool NeverEnds(int availableTime) { return availableTime == -1; }

int AvailableTime(const State::ProductState& state, const Data::Store::SpecialOfferConfig* family)
{
    // A config equal to a default-made one counts as having no timing. Without a family the
    // default's length is returned.
    if (state.SpecialOfferConfig() == Data::Store::SpecialOfferConfig{} && family != nullptr)
    {
        return family->AvailableTime();
    }
    return state.SpecialOfferConfig().AvailableTime();
}

double SecondsLeft(Utils::DateTime activation, int availableTime)
{
    if (NeverEnds(availableTime))
    {
        return std::numeric_limits<double>::infinity();
    }
    const auto left = activation + std::chrono::seconds(availableTime) - Now();
    return std::chrono::duration<double>(left).count();
}

std::string Countdown(double seconds, bool withDays)
{
    if (std::isinf(seconds) && seconds > 0.0)
    {
        return NoEndText;
    }
    // The fraction is cut off and anything below zero counts as 0. 93784 seconds give
    // "01:02:03:04" with days and "02:03:04" without, where the one whole day is dropped.
    const long long total = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    char text[48];
    if (withDays)
    {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", total / 86400, total / 3600 % 24,
                      total / 60 % 60, total % 60);
    }
    else
    {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
    }
    return text;
}

std::string ProductGlyph(const std::string& sprite) { return Theme::Default().IconGlyph(sprite); }

engine::Color ProductColor(const std::string& sprite)
{
    const Theme& theme = Theme::Default();
    // Matched by prefix, so any sprite name beginning with one of these words takes its colour;
    // the rest get the accent.
    if (sprite.starts_with("relics"))
    {
        return theme.Color("relics");
    }
    if (sprite.starts_with("science"))
    {
        return theme.Color("science");
    }
    if (sprite.starts_with("cash"))
    {
        return theme.Color("cash");
    }
    if (sprite.starts_with("astronaut"))
    {
        return theme.Color("raritySuperLegendary");
    }
    return theme.Color("accent");
}

void BindFree(engine::Label& label) { ScreenTexts::Bind(label, Table, FreeKey, FreeKey); }

void BindName(engine::Label& label, const std::string& name) { ScreenTexts::Bind(label, NamesTable, name, name); }

void BindFixed(engine::Label& label, std::string_view key) { ScreenTexts::Bind(label, Table, key, key); }
} // namespace Dravik::UI::StoreLook
