// The progress of one mission's objective, as the quest rows read it and the save keeps it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Dravik::Data::Missions::Objectives
{
class ObjectiveData;
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
class IObjective
{
public:
    using Json = nlohmann::ordered_json;

    virtual ~IObjective() = default;
    virtual double ProgressFloat() const = 0;
    virtual std::string ProgressString() const = 0;
    virtual std::string TotalString() const = 0;
    virtual bool Completed() const = 0;
    virtual double Current() const = 0;
    virtual double Total() const = 0;
    // Binds the definition, subscribes and reads the live state; only the saved progress survives from before.
    virtual void Initialize(const Data::Missions::Objectives::ObjectiveData* data) = 0;
    // Removes exactly what Initialize subscribed; safe to call more than once.
    virtual void Dispose() = 0;

    // The concrete state's class name, written with the saved progress.
    virtual const char* TypeName() const = 0;
    virtual void Write(Json& out) const = 0;
    virtual void Read(const Json& in) = 0;
};
} // namespace Dravik::State::Missions
