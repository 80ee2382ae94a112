// The whole saved player state: created by the session for a new game or read from the save, registered as a
// service and changed directly by every system and screen.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "framework/scheduling/watched.h"
#include "game/state/astronaut_state.h"
#include "game/state/boost_state.h"
#include "game/state/crate_ad_state.h"
#include "game/state/daily_reward_state.h"
#include "game/state/deposit_state.h"
#include "game/state/json_fields.h"
#include "game/state/production_state.h"
#include "game/state/research_state.h"
#include "game/state/resources_state.h"
#include "game/state/rewarded_ad_state.h"
#include "game/state/store_state.h"
#include "game/state/tutorial_state.h"
#include "game/state/wallet_state.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Data
{
class ShipData;
} // namespace Dravik::Data

namespace Dravik::State
{
class GameState
{
public:
    // The format version the session requires of a loaded state and writes into a new one.
    static constexpr std::int32_t DataVersion = 5;

    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // The legacy float planet value; reading the double one moves a legacy value over once and clears it, so a
    // reset to 0 (planet travel) stays 0.
    float PlanetValue() const { return _planetValue; }
    void SetPlanetValue(float value) { _planetValue = value; }
    double PlanetValueLarge();
    // The double value is the one in use from here on: the legacy float is cleared.
    void SetPlanetValueLarge(double value)
    {
        _planetValueLarge = value;
        _planetValue = 0.0f;
    }

    // Index of a deposit in Deposits, or -1.
    int IndexOf(const DepositState* deposit) const;

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Compact JSON of every saved field in order; runs the before-save hooks.
    std::string ToSaveText();
    Json ToJson();
    // Throws engine::DataError (or the serializer's failure) for a text that is not a readable state.
    static std::unique_ptr<GameState> FromSaveText(const std::string& text);
    static std::unique_ptr<GameState> FromJson(const Json& json);

    // ---- saved, in file order ----
    std::int32_t Version = 0;
    std::int32_t Planet = 0;
    std::int32_t Rank = 1;
    bool RankUp = false;
    std::int32_t ExplorerTier = 0;
    float DepositMineRate = 1.0f;
    float DepositShipCargo = 1.0f;
    float DepositShipSpeed = 1.0f;
    bool Smelter = false;
    bool Crafter = false;
    std::vector<std::int32_t> Smelters; // kept, not used
    std::vector<std::int32_t> Crafters; // kept, not used
    float SmelterTime = 1.0f;
    std::vector<float> SmeltersTime; // legacy per slot, folded on load
    float CrafterTime = 1.0f;
    std::vector<float> CraftersTime;
    float OreValue = 1.0f;
    float AlloyValue = 1.0f;
    float ItemsValue = 1.0f;
    float SmelterQuantity = 1.0f;
    float CrafterQuantity = 1.0f;
    float SmelterDouble = 0.0f;
    float CrafterDouble = 0.0f;
    std::int32_t SmelterLevel = 1;
    std::vector<std::int32_t> SmeltersLevel;
    std::int32_t CrafterLevel = 1;
    std::vector<std::int32_t> CraftersLevel;
    std::int32_t CrafterModel = 0;
    std::int32_t SmelterModel = 0;
    bool IndustrialVacuumSealer = false;
    bool SmelterPackager = false;
    bool CrafterRecycler = false;
    bool SmelterRecycler = false;
    bool SmeltingSpecialist = false;
    bool CraftingSpecialist = false;
    WalletState Wallet;
    ResourcesState Resources;
    ProductionState Production;
    std::vector<std::unique_ptr<DepositState>> Deposits;     // shared references
    std::vector<std::unique_ptr<AstronautState>> Astronauts; // shared references
    ResearchState Research;
    // None until the boost system creates one per boost. A damaged entry loads as a new record (logged), which
    // the boost system then replaces with a new one for its boost.
    std::optional<std::vector<std::unique_ptr<BoostState>>> Boosts;
    // The mission records come with their system; until then their saved JSON is kept as read and written back
    // unchanged, so no progress in them is lost.
    Json Missions; // null until the mission system creates them
    // Each is saved as {} while it equals a new record: the form a save has until the store and the ads first
    // stamp them. A missing or damaged one loads as a new record (logged), so the rest of the save survives it.
    StoreState Store;
    RewardedAdState RewardedAd;
    DailyRewardState DailyReward;
    CrateAdState CrateAd;
    std::optional<std::vector<std::unique_ptr<TutorialState>>> Tutorials; // none until the tutorial system
    std::int64_t ServerStartTime = 0;
    std::int64_t DeviceStartTime = 0;
    std::int64_t DevicePlayTime = 0;
    std::int64_t ServerPlayTime = 0; // kept, not used
    // Ticks of the current logic step; negative: the replay's marker. A change wakes the sleeping routines.
    Corvane::Scheduling::Watched<std::int64_t> DeltaTime = 0;
    bool Mute = false;               // kept, not used
    bool ShowRateMe = true;
    bool ShowIntroduction = true;
    float IdleTime = 2.0f; // hours
    std::int32_t FreeCommonCrates = 0;
    std::int32_t FreeEpicCrates = 0;
    std::int32_t FreeLegendaryCrates = 0;
    bool RemoveAds = false;
    DepositState* SelectedDeposit = nullptr; // one of Deposits, or null
    std::optional<std::vector<bool>> Fog;
    engine::Handle<engine::Node> fogOfWarRoot; // set by the scene root after every load; saved as null
    std::int32_t specialOffersCount = 0;       // kept, not used
    std::string _ship;
    float _planetValue = 0.0f;
    double _planetValueLarge = 0.0;

    // ---- not saved ----
    Data::ShipData* Ship = nullptr;
    bool AdvanceBoost = false;
    // Set while an offline replay runs; set on the calling thread and cleared by whoever ends the replay.
    std::atomic<bool> AdvanceTime = false;
};
} // namespace Dravik::State
