/*
 * Translates interface sound values into their names and back through one table indexed by the
 * enumerator's number.
 */
#include "framework/sound/ui_sound_type.h"

#include <array>

namespace
{
// The order must follow the enumeration: CrateTick is 19, so its name stands at index 19.
constexpr std::array<std::string_view, kUISoundTypeCount> kNames = {
    "TimeAwayPopUp",
    "GeneralButton",
    "UpgradeDeposit",
    "PurchaseDeposit",
    "SellResources",
    "PurchaseRecipe",
    "PurchaseSmelter",
    "PurchaseCrafter",
    "Back",
    "SelectResource",
    "SwitchCategory",
    "SelectRecipe",
    "ConfirmButtom",
    "CannotPurchase",
    "StorePurchaseSuccess",
    "DropOffOreToMothership",
    "TutorialTextBoxOpening",
    "TutorialTextTyping",
    "OpenCrateStart",
    "CrateTick",
};
} // namespace

std::string_view SoundEnumName(UISoundType value)
{
    const int index = static_cast<int>(value);
    // A number such as -1 or 20 yields an empty view instead of an access outside the table.
    return index >= 0 && index < kUISoundTypeCount ? kNames[static_cast<size_t>(index)] : std::string_view();
}

std::optional<UISoundType> ParseUISoundType(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<UISoundType>(i);
        }
    }
    return std::nullopt;
}
