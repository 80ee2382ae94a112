// Shortens crafting and sets the crafter model the world view shows.
#pragma once

#include "game/research/research_node.h"

namespace Dravik::Data::Research
{
class CrafterTime : public ResearchNode
{
public:
    float Value() const { return _value; }
    int ModelNumber() const { return _modelNumber; }
    void SetValues(State::GameState& state) const override;
    bool Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);
    void SetValue(float v) { _value = v; }
    void SetModelNumber(int v) { _modelNumber = v; }

private:
    float _value = 1.0f;
    int _modelNumber = 0;
};
} // namespace Dravik::Data::Research
