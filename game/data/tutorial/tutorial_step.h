// One step of a tutorial. Its objective and the start of the step belong to the tutorial system, which lives
// above the game model; the overlay shows the localized text keyed by the step asset's name, not _text.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <memory>
#include <string>

class TutorialObjective;
class TutorialSystem;

namespace Dravik::State
{
class TutorialState;
} // namespace Dravik::State

class TutorialStep : public engine::Asset
{
public:
    const std::string& Text() const { return _text; }
    TutorialObjective* Objective() const { return _objective.get(); }
    // Set by the tutorial system's reader: the objective type is defined above the game model.
    void SetObjective(std::shared_ptr<TutorialObjective> objective) { _objective = std::move(objective); }

    TutorialSystem* System() const { return _tutorialSystem; }
    Dravik::State::TutorialState* State() const { return _state; }

    void Read(const engine::FieldReader& in) { _text = in.Optional<std::string>("_text", {}); }

protected:
    std::shared_ptr<TutorialObjective> _objective; // shared: the owning type is incomplete here
    std::string _text;
    TutorialSystem* _tutorialSystem = nullptr;
    Dravik::State::TutorialState* _state = nullptr;
};
