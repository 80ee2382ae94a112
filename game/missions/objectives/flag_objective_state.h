// Base of the objectives that are either done or not (_current 0 or 1, total 1), with their saved flag.
#pragma once

#include "game/missions/objectives/objective_context.h"
#include "game/missions/objectives/objective_state.h"

namespace Dravik::State::Missions
{
template <class T> class FlagObjectiveState : public ObjectiveState<T>
{
public:
    double Current() const override { return static_cast<double>(_current); }
    double Total() const override { return 1.0; }
    void Write(IObjective::Json& out) const override { out["_current"] = _current; }
    void Read(const IObjective::Json& in) override
    {
        double value = _current;
        ReadNumber(in, "_current", value);
        _current = static_cast<float>(value);
    }

    float _current = 0.0f;

protected:
    Events::GameEvents* _events = nullptr;
};
} // namespace Dravik::State::Missions
