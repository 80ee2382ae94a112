// A tile that shows one mission reward's picture and amount.
#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>

namespace engine
{
class Label;
class Node;
} // namespace engine
namespace Dravik::Data::Missions::Rewards
{
class IReward;
}

namespace Dravik::UI
{
class RewardDisplay : public engine::Component
{
public:
    RewardDisplay(engine::Label* image, engine::Label* amount) : _image(image), _amount(amount) {}
    static RewardDisplay& Build(engine::Node& parent, glm::vec2 min, glm::vec2 max);

    void UpdateReward(const Data::Missions::Rewards::IReward& reward);

private:
    engine::Label* _image;
    engine::Label* _amount;
};
} // namespace Dravik::UI
