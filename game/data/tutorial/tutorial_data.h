// A tutorial: what starts it and its steps in order. The trigger kinds are defined by the tutorial system, whose
// reader sets the trigger.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/tutorial/tutorial_step.h"

#include <memory>
#include <vector>

namespace Dravik::Tutorial::TutorialTriggers
{
class TutorialTrigger;
} // namespace Dravik::Tutorial::TutorialTriggers

class TutorialData : public engine::Asset
{
public:
    Dravik::Tutorial::TutorialTriggers::TutorialTrigger* Trigger() const { return _trigger.get(); }
    void SetTrigger(std::shared_ptr<Dravik::Tutorial::TutorialTriggers::TutorialTrigger> trigger)
    {
        _trigger = std::move(trigger);
    }
    const std::vector<engine::AssetRef<TutorialStep>>& TutorialSteps() const { return _tutorialSteps; }
    void SetTutorialSteps(std::vector<engine::AssetRef<TutorialStep>> steps) { _tutorialSteps = std::move(steps); }

    void Read(const engine::FieldReader& in)
    {
        if (in.Has("_tutorialSteps"))
        {
            in.RefList("_tutorialSteps", _tutorialSteps);
        }
    }

private:
    std::shared_ptr<Dravik::Tutorial::TutorialTriggers::TutorialTrigger>
        _trigger; // shared: the owning type is incomplete here
    std::vector<engine::AssetRef<TutorialStep>> _tutorialSteps;
};
