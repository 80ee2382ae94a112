// The deposit screen's second layout: the same behaviour, its ore list padded with empty slots to three rows.
#pragma once

#include "ui/screens/deposit/deposit_menu.h"

namespace Dravik::UI::Menus
{
class DepositMenuAlternate : public DepositMenu
{
protected:
    int MinimumOreRows() const override { return 3; }
};
} // namespace Dravik::UI::Menus
