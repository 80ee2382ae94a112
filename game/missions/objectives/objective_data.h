// Base of the ten objective definitions embedded in a mission record: each knows the type of its progress state
// and makes a fresh one.
#pragma once

#include "engine/assets/field_reader.h"

#include <memory>
#include <typeindex>

namespace Dravik::State::Missions
{
class IObjective;
} // namespace Dravik::State::Missions

namespace Dravik::Data::Missions::Objectives
{
class ObjectiveData
{
public:
    virtual ~ObjectiveData() = default;
    virtual std::type_index StateType() const = 0;
    virtual std::unique_ptr<State::Missions::IObjective> CreateInstance() const = 0;
    virtual void Read(const engine::FieldReader& in) = 0;
};
} // namespace Dravik::Data::Missions::Objectives
