// The pointing hands of the tutorial overlay: each value is the index of the first hand a kind shows.
#pragma once

#include <cstdint>

namespace Dravik::Tutorial
{
enum class PressIndicatorType : std::int32_t
{
    FirstDeposit = 0,
    UpgradeDeposit = 1, // hands 1, 2, 3 (or 9, 10, 11 on the alternate deposit screen)
    MotherShip = 4,
    SellOreSelect = 5,
    SellOreSell = 6,
    ResearchMenu = 7,
    BoostsMenu = 8,
    UpgradeDepositAlternate = 9,
};
} // namespace Dravik::Tutorial
