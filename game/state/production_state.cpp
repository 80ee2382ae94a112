/*
 * Saves and loads the smelting and crafting slots and the two unlock counts or lists beside them.
 * Slots are written in list order and rebuilt as new records in that same order.
 */
#include "game/state/production_state.h"

namespace Dravik::State
{
namespace
{
Json WriteSlots(const std::vector<std::unique_ptr<RecipeState>>& slots)
{
    Json out = Json::array();
    for (const auto& slot : slots)
    {
        Json record = Json::object();
        // Slots are used without a null test, so the list must not hold empty pointers.
        slot->Write(record);
        out.push_back(std::move(record));
    }
    return out;
}

void ReadSlots(const Json& in, std::string_view name, std::vector<std::unique_ptr<RecipeState>>& slots)
{
    if (const Json* array = JsonFields::Array(in, name))
    {
        // Destroys the present slots, so pointers to them do not survive a load. An absent field
        // skips this and keeps them.
        slots.clear();
        for (const Json& record : *array)
        {
            if (!record.is_object())
            {
                JsonFields::Fail(name, "slot records");
            }
            auto slot = std::make_unique<RecipeState>();
            slot->Read(record);
            // Added only once fully read, so a record that throws leaves no half-read slot in the
            // list.
            slots.push_back(std::move(slot));
        }
    }
}
} // namespace

void ProductionState::Write(Json& out) const
{
    out["Smelting"] = WriteSlots(Smelting);
    out["Crafting"] = WriteSlots(Crafting);
    out["UnlockedAlloys"] = UnlockedAlloys;
    out["UnlockedItems"] = UnlockedItems;
}

void ProductionState::Read(const Json& in)
{
    ReadSlots(in, "Smelting", Smelting);
    ReadSlots(in, "Crafting", Crafting);
    JsonFields::Read(in, "UnlockedAlloys", UnlockedAlloys);
    JsonFields::Read(in, "UnlockedItems", UnlockedItems);
}
} // namespace Dravik::State
