// One mission row of the HUD: the mission's text, its progress bar and text while it runs, the completed look
// once it is done. Redraws the bar only when the progress changes. A row without a mission draws nothing, so it
// takes no taps from the world under it.
#pragma once

#include "engine/core/component.h"
#include "engine/text/text_argument_source.h"

#include <string>

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine
namespace Dravik::State::Missions
{
class MissionState;
}

namespace Dravik::UI
{
class Quest : public engine::Component, public engine::TextArgumentSource
{
public:
    struct Parts
    {
        engine::UiImage* progressBar = nullptr;
        engine::Label* progress = nullptr;
        engine::Label* missionTextCompleted = nullptr;
        engine::Node* progressBarBackground = nullptr;
        engine::Node* missionBackground = nullptr;
        engine::Node* missionBackgroundCompleted = nullptr;
        engine::Label* missionText = nullptr;
    };

    explicit Quest(Parts parts) : _parts(parts) {}
    const Parts& GetParts() const { return _parts; }

    void Initialize(State::Missions::MissionState* mission);
    std::optional<std::string> GetArgument(std::string_view name) const override;

    double lastProgressFloat = -1.0;
    std::string missionAmount;
    // Bar and text rewrites so far.
    int ProgressWrites() const { return _progressWrites; }
    State::Missions::MissionState* Mission() const { return _mission; }

protected:
    void Update() override;

private:
    void UpdateProgressBar();
    void UpdateMissionText();
    void ShowRunning(bool running);
    void ShowEmpty();

    Parts _parts;
    State::Missions::MissionState* _mission = nullptr;
    int _progressWrites = 0;
    bool _empty = false;
};
} // namespace Dravik::UI
