// The shared behaviour of the ten progress states: progress as Current / Total and its "a/b" text.
#pragma once

#include "framework/format/display_format.h"
#include "game/missions/objectives/i_objective.h"

#include <string>

namespace Dravik::State::Missions
{
// Derives the ratio, the text and the completion test from one pair, Current and Total, which a
// concrete state supplies. Writing, reading and disposal do nothing unless overridden.
template <class T> class ObjectiveState : public IObjective
{
public:
    double ProgressFloat() const override { return Current() / Total(); }
    std::string ProgressString() const override
    {
        return UI::DisplayFormat::DisplayAmount(Current()) + "/" + UI::DisplayFormat::DisplayAmount(Total());
    }
    std::string TotalString() const override { return std::string(); }
    bool Completed() const override { return Current() >= Total(); }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override
    {
        // A definition of another type yields null, so derived states check _data before using it;
        // the pointer is borrowed and must stay valid.
        _data = dynamic_cast<const T*>(data);
    }
    void Dispose() override {}
    void Write(Json&) const override {}
    void Read(const Json&) override {}

protected:
    const T* _data = nullptr;
};
} // namespace Dravik::State::Missions
