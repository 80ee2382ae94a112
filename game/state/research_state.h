// The researched nodes, saved as "RID" references. Unlocking and locking (costs, effects, events) come with the
// research system; the session's repairs need the set and its plain additions.
#pragma once

#include "game/state/json_fields.h"

#include <string>
#include <vector>

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::State
{
class ResearchState
{
public:
    bool Contains(const Data::Research::ResearchData* node) const;
    // Adds the node with no cost, effect or event.
    void AddToResearchedData(Data::Research::ResearchData* node);
    const std::vector<Data::Research::ResearchData*>& Researched() const { return _researchedData; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();
    void Write(Json& out);
    void Read(const Json& in);

    // Only meaningful around saving and loading.
    std::vector<std::string> _researched;

private:
    // A set by identity, kept in insertion order so saves are stable.
    std::vector<Data::Research::ResearchData*> _researchedData;
};
} // namespace Dravik::State
