/*
 * Paints an upgrade card from values its caller has already formatted, writing to whichever
 * widgets the parts struct supplies and skipping the missing ones. Text goes through SetLabelText,
 * which compares before writing, so repeated refreshes with the same values cost little. The
 * affordability look is separate from the text: it is driven by SetPurchaseableState and
 * remembered in `_purchaseable`.
 */
#include "ui/screens/deposit/deposit_upgrade.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"

namespace Dravik::UI
{
namespace
{
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color PriceRefused{1.0f, 1.0f, 1.0f, 0.5f};
const engine::Color CardRefused{1.0f, 1.0f, 1.0f, 0.3f};
} // namespace

void SetLabelText(engine::Label* label, std::string_view text)
{
    if (label != nullptr && label->Text() != text)
    {
        label->SetText(text);
    }
}

void DepositUpgrade::UpdateAllInformation(const std::string& level, const std::string& stats, const std::string& price,
                                          float astronautStrength)
{
    UpdateLevel(level);
    UpdateStats(stats);
    UpdatePrice(price);
    UpdateAstronautIndicator(astronautStrength);
}

void DepositUpgrade::UpdateLevel(const std::string& level) { SetLabelText(_parts.level, "LVL " + level); }

void DepositUpgrade::UpdateStats(const std::string& stats) { SetLabelText(_parts.stats, stats); }

void DepositUpgrade::UpdatePrice(const std::string& price) { SetLabelText(_parts.price, price); }

// A strength of exactly 1.0 counts as no bonus: the badge is hidden and the stats return to white.
// At 1.5 the badge appears with "x" before the formatted number, and the stats take the astronaut
// colour. The hidden badge's label keeps its old text, which is rewritten before it matters again.
void DepositUpgrade::UpdateAstronautIndicator(float astronautStrength)
{
    const bool plain = astronautStrength == 1.0f;
    if (_parts.astronautIndicator != nullptr)
    {
        _parts.astronautIndicator->SetActive(!plain);
    }
    if (!plain)
    {
        SetLabelText(_parts.astronautStrength, "x" + DisplayFormat::FormatNumberAstronautStrength(astronautStrength));
    }
    if (_parts.stats != nullptr)
    {
        _parts.stats->SetColor(plain ? White : _parts.astronautSelectedColor);
    }
}

void DepositUpgrade::SetPurchaseableState(bool enoughMoney)
{
    if (enoughMoney)
    {
        // An empty optional does not equal true, so the first affordable call still paints the
        // card.
        if (_purchaseable == true)
        {
            return;
        }
        _purchaseable = true;
        if (_parts.price != nullptr)
        {
            _parts.price->SetColor(White);
        }
        if (_parts.buttonImage != nullptr)
        {
            _parts.buttonImage->SetColor(_parts.buttonColorInteractable);
        }
        if (_parts.cardImage != nullptr)
        {
            _parts.cardImage->SetColor(White);
        }
        if (_parts.upgradeArrow != nullptr)
        {
            _parts.upgradeArrow->SetActive(true);
        }
        return;
    }
    // Recording the refusal is what lets the next affordable call get past the early return and
    // restore the colours and arrow.
    _purchaseable = false;
    if (_parts.price != nullptr)
    {
        _parts.price->SetColor(PriceRefused);
    }
    if (_parts.buttonImage != nullptr)
    {
        _parts.buttonImage->SetColor(_parts.buttonColorDisabled);
    }
    if (_parts.cardImage != nullptr)
    {
        _parts.cardImage->SetColor(CardRefused);
    }
    if (_parts.upgradeArrow != nullptr)
    {
        _parts.upgradeArrow->SetActive(false);
    }
}
} // namespace Dravik::UI
