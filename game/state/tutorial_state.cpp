/*
 * Saves a tutorial as its completion flag and a text reference to its data, and resolves that
 * reference into a pointer after reading.
 */
#include "game/state/tutorial_state.h"

#include "game/data/tutorial/tutorial_data.h"
#include "game/state/saved_reference.h"

namespace Dravik::State
{
TutorialState::TutorialState(::TutorialData* data) : _tutorialPrefix(SavedReference::Write(data, "TID")), Data(data) {}

void TutorialState::OnAfterDeserialize()
{
    // With no serializer or an empty reference, Data keeps its value.
    if (SavedReference::Serializer() != nullptr && !_tutorialPrefix.empty())
    {
        Data = SavedReference::Resolve<::TutorialData>(_tutorialPrefix);
    }
}

void TutorialState::Write(Json& out) const
{
    out["IsComplete"] = IsComplete;
    out["_tutorialPrefix"] = _tutorialPrefix;
}

void TutorialState::Read(const Json& in)
{
    JsonFields::Read(in, "IsComplete", IsComplete);
    JsonFields::Read(in, "_tutorialPrefix", _tutorialPrefix);
    // Comes last because it resolves the reference just read.
    OnAfterDeserialize();
}
} // namespace Dravik::State
