/*
 * Sums the worth of the whole stock, and saves and loads its three lists. Each list becomes an
 * array with one object per entry in list order; loading builds new entries, each of which reads
 * its own record.
 */
#include "game/state/resources_state.h"

#include "game/data/recipe_data.h"

namespace Dravik::State
{
namespace
{
template <class T> Json WriteList(const std::vector<std::unique_ptr<T>>& list)
{
    Json out = Json::array();
    for (const auto& entry : list)
    {
        Json record = Json::object();
        entry->Write(record);
        out.push_back(std::move(record));
    }
    return out;
}

// When the array is found it replaces the list and destroys the old entries, so pointers to them
// must not be kept across a load.
template <class T> void ReadList(const Json& in, std::string_view name, std::vector<std::unique_ptr<T>>& list)
{
    if (const Json* array = JsonFields::Array(in, name))
    {
        list.clear();
        for (const Json& record : *array)
        {
            if (record.is_null())
            {
                continue; // a hole in the list holds nothing to keep
            }
            auto entry = std::make_unique<T>();
            // The entry joins the list only after its read succeeds, so an exception leaves no
            // half-read entry behind.
            entry->Read(record);
            list.push_back(std::move(entry));
        }
    }
}
} // namespace

double ResourcesState::GetValue() const
{
    double value = 0.0;
    for (const auto& ore : Ores)
    {
        value += ore->TotalValue();
    }
    for (const auto* list : {&Alloys, &Items})
    {
        for (const auto& entry : *list)
        {
            // An entry without a linked recipe adds nothing. One with value 2.5 and amount 4 adds
            // 10.
            if (entry->Recipe != nullptr)
            {
                value += entry->Recipe->Value() * entry->_amount;
            }
        }
    }
    return value;
}

void ResourcesState::Write(Json& out) const
{
    out["Ores"] = WriteList(Ores);
    out["Alloys"] = WriteList(Alloys);
    out["Items"] = WriteList(Items);
}

void ResourcesState::Read(const Json& in)
{
    ReadList(in, "Ores", Ores);
    ReadList(in, "Alloys", Alloys);
    ReadList(in, "Items", Items);
}
} // namespace Dravik::State
