// Progress of one tutorial.
#pragma once

#include "game/state/json_fields.h"

#include <cstdint>
#include <string>

class TutorialData;

namespace Dravik::State
{
class TutorialState
{
public:
    // Starts with an empty reference and null Data, for Read to fill.
    TutorialState() = default;
    explicit TutorialState(::TutorialData* data);

    void OnAfterDeserialize();
    void Write(Json& out) const;
    void Read(const Json& in);

    bool IsComplete = false;
    // The saved form of Data; OnAfterDeserialize turns it back into the pointer.
    std::string _tutorialPrefix;

    // Not saved.
    ::TutorialData* Data = nullptr;
    std::int32_t CurrentTutorialStep = 0;
};
} // namespace Dravik::State
