/*
 * Turns the whole game state into JSON text and back. Saving first refreshes the ship reference,
 * then writes the fields, giving each deposit and astronaut an id so that the selected deposit can
 * be written as a reference to one of them. Loading follows the same path backwards: owned records
 * first, then the references to them, then the step that resolves the ship and migrates the old
 * planet value. Damage is handled at two levels: store, ad and boost records fall back to new
 * ones, while a data error in other records ends the load.
 */
#include "game/state/game_state.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/ship_data.h"
#include "game/state/saved_reference.h"
#include "game/state/shared_records.h"

namespace Dravik::State
{
namespace
{
// Writes a record in full with an "$id" at its first appearance and as a bare {"$ref": id} after
// that. The table is shared between lists, so ids are handed out across all of them.
template <class T> Json WriteShared(const std::vector<std::unique_ptr<T>>& list, SharedRecords& shared)
{
    Json out = Json::array();
    for (const auto& entry : list)
    {
        std::string id = shared.IdOf(entry.get());
        if (!id.empty())
        {
            out.push_back(Json{{"$ref", id}});
            continue;
        }
        Json record = Json::object();
        // The id is registered before the contents are written, so the record is already known to
        // the table while it writes itself.
        record["$id"] = shared.Assign(entry.get());
        entry->Write(record);
        out.push_back(std::move(record));
    }
    return out;
}

// Rebuilds an owning list and enters each record in the id table, so later references can find it.
// A list that is not there leaves the current one as it is.
template <class T>
void ReadShared(const Json& in, std::string_view name, std::vector<std::unique_ptr<T>>& list, SharedRecords& shared)
{
    const Json* array = JsonFields::Array(in, name);
    if (array == nullptr)
    {
        return;
    }
    list.clear();
    for (const Json& record : *array)
    {
        if (record.is_null())
        {
            // Null entries are skipped, not kept as gaps, so the records after one move up an
            // index.
            continue;
        }
        if (SharedRecords::IsReference(record))
        {
            // The list owns its entries: the same record twice in it cannot be represented.
            JsonFields::Fail(name, "each record once");
        }
        auto entry = std::make_unique<T>();
        // The table keeps a plain pointer. It stays good after the move into the list, since
        // moving a unique_ptr does not move the object it owns.
        shared.Define(record, entry.get());
        entry->Read(record);
        list.push_back(std::move(entry));
    }
}

template <class T> Json WriteRecord(const T& record)
{
    Json out = Json::object();
    record.Write(out);
    return out;
}

// A record that is not found keeps its present values. Errors from Read are not caught here, so a
// damaged wallet or production record stops the load, unlike the records read by ReadOrNew.
template <class T> void ReadRecord(const Json& in, std::string_view name, T& record)
{
    if (const Json* value = JsonFields::Object(in, name))
    {
        record.Read(*value);
    }
}

// A record of a later system: any saved value is kept as it was.
Json Kept(const Json& in, std::string_view name, Json fallback)
{
    // The value is copied whole and never interpreted, so it outlives the parsed text and is
    // written back unchanged.
    const Json* value = JsonFields::Find(in, name);
    return value != nullptr ? *value : fallback;
}

// A store or ad record equal to a new one is written as the empty object that saves made before these records
// were set up hold, so such a save is written back as it was read.
template <class T> Json WriteUnlessNew(T& record)
{
    Json out = record.ToJson();
    // A new crate ad record, {"lastAdSeen": ""}, is therefore written as {}, and reading {} gives
    // the same new record again.
    return out == T().ToJson() ? Json::object() : out;
}

// A missing or damaged store or ad record costs that record only: it loads as a new one, and the log says so.
template <class T> T ReadOrNew(const Json& in, std::string_view name)
{
    const Json* value = JsonFields::Find(in, name);
    if (value == nullptr)
    {
        engine::Log::Warning("The saved state has no " + std::string(name) + " record; a new one is used");
        return T();
    }
    if (!value->is_object())
    {
        engine::Log::Warning("The saved " + std::string(name) + " record is not an object; a new one is used");
        return T();
    }
    try
    {
        // Only DataError is turned into a new record; any other exception passes through to the
        // caller.
        return T::FromJson(*value);
    }
    catch (const engine::DataError& error)
    {
        engine::Log::Warning("The saved " + std::string(name) + " record is damaged (" + error.what() +
                             "); a new one is used");
        return T();
    }
}
// No list is written as null and an empty list as [], and ReadBoosts keeps the two apart: null
// means the boosts were not set up yet.
Json WriteBoosts(const std::optional<std::vector<std::unique_ptr<BoostState>>>& boosts)
{
    if (!boosts)
    {
        return nullptr;
    }
    Json out = Json::array();
    for (const auto& boost : *boosts)
    {
        Json record = Json::object();
        if (boost != nullptr)
        {
            boost->Write(record);
        }
        else
        {
            // An empty slot is written as a default record instead of being left out, so the
            // boosts after it keep their index.
            BoostState().Write(record);
        }
        out.push_back(std::move(record));
    }
    return out;
}

// Null is the form before the boost system made the records. A list that is missing or not a list loads as none,
// and a damaged entry as a new record, so the boost system starts those boosts afresh and the save survives.
std::optional<std::vector<std::unique_ptr<BoostState>>> ReadBoosts(const Json& in)
{
    // The key is tested first because operator[] on a const JSON object must not be used with a
    // key that is absent.
    if (!in.contains("Boosts"))
    {
        engine::Log::Warning("The saved state has no Boosts list; the boosts start anew");
        return std::nullopt;
    }
    const Json& list = in["Boosts"];
    if (list.is_null())
    {
        return std::nullopt;
    }
    if (!list.is_array())
    {
        engine::Log::Warning("The saved Boosts list is not a list; the boosts start anew");
        return std::nullopt;
    }
    std::vector<std::unique_ptr<BoostState>> boosts;
    boosts.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // A fresh record per entry, good or bad, keeps the list as long as the saved one and each
        // boost at its own index.
        auto boost = std::make_unique<BoostState>();
        try
        {
            if (!list[i].is_object())
            {
                throw engine::DataError("not an object");
            }
            boost->Read(list[i]);
        }
        catch (const engine::DataError& error)
        {
            engine::Log::Warning("The saved Boosts record " + std::to_string(i) + " is damaged (" + error.what() +
                                 "); a new one is used");
            // Read may have set some fields before it threw, for example Reset before a bad
            // Amount, so the half-filled record is replaced instead of kept.
            boost = std::make_unique<BoostState>();
        }
        boosts.push_back(std::move(boost));
    }
    return boosts;
}
} // namespace

// Gives the planet value and moves an old float value over on the way. With _planetValue 1500 and
// the large value 0, it stores and returns 1500 and zeroes the float. A large value that is
// already set wins, and the float is then left alone.
double GameState::PlanetValueLarge()
{
    if (_planetValueLarge == 0.0 && _planetValue != 0.0f)
    {
        _planetValueLarge = static_cast<double>(_planetValue);
        _planetValue = 0.0f;
    }
    return _planetValueLarge;
}

// Compares addresses, not contents, so a copy of a deposit is not found. The result is a position
// in Deposits, or -1 for a deposit outside the list.
int GameState::IndexOf(const DepositState* deposit) const
{
    for (std::size_t i = 0; i < Deposits.size(); ++i)
    {
        if (Deposits[i].get() == deposit)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameState::OnBeforeSerialize()
{
    // Without a serializer the loaded _ship text is left as it is, so saving again does not lose
    // the reference.
    if (SavedReference::Serializer() != nullptr)
    {
        _ship = SavedReference::Write(Ship, "SID");
    }
}

void GameState::OnAfterDeserialize()
{
    if (SavedReference::Serializer() != nullptr)
    {
        Ship = SavedReference::Resolve<Data::ShipData>(_ship);
    }
    // Older saves kept the planet value as a float: moved over once, then cleared for good.
    PlanetValueLarge();
    // Also covers a save that holds both values: the large one was kept above, and the leftover
    // float must not come back if the large value later drops to 0.
    _planetValue = 0.0f;
}

// dump throws if a string in the state is not valid UTF-8.
std::string GameState::ToSaveText() { return ToJson().dump(); }

Json GameState::ToJson()
{
    // Must come before _ship is written further down, or the save would name the ship of an
    // earlier save or load.
    OnBeforeSerialize();
    SharedRecords shared;
    Json out = Json::object();
    out["Version"] = Version;
    out["Planet"] = Planet;
    out["Rank"] = Rank;
    out["RankUp"] = RankUp;
    out["ExplorerTier"] = ExplorerTier;
    out["DepositMineRate"] = JsonFields::Float(DepositMineRate);
    out["DepositShipCargo"] = JsonFields::Float(DepositShipCargo);
    out["DepositShipSpeed"] = JsonFields::Float(DepositShipSpeed);
    out["Smelter"] = Smelter;
    out["Crafter"] = Crafter;
    out["Smelters"] = JsonFields::List(Smelters);
    out["Crafters"] = JsonFields::List(Crafters);
    out["SmelterTime"] = JsonFields::Float(SmelterTime);
    out["SmeltersTime"] = JsonFields::List(SmeltersTime);
    out["CrafterTime"] = JsonFields::Float(CrafterTime);
    out["CraftersTime"] = JsonFields::List(CraftersTime);
    out["OreValue"] = JsonFields::Float(OreValue);
    out["AlloyValue"] = JsonFields::Float(AlloyValue);
    out["ItemsValue"] = JsonFields::Float(ItemsValue);
    out["SmelterQuantity"] = JsonFields::Float(SmelterQuantity);
    out["CrafterQuantity"] = JsonFields::Float(CrafterQuantity);
    out["SmelterDouble"] = JsonFields::Float(SmelterDouble);
    out["CrafterDouble"] = JsonFields::Float(CrafterDouble);
    out["SmelterLevel"] = SmelterLevel;
    out["SmeltersLevel"] = JsonFields::List(SmeltersLevel);
    out["CrafterLevel"] = CrafterLevel;
    out["CraftersLevel"] = JsonFields::List(CraftersLevel);
    out["CrafterModel"] = CrafterModel;
    out["SmelterModel"] = SmelterModel;
    out["IndustrialVacuumSealer"] = IndustrialVacuumSealer;
    out["SmelterPackager"] = SmelterPackager;
    out["CrafterRecycler"] = CrafterRecycler;
    out["SmelterRecycler"] = SmelterRecycler;
    out["SmeltingSpecialist"] = SmeltingSpecialist;
    out["CraftingSpecialist"] = CraftingSpecialist;
    out["Wallet"] = WriteRecord(Wallet);
    out["Resources"] = WriteRecord(Resources);
    out["Production"] = WriteRecord(Production);
    // This fills the id table that the selected deposit is looked up in below, so the deposits
    // have to be written before it.
    out["Deposits"] = WriteShared(Deposits, shared);
    out["Astronauts"] = WriteShared(Astronauts, shared);
    Json research = Json::object();
    Research.Write(research);
    out["Research"] = std::move(research);
    out["Boosts"] = WriteBoosts(Boosts);
    out["Missions"] = Missions;
    out["Store"] = WriteUnlessNew(Store);
    out["RewardedAd"] = WriteUnlessNew(RewardedAd);
    out["DailyReward"] = WriteRecord(DailyReward);
    out["CrateAd"] = WriteUnlessNew(CrateAd);
    // As with the boosts, an unset list is null and a set but empty one is [].
    if (Tutorials)
    {
        Json tutorials = Json::array();
        for (const auto& tutorial : *Tutorials)
        {
            tutorials.push_back(WriteRecord(*tutorial));
        }
        out["Tutorials"] = std::move(tutorials);
    }
    else
    {
        out["Tutorials"] = nullptr;
    }
    out["ServerStartTime"] = ServerStartTime;
    out["DeviceStartTime"] = DeviceStartTime;
    out["DevicePlayTime"] = DevicePlayTime;
    out["ServerPlayTime"] = ServerPlayTime;
    out["DeltaTime"] = DeltaTime.Get();
    out["Mute"] = Mute;
    out["ShowRateMe"] = ShowRateMe;
    out["ShowIntroduction"] = ShowIntroduction;
    out["IdleTime"] = JsonFields::Float(IdleTime);
    out["FreeCommonCrates"] = FreeCommonCrates;
    out["FreeEpicCrates"] = FreeEpicCrates;
    out["FreeLegendaryCrates"] = FreeLegendaryCrates;
    out["RemoveAds"] = RemoveAds;
    // Only a deposit of the list can be named; one that left it is written as none.
    const std::string selected = SelectedDeposit != nullptr ? shared.IdOf(SelectedDeposit) : std::string();
    // IdOf gives an empty string for a deposit that was not written above; writing null then
    // avoids a reference that loading could not resolve.
    out["SelectedDeposit"] = selected.empty() ? Json(nullptr) : Json{{"$ref", selected}};
    out["Fog"] = Fog ? Json(*Fog) : Json(nullptr);
    out["fogOfWarRoot"] = nullptr;
    out["specialOffersCount"] = specialOffersCount;
    out["_ship"] = _ship;
    out["_planetValue"] = JsonFields::Float(_planetValue);
    out["_planetValueLarge"] = _planetValueLarge;
    return out;
}

std::unique_ptr<GameState> GameState::FromSaveText(const std::string& text)
{
    // The records nest a few levels; a text nested much deeper is not a save, and copying or writing it again
    // would recurse once per level.
    constexpr int kDeepest = 64;
    const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t, Json&)
    {
        // The check runs at each parse event, so the text is given up as soon as level 65 is
        // reached, before the rest is built. Level 64 still passes.
        if (depth > kDeepest)
        {
            throw engine::DataError("saved state: nested deeper than " + std::to_string(kDeepest) + " levels");
        }
        // True tells the parser to keep the value; false would drop it from the result.
        return true;
    };
    // Malformed text raises the JSON library's own parse_error, not DataError, so a caller has to
    // expect both.
    return FromJson(Json::parse(text, depthCheck));
}

std::unique_ptr<GameState> GameState::FromJson(const Json& in)
{
    if (!in.is_object())
    {
        throw engine::DataError("saved state: expected an object");
    }
    // Owned from the start, so an exception on the way frees the half-read state and the caller
    // never sees it.
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    // The ids have meaning only within one saved text, so the table lives for this call alone.
    SharedRecords shared;
    JsonFields::Read(in, "Version", s.Version);
    JsonFields::Read(in, "Planet", s.Planet);
    JsonFields::Read(in, "Rank", s.Rank);
    JsonFields::Read(in, "RankUp", s.RankUp);
    JsonFields::Read(in, "ExplorerTier", s.ExplorerTier);
    JsonFields::Read(in, "DepositMineRate", s.DepositMineRate);
    JsonFields::Read(in, "DepositShipCargo", s.DepositShipCargo);
    JsonFields::Read(in, "DepositShipSpeed", s.DepositShipSpeed);
    JsonFields::Read(in, "Smelter", s.Smelter);
    JsonFields::Read(in, "Crafter", s.Crafter);
    JsonFields::Read(in, "Smelters", s.Smelters);
    JsonFields::Read(in, "Crafters", s.Crafters);
    JsonFields::Read(in, "SmelterTime", s.SmelterTime);
    JsonFields::Read(in, "SmeltersTime", s.SmeltersTime);
    JsonFields::Read(in, "CrafterTime", s.CrafterTime);
    JsonFields::Read(in, "CraftersTime", s.CraftersTime);
    JsonFields::Read(in, "OreValue", s.OreValue);
    JsonFields::Read(in, "AlloyValue", s.AlloyValue);
    JsonFields::Read(in, "ItemsValue", s.ItemsValue);
    JsonFields::Read(in, "SmelterQuantity", s.SmelterQuantity);
    JsonFields::Read(in, "CrafterQuantity", s.CrafterQuantity);
    JsonFields::Read(in, "SmelterDouble", s.SmelterDouble);
    JsonFields::Read(in, "CrafterDouble", s.CrafterDouble);
    JsonFields::Read(in, "SmelterLevel", s.SmelterLevel);
    JsonFields::Read(in, "SmeltersLevel", s.SmeltersLevel);
    JsonFields::Read(in, "CrafterLevel", s.CrafterLevel);
    JsonFields::Read(in, "CraftersLevel", s.CraftersLevel);
    JsonFields::Read(in, "CrafterModel", s.CrafterModel);
    JsonFields::Read(in, "SmelterModel", s.SmelterModel);
    JsonFields::Read(in, "IndustrialVacuumSealer", s.IndustrialVacuumSealer);
    JsonFields::Read(in, "SmelterPackager", s.SmelterPackager);
    JsonFields::Read(in, "CrafterRecycler", s.CrafterRecycler);
    JsonFields::Read(in, "SmelterRecycler", s.SmelterRecycler);
    JsonFields::Read(in, "SmeltingSpecialist", s.SmeltingSpecialist);
    JsonFields::Read(in, "CraftingSpecialist", s.CraftingSpecialist);
    ReadRecord(in, "Wallet", s.Wallet);
    ReadRecord(in, "Resources", s.Resources);
    ReadRecord(in, "Production", s.Production);
    // The deposits must be read before SelectedDeposit, whose reference is looked up among the
    // records defined here.
    ReadShared(in, "Deposits", s.Deposits, shared);
    ReadShared(in, "Astronauts", s.Astronauts, shared);
    if (const Json* research = JsonFields::Object(in, "Research"))
    {
        s.Research.Read(*research);
    }
    s.Boosts = ReadBoosts(in);
    s.Missions = Kept(in, "Missions", nullptr);
    s.Store = ReadOrNew<StoreState>(in, "Store");
    s.RewardedAd = ReadOrNew<RewardedAdState>(in, "RewardedAd");
    ReadRecord(in, "DailyReward", s.DailyReward);
    s.CrateAd = ReadOrNew<CrateAdState>(in, "CrateAd");
    if (const Json* tutorials = JsonFields::Array(in, "Tutorials"))
    {
        // Set even when the saved array is empty, so that [] does not turn into null on the next
        // save.
        s.Tutorials.emplace();
        for (const Json& record : *tutorials)
        {
            auto tutorial = std::make_unique<TutorialState>();
            tutorial->Read(record);
            s.Tutorials->push_back(std::move(tutorial));
        }
    }
    JsonFields::Read(in, "ServerStartTime", s.ServerStartTime);
    JsonFields::Read(in, "DeviceStartTime", s.DeviceStartTime);
    JsonFields::Read(in, "DevicePlayTime", s.DevicePlayTime);
    JsonFields::Read(in, "ServerPlayTime", s.ServerPlayTime);
    // Read into a plain integer that starts from the present value, then assigned once, as the
    // deposits do with their watched fields.
    std::int64_t delta = s.DeltaTime;
    JsonFields::Read(in, "DeltaTime", delta);
    s.DeltaTime = delta;
    JsonFields::Read(in, "Mute", s.Mute);
    JsonFields::Read(in, "ShowRateMe", s.ShowRateMe);
    JsonFields::Read(in, "ShowIntroduction", s.ShowIntroduction);
    JsonFields::Read(in, "IdleTime", s.IdleTime);
    JsonFields::Read(in, "FreeCommonCrates", s.FreeCommonCrates);
    JsonFields::Read(in, "FreeEpicCrates", s.FreeEpicCrates);
    JsonFields::Read(in, "FreeLegendaryCrates", s.FreeLegendaryCrates);
    JsonFields::Read(in, "RemoveAds", s.RemoveAds);
    if (const Json* selected = JsonFields::Object(in, "SelectedDeposit"))
    {
        if (SharedRecords::IsReference(*selected))
        {
            // The pointer refers to a deposit owned by the state's own list; it does not own it,
            // so it must be cleared or changed when that deposit is removed.
            s.SelectedDeposit = shared.Lookup<DepositState>(*selected);
        }
        else
        {
            engine::Log::Warning("The saved selected deposit is not one of the deposits; none is selected");
        }
    }
    JsonFields::Read(in, "Fog", s.Fog);
    JsonFields::Read(in, "specialOffersCount", s.specialOffersCount);
    JsonFields::Read(in, "_ship", s._ship);
    JsonFields::Read(in, "_planetValue", s._planetValue);
    JsonFields::Read(in, "_planetValueLarge", s._planetValueLarge);
    // Has to be last: it resolves the ship from _ship and needs both planet values read, or a
    // value still to come would look like 0 and the old float would replace it.
    s.OnAfterDeserialize();
    return state;
}
} // namespace Dravik::State
