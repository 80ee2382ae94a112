/*
 * Draws one mission row for the mission passed to Initialize, which writes its text at once.
 * Update then checks the mission each frame and picks one of three looks: empty without a mission,
 * bar and progress text while it is active, completed otherwise. The row is itself the text
 * argument source, so the localized text can take the mission's amount from it.
 */
#include "ui/hud/quest.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/missions/mission_state.h"
#include "game/missions/objectives/i_objective.h"
#include "ui/hud/hud_texts.h"

namespace Dravik::UI
{
namespace
{
void Show(engine::Node* node, bool on)
{
    if (node != nullptr)
    {
        node->SetActive(on);
    }
}
} // namespace

void Quest::ShowEmpty()
{
    // Keeps Update from repeating this each frame, and tells ShowRunning that the children must be
    // switched back on.
    _empty = true;
    for (engine::Node& child : GetNode().Children())
    {
        child.SetActive(false);
    }
}

void Quest::ShowRunning(bool running)
{
    if (_empty)
    {
        _empty = false;
        for (engine::Node& child : GetNode().Children())
        {
            child.SetActive(true);
        }
        // The loop above also woke the completed text, which ShowRunning otherwise leaves alone.
        Show(_parts.missionTextCompleted != nullptr ? &_parts.missionTextCompleted->GetNode() : nullptr, false);
    }
    Show(_parts.progress != nullptr ? &_parts.progress->GetNode() : nullptr, running);
    Show(_parts.progressBar != nullptr ? &_parts.progressBar->GetNode() : nullptr, running);
    Show(_parts.progressBarBackground, running);
    Show(_parts.missionBackground, running);
    Show(_parts.missionBackgroundCompleted, !running);
}

void Quest::Initialize(State::Missions::MissionState* mission)
{
    _mission = mission;
    // With -1 here, any other progress counts as a change, so the bar is redrawn even if the new
    // mission stands where the last one did, say both at 0.5.
    lastProgressFloat = -1.0;
    if (_mission != nullptr && _mission->Active())
    {
        ShowRunning(true);
        UpdateProgressBar();
    }
    UpdateMissionText();
}

void Quest::UpdateProgressBar()
{
    if (_mission == nullptr || _mission->Objective == nullptr)
    {
        return;
    }
    const float progress = static_cast<float>(_mission->Objective->ProgressFloat());
    if (static_cast<float>(lastProgressFloat) == progress)
    {
        return;
    }
    lastProgressFloat = progress;
    ++_progressWrites;
    if (_parts.progressBar != nullptr)
    {
        _parts.progressBar->SetFillAmount(progress);
    }
    if (_parts.progress != nullptr)
    {
        _parts.progress->SetText(_mission->Objective->ProgressString());
    }
    Show(_parts.missionTextCompleted != nullptr ? &_parts.missionTextCompleted->GetNode() : nullptr, false);
}

void Quest::UpdateMissionText()
{
    if (_mission == nullptr)
    {
        return;
    }
    // Filled before the lookup, because Get is handed this row and GetArgument answers from this
    // field.
    missionAmount = _mission->Objective != nullptr ? _mission->Objective->TotalString() : std::string();
    if (_parts.missionText != nullptr)
    {
        _parts.missionText->SetText(HudTexts::Get("Missions", _mission->GetMIDString(), this));
    }
}

std::optional<std::string> Quest::GetArgument(std::string_view name) const
{
    if (name == "missionAmount")
    {
        return missionAmount;
    }
    return std::nullopt;
}

void Quest::Update()
{
    if (_mission == nullptr)
    {
        if (!_empty)
        {
            ShowEmpty();
        }
        return;
    }
    if (_mission->Active())
    {
        UpdateProgressBar();
        return;
    }
    // Must come before the completed text is shown: on a row that was empty, ShowRunning hides
    // that text.
    ShowRunning(false);
    Show(_parts.missionTextCompleted != nullptr ? &_parts.missionTextCompleted->GetNode() : nullptr, true);
}
} // namespace Dravik::UI
