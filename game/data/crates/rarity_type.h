// Crate rarities.
#pragma once

namespace Dravik::Data::Crates
{
enum class RarityType
{
    Common = 0,
    Epic = 1,
    Legendary = 2,
};
} // namespace Dravik::Data::Crates
