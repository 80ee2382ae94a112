// One ore row of the deposit screen: icon, name, yield share, rate and mined amount, or an empty slot.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::State
{
class DepositState;
} // namespace Dravik::State

namespace Dravik::UI
{
class OreDisplay : public engine::Component
{
public:
    struct Parts
    {
        engine::UiImage* oreImage = nullptr;
        engine::Label* oreName = nullptr;
        engine::Label* oreYield = nullptr; // optional
        engine::Label* oreRate = nullptr;
        engine::Label* oreMined = nullptr;
        engine::UiImage* emptyIcon = nullptr; // optional
        engine::UiImage* tint = nullptr;      // optional
        // Optional glyph over the image standing for the ore's picture, drawn in its tint on a faint tile.
        engine::Label* icon = nullptr;
    };
    explicit OreDisplay(Parts parts) : _parts(parts) {}

    // Row `index` of the deposit: its mined entry and its yield entry, which are parallel.
    void UpdateDisplayValues(const State::DepositState& deposit, int index, bool firstTime);
    void CreateEmptySlot(bool status);

private:
    Parts _parts;
};
} // namespace Dravik::UI
