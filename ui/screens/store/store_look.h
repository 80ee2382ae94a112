// What every store view shares: where its words come from, the glyph that stands for a product's picture, the
// wall clock the offers follow (the registered clock, so tests move it) and the countdown texts. A window of -1
// seconds never ends: its time left reads as the "no end" sign, never as a finished "00:00".
#pragma once

#include "engine/math/color.h"
#include "framework/format/date_time_parser.h"

#include <string>
#include <string_view>

namespace engine
{
class Label;
} // namespace engine
namespace Dravik::Data::Store
{
class SpecialOfferConfig;
} // namespace Dravik::Data::Store
namespace Dravik::State
{
class ProductState;
} // namespace Dravik::State

namespace Dravik::UI::StoreLook
{
// The screens' table, and the product names' table.
inline constexpr std::string_view Table = "Screens";
inline constexpr std::string_view NamesTable = "GameData";
// What every buy button says where a price would be: products are granted when chosen.
inline constexpr std::string_view FreeKey = "Free";
// The old-price place of an offer names the offer.
inline constexpr std::string_view OfferKey = "Special offer";
inline constexpr const char* NoEndText = "\u221E";

Utils::DateTime Now();
// Seconds left of a window opened at `activation` lasting `availableTime` seconds; +infinity for -1.
double SecondsLeft(Utils::DateTime activation, int availableTime);
bool NeverEnds(int availableTime);
// The window length of the state: its own timing, which the store points at its family's (the offer passes read
// the same); the family's when the state has none.
int AvailableTime(const State::ProductState& state, const Data::Store::SpecialOfferConfig* family);
// "hh:mm:ss" with the hours of the day (whole days are not shown), or "dd:hh:mm:ss".
std::string Countdown(double seconds, bool withDays);

std::string ProductGlyph(const std::string& sprite);
engine::Color ProductColor(const std::string& sprite);

// Binds the label to "Free" (and shows it).
void BindFree(engine::Label& label);
void BindName(engine::Label& label, const std::string& name);
void BindFixed(engine::Label& label, std::string_view key);
} // namespace Dravik::UI::StoreLook
