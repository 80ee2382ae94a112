// The interface sounds every screen asks for by value. Values are stored and compared as numbers; their names are
// also the names of the pooled sources that play them.
#pragma once

#include <optional>
#include <string_view>

enum class UISoundType
{
    TimeAwayPopUp = 0,
    GeneralButton = 1,
    UpgradeDeposit = 2,
    PurchaseDeposit = 3,
    SellResources = 4,
    PurchaseRecipe = 5,
    PurchaseSmelter = 6,
    PurchaseCrafter = 7,
    Back = 8,
    SelectResource = 9,
    SwitchCategory = 10,
    SelectRecipe = 11,
    ConfirmButtom = 12,
    CannotPurchase = 13,
    StorePurchaseSuccess = 14,
    DropOffOreToMothership = 15,
    TutorialTextBoxOpening = 16,
    TutorialTextTyping = 17,
    OpenCrateStart = 18,
    CrateTick = 19,
};

inline constexpr int kUISoundTypeCount = 20;

// The enumerator's name; empty for a value outside the enumeration.
std::string_view SoundEnumName(UISoundType value);
// Exact, case-sensitive.
std::optional<UISoundType> ParseUISoundType(std::string_view name);
