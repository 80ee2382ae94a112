/*
 * Fills an ore row from a deposit's state. A first call sets what stays the same for the row,
 * namely icon, name, tint and yield share, while later calls rewrite just the rate and mined
 * amount, so a frequent refresh stays cheap. CreateEmptySlot switches the same widgets between the
 * filled and the empty look.
 */
#include "ui/screens/deposit/ore_display.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"
#include "game/core/deposit.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/state/deposit_state.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/theme/theme.h"

namespace Dravik::UI
{
namespace
{
void SetActive(engine::Component* part, bool active)
{
    if (part != nullptr)
    {
        part->GetNode().SetActive(active);
    }
}
} // namespace

void OreDisplay::UpdateDisplayValues(const State::DepositState& deposit, int index, bool firstTime)
{
    // A negative index turns into a huge unsigned value here, so the bounds checks below reject it
    // too. Both lists are checked because they are read with the same index.
    const auto i = static_cast<std::size_t>(index);
    if (deposit.Type == nullptr || i >= deposit.Type->Ores().size() || i >= deposit.Mined.size())
    {
        return;
    }
    const float yield = deposit.Type->Ores()[i].Yield();
    const State::OreState& mined = deposit.Mined[i];
    if (firstTime)
    {
        CreateEmptySlot(false);
        if (mined.Ore != nullptr)
        {
            if (_parts.oreImage != nullptr)
            {
                // Icons are drawn in the ore's tint; the data's picture names have no atlas yet.
                engine::Color tint = mined.Ore->Tint();
                if (_parts.icon != nullptr)
                {
                    _parts.icon->SetText(Theme::Default().IconGlyph(mined.Ore->Image()));
                    _parts.icon->SetColor(tint);
                    // Fades the local copy alone, after the glyph has taken the full tint: an
                    // alpha of 1.0 leaves the tile at 0.22. Without a glyph the image keeps the
                    // full tint.
                    tint.a *= 0.22f;
                }
                _parts.oreImage->SetColor(tint);
            }
            ScreenTexts::BindName(_parts.oreName, mined.Ore->Name());
            if (_parts.tint != nullptr)
            {
                _parts.tint->SetColor(mined.Ore->Tint());
            }
        }
        SetLabelText(_parts.oreYield, DisplayFormat::DisplayPercent(yield));
    }
    // The ore's share of the whole deposit's rate: a mine rate of 10 with a yield of 0.4 shows 4.
    SetLabelText(_parts.oreRate, DisplayFormat::DisplayRate(Core::Deposit::GetMineRate(deposit) * yield));
    SetLabelText(_parts.oreMined, DisplayFormat::DisplayAmount(mined.Amount));
}

// True shows the empty icon and hides the ore's widgets, false does the reverse. The yield label
// is left as it is.
void OreDisplay::CreateEmptySlot(bool status)
{
    SetActive(_parts.oreImage, !status);
    SetActive(_parts.oreName, !status);
    SetActive(_parts.oreRate, !status);
    SetActive(_parts.oreMined, !status);
    SetActive(_parts.emptyIcon, status);
    SetActive(_parts.tint, !status);
}
} // namespace Dravik::UI
