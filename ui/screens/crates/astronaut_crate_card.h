// A crate card of one astronaut card: an astronaut drawn evenly from the candidates of the card's rarity, with
// its trait icons and its strength at its current level.
#pragma once

#include "ui/screens/crates/crate_card_view.h"

#include <array>
#include <vector>

namespace Dravik::State
{
class AstronautState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class AstronautCrateCard : public engine::Clonable<AstronautCrateCard, CrateCardView>
{
public:
    struct TraitParts
    {
        std::array<engine::Node*, 3> traitIcons{}; // MiningRate, ShipSpeed, CargoSize
        engine::Label* strengthText = nullptr;
    };
    void SetTraitParts(const TraitParts& parts) { _traits = parts; }

    void Init(const std::vector<State::AstronautState*>& astronauts);
    void ReInit() override;
    void Refresh() override;
    State::AstronautState* Astronaut() const { return _astronaut; }

    void UpdateVisuals();
    void UpdateStrengthUI();
    void UpdateTraitIcons();
    float GetTraitsStrength() const;
    void SetTraitIconActive(int trait, bool active);

    void OnCloned(const engine::CloneMap& map) override;

private:
    TraitParts _traits;
    State::AstronautState* _astronaut = nullptr;
    std::vector<State::AstronautState*> _astronauts;
};
} // namespace Dravik::UI::MenuElements
