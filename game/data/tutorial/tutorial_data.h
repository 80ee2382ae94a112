// A tutorial: what starts it and its steps in order. The trigger type is defined by the tutorial system.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/tutorial/tutorial_step.h"

#include <memory>
#include <vector>

class TutorialTrigger;

class TutorialData : public engine::Asset
{
public:
    TutorialTrigger* Trigger() const { return _trigger.get(); }
    void SetTrigger(std::shared_ptr<TutorialTrigger> trigger) { _trigger = std::move(trigger); }
    const std::vector<engine::AssetRef<TutorialStep>>& TutorialSteps() const { return _tutorialSteps; }

    void Read(const engine::FieldReader& in)
    {
        if (in.Has("_tutorialSteps"))
        {
            in.RefList("_tutorialSteps", _tutorialSteps);
        }
    }

private:
    std::shared_ptr<TutorialTrigger> _trigger; // shared: the owning type is incomplete here
    std::vector<engine::AssetRef<TutorialStep>> _tutorialSteps;
};
