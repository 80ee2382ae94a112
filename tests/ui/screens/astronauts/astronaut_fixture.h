// The astronaut screens in the screen tests' small world: four astronauts read as the data gives them.
#pragma once

#include "engine/assets/field_reader.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/astronauts/rare_astronaut.h"
#include "game/state/astronaut_state.h"
#include "ui/screens/astronauts/astronaut_card.h"
#include "ui/screens/astronauts/astronaut_details_popup.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/astronauts/astronaut_select_popup.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"

#include <memory>
#include <vector>

namespace AstronautTests
{
using Corvane::UI::Menus::AstronautMenu;
using Dravik::State::AstronautState;
using Dravik::UI::MenuElements::AstronautCard;
using Dravik::UI::Popups::AstronautDetailsPopup;
using Dravik::UI::Popups::AstronautSelectPopup;

// Four astronauts read as the data gives them; display numbers put the hauler first and the twin beside the
// miner (the same number). Promotion: level 2 costs 3 cards and 10 points, level 3 5 cards and 20; 3 is the top.
class AstronautScreensTest : public ScreenTests::ScreenFixture
{
protected:
    // Order matters here: the astronauts are read first, the config then takes their addresses,
    // and the serializer and the states are filled from the config's list, so the list has to be
    // in place before either.
    AstronautScreensTest() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/screens/astronauts/data")
    {
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        Read(miner, {{"_name", "Miner"},
                     {"_image", "astronaut_1"},
                     {"_displayOrderNo", 2},
                     {"_traitData", {Trait("MiningRate", 2.0f)}}});
        Read(pilot, {{"_name", "Pilot"},
                     {"_silhouette", "astronaut_silhouette"},
                     {"_displayOrderNo", 3},
                     {"_traitData", {Trait("ShipSpeed", 3.0f)}}});
        Read(hauler, {{"_name", "Hauler"},
                      {"_silhouette", "astronaut_silhouette"},
                      {"_displayOrderNo", 1},
                      {"_traitData", {Trait("CargoSize", 4.0f)}}});
        // Two traits with different strengths let a test tell which one a card shows: x1.5 comes
        // from the first, x9 would come from the second.
        Read(twin, {{"_name", "Twin"},
                    {"_image", "astronaut_4"},
                    {"_silhouette", "astronaut_silhouette"},
                    {"_displayOrderNo", 2},
                    {"_traitData", {Trait("MiningRate", 1.5f), Trait("CargoSize", 9.0f)}}});
        game_.config.SetAstronauts({&miner, &pilot, &hauler, &twin});
        game_.serializer.Register<Dravik::Data::Astronauts::AstronautData>("ASID", game_.config.Astronauts());
        // The rows are levels 1 to 3, each with a strength multiplier, a card price and a point
        // price. A miner of strength 2 at level 3 therefore shows 2 * 4 = 8.
        game_.config.SetAstronautUpgradeConfig({{1, 0, 0}, {2, 3, 10}, {4, 5, 20}});
        // States are added in the order of the config's list, so miner, pilot, hauler and twin get
        // the numbers 0, 1, 2 and 3 that the tests use.
        for (auto* data : game_.config.Astronauts())
        {
            state_.Astronauts.push_back(std::make_unique<AstronautState>(data));
        }
    }

    static nlohmann::ordered_json Trait(const char* trait, float strength)
    {
        return {{"_trait", trait}, {"_traitStrength", strength}};
    }
    // A template because the twin has another type than the other three. UpdateAstronautData runs
    // after Read, once the fields hold the values from the JSON.
    template <class T> static void Read(T& astronaut, const nlohmann::ordered_json& json)
    {
        astronaut.Read(engine::FieldReader(json, "astronauts"));
        astronaut.UpdateAstronautData();
    }

    AstronautMenu& Menu() { return manager_->GetMenu<AstronautMenu>(); }
    AstronautDetailsPopup& Details() { return manager_->GetMenu<AstronautDetailsPopup>(); }
    AstronautSelectPopup& Picker() { return manager_->GetMenu<AstronautSelectPopup>(); }
    // The number is the position in the state's list, not the display number. It must be 0 to 3,
    // as the index is not checked.
    AstronautState& Astronaut(int n) { return *state_.Astronauts[static_cast<std::size_t>(n)]; }
    // A toggle, so the screen must be closed when this is called. The second lets the opening
    // finish, and taking the sounds leaves a later check with those of its own action.
    void OpenCollection()
    {
        service_->ToggleMenu<AstronautMenu>();
        driver_.Advance(1.0);
        TakeSounds();
    }
    // Searches afresh on each call, because the screen rebuilds its cards when an astronaut is
    // found. Returns null for an astronaut not in the found grid.
    AstronautCard* FoundCard(int n)
    {
        for (AstronautCard* card : Menu().FoundCards())
        {
            if (card->StateNumber() == n)
            {
                return card;
            }
        }
        return nullptr;
    }
    // Keeps the order of the cards, so one comparison checks both which astronauts are shown and
    // how they are sorted.
    std::vector<int> Numbers(const std::vector<AstronautCard*>& cards)
    {
        std::vector<int> numbers;
        for (AstronautCard* card : cards)
        {
            numbers.push_back(card->StateNumber());
        }
        return numbers;
    }
    engine::Node& PromoteButton() { return *Details().GetNode().Find("Content/promoteBtn"); }

    // The config and the states are handed the addresses of these objects, so they are members and
    // not locals of the constructor.
    Dravik::Data::Astronauts::CommonAstronaut miner, pilot, hauler;
    Dravik::Data::Astronauts::RareAstronaut twin;
};

} // namespace AstronautTests
