// What a currency product grants: relics (hard currency) or cash.
#pragma once

namespace Dravik::Data::Store
{
enum class CurrencyType
{
    Relics = 0,
    Money = 1,
};
} // namespace Dravik::Data::Store
