/*
 * Shared behaviour of the reward cards: writes a card's look and texts to its widgets, skipping
 * those that were not set, and supplies the random source and game state its draws need.
 */
#include "ui/screens/crates/crate_card_view.h"

#include "engine/core/clone_map.h"
#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"

namespace Dravik::UI::MenuElements
{
// The copied _parts still point at the original card's widgets; without the remap a clone would
// write to the original. _random stays as it is, so a clone draws from the same source.
void CrateCardView::OnCloned(const engine::CloneMap& map)
{
    _parts.backgroundImage = map.Remap(_parts.backgroundImage);
    _parts.glyph = map.Remap(_parts.glyph);
    _parts.quantityText = map.Remap(_parts.quantityText);
    _parts.nameText = map.Remap(_parts.nameText);
}

engine::Random& CrateCardView::Random() const
{
    if (_random != nullptr)
    {
        return *_random;
    }
    // One generator shared by all cards that were given no source.
    static engine::Random fallback;
    return fallback;
}

State::GameState* CrateCardView::GameState()
{
    return Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
}

void CrateCardView::ShowLook(const std::string& glyph, const engine::Color& glyphColor,
                             const engine::Color& background)
{
    if (_parts.glyph != nullptr)
    {
        _parts.glyph->SetText(glyph);
        _parts.glyph->SetColor(glyphColor);
    }
    if (_parts.backgroundImage != nullptr)
    {
        _parts.backgroundImage->SetColor(background);
    }
}

void CrateCardView::SetQuantity(const std::string& text)
{
    if (_parts.quantityText != nullptr)
    {
        _parts.quantityText->SetText(text);
    }
}

void CrateCardView::SetName(const std::string& text)
{
    if (_parts.nameText != nullptr)
    {
        _parts.nameText->SetText(text);
    }
}
} // namespace Dravik::UI::MenuElements
