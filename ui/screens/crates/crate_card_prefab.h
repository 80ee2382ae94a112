// Builders of the six reward cards (the templates the crates screen hands its crates): a rounded face with the
// kind's glyph, the amount and the name; the astronaut card adds its trait icons and strength.
#pragma once

#include "game/crates/crate_card_setup.h"

#include <glm/vec2.hpp>

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::UI::MenuElements
{
class CrateCardView;

class CrateCardPrefab
{
public:
    static constexpr glm::vec2 CardSize{200.0f, 270.0f};
    // A card of the kind under `parent`, centred on its anchor, not yet initialized.
    static CrateCardView& Build(engine::Node& parent, CrateCardKind kind);
};
} // namespace Dravik::UI::MenuElements
