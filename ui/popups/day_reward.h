// One day's tile of the daily reward: the reward's picture in its colour, the day label, the reward's name and
// amount, an optional extra line, a glow for special days and the overlay of a done (with a check mark) or
// current day.
#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>

namespace engine
{
class Label;
class Node;
class LocalizedLabel;
} // namespace engine
namespace Dravik::Data::DailyRewards
{
class DailyRewardData;
}

namespace Dravik::UI::MenuElements
{
class DayReward : public engine::Component
{
public:
    struct Parts
    {
        engine::Label* rewardImage = nullptr;
        engine::Label* dayLabel = nullptr;
        engine::Label* amountText = nullptr;
        engine::Label* additionalInfoText = nullptr; // optional
        engine::Node* overlay = nullptr;
        engine::Node* overlayCheckmark = nullptr;
        engine::Node* glow = nullptr;
    };
    enum class Look
    {
        Plain,
        Done,
        Current,
    };

    explicit DayReward(Parts parts) : _parts(parts) {}

    // Builds a tile under `parent` in the given box.
    static DayReward& Build(engine::Node& parent, int index, glm::vec2 min, glm::vec2 max);

    void Init(const Data::DailyRewards::DailyRewardData& data, int currentStreak);
    void ResetTile();

    int dayNo = 0;
    Look Shown() const { return _look; }
    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
    Look _look = Look::Plain;
};
} // namespace Dravik::UI::MenuElements
