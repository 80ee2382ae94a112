// The shared part of the six reward card views: the picture, glyph, amount and name widgets a card fills in, the
// random source its draws come from, and the copy the reveal popup makes of it (a plain clone of the card).
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "game/crates/crate_card.h"

#include <string>

namespace engine
{
class CloneMap;
class Label;
class Random;
class UiImage;
} // namespace engine
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class CrateCardView : public engine::Component, public ::CrateCard
{
public:
    struct Parts
    {
        engine::UiImage* backgroundImage = nullptr;
        engine::Label* glyph = nullptr;
        engine::Label* quantityText = nullptr;
        engine::Label* nameText = nullptr;
    };

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    // The platform's uniform random source the card draws from; the crates screen hands in its own.
    void SetRandom(engine::Random* random) { _random = random; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    CrateCardView() = default;
    CrateCardView(const CrateCardView& other) = default;

    engine::Random& Random() const;
    static State::GameState* GameState();
    // Glyph, its colour and the card's tint, in one call.
    void ShowLook(const std::string& glyph, const engine::Color& glyphColor, const engine::Color& background);
    void SetQuantity(const std::string& text);
    void SetName(const std::string& text);

private:
    Parts _parts;
    engine::Random* _random = nullptr;
};
} // namespace Dravik::UI::MenuElements
