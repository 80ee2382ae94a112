/*
 * Keeps the set of researched nodes as pointers during play and as text references around saving.
 * Write rebuilds the text list from the pointers before storing it; Read fills the text list and
 * then resolves it into pointers. Loading and outside additions both go through
 * AddToResearchedData, so null and duplicate nodes never enter the set.
 */
#include "game/state/research_state.h"

#include "game/data/research/research_data.h"
#include "game/state/saved_reference.h"

#include <algorithm>

namespace Dravik::State
{
bool ResearchState::Contains(const Data::Research::ResearchData* node) const
{
    return node != nullptr && std::find(_researchedData.begin(), _researchedData.end(), node) != _researchedData.end();
}

void ResearchState::AddToResearchedData(Data::Research::ResearchData* node)
{
    if (node != nullptr && !Contains(node))
    {
        _researchedData.push_back(node);
    }
}

void ResearchState::OnBeforeSerialize()
{
    _researched.clear();
    for (const Data::Research::ResearchData* node : _researchedData)
    {
        _researched.push_back(SavedReference::Write(node, "RID"));
    }
}

void ResearchState::OnAfterDeserialize()
{
    // Adds to the set without clearing it, so nodes already present stay. A reference that
    // resolves to null is dropped.
    for (const std::string& text : _researched)
    {
        AddToResearchedData(SavedReference::Resolve<Data::Research::ResearchData>(text));
    }
}

void ResearchState::Write(Json& out)
{
    OnBeforeSerialize();
    out["_researched"] = _researched;
}

void ResearchState::Read(const Json& in)
{
    if (const Json* list = JsonFields::Array(in, "_researched"))
    {
        _researched.clear();
        for (const Json& text : *list)
        {
            if (!text.is_string())
            {
                JsonFields::Fail("_researched", "saved references");
            }
            _researched.push_back(text.get<std::string>());
        }
    }
    OnAfterDeserialize();
}
} // namespace Dravik::State
