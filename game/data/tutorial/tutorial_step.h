// One step of a tutorial. Its objective and the start of the step belong to the tutorial system, which lives
// above the game model; the overlay shows the localized text keyed by the step asset's name, not _text.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <memory>
#include <string>

namespace Dravik::Tutorial
{
class TutorialSystem;
} // namespace Dravik::Tutorial
namespace Dravik::Tutorial::TutorialObjectives
{
class TutorialObjective;
} // namespace Dravik::Tutorial::TutorialObjectives

namespace Dravik::State
{
class TutorialState;
} // namespace Dravik::State

class TutorialStep : public engine::Asset
{
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Dravik::Tutorial::TutorialObjectives::TutorialObjective* Objective() const { return _objective.get(); }
    // Set by the tutorial system's reader: the objective type is defined above the game model.
    void SetObjective(std::shared_ptr<Dravik::Tutorial::TutorialObjectives::TutorialObjective> objective)
    {
        _objective = std::move(objective);
    }

    Dravik::Tutorial::TutorialSystem* System() const { return _tutorialSystem; }
    Dravik::State::TutorialState* State() const { return _state; }
    // The system and tutorial the step was last started for.
    void SetRun(Dravik::Tutorial::TutorialSystem* system, Dravik::State::TutorialState* state)
    {
        _tutorialSystem = system;
        _state = state;
    }

    void Read(const engine::FieldReader& in) { _text = in.Optional<std::string>("_text", {}); }

protected:
    std::shared_ptr<Dravik::Tutorial::TutorialObjectives::TutorialObjective>
        _objective; // shared: the owning type is incomplete here
    std::string _text;
    Dravik::Tutorial::TutorialSystem* _tutorialSystem = nullptr;
    Dravik::State::TutorialState* _state = nullptr;
};
