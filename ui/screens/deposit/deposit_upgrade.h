// One upgrade card of the deposit screen: level, value, price, the affordability look and the badge of the
// deployed astronaut's multiplier.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::UI
{
class DepositUpgrade : public engine::Component
{
public:
    struct Parts
    {
        engine::UiImage* cardImage = nullptr; // optional
        engine::UiImage* buttonImage = nullptr;
        engine::Color buttonColorInteractable{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color buttonColorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
        engine::Node* upgradeArrow = nullptr; // optional
        engine::Label* level = nullptr;
        engine::Label* stats = nullptr;
        engine::Label* price = nullptr;
        engine::Node* astronautIndicator = nullptr;
        engine::Label* astronautStrength = nullptr;
        engine::Color astronautSelectedColor{0.71f, 0.48f, 1.0f, 1.0f};
    };
    explicit DepositUpgrade(Parts parts) : _parts(parts) {}

    void UpdateAllInformation(const std::string& level, const std::string& stats, const std::string& price,
                              float astronautStrength);
    void UpdateLevel(const std::string& level);
    void UpdateStats(const std::string& stats);
    void UpdatePrice(const std::string& price);
    void UpdateAstronautIndicator(float astronautStrength);
    // The affordable look is applied once per change; the refused look on every call.
    void SetPurchaseableState(bool enoughMoney);
    // Last state applied, none before the first call.
    std::optional<bool> Purchaseable() const { return _purchaseable; }

private:
    Parts _parts;
    // The look's state is kept here rather than read back from the price colour, which a theme could change.
    std::optional<bool> _purchaseable;
};

// Writes the text only when it differs, so an unchanged label keeps its laid-out glyphs.
void SetLabelText(engine::Label* label, std::string_view text);
} // namespace Dravik::UI
