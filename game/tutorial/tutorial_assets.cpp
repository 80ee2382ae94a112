/*
 * Turns tutorial records from the data into objects with behaviour. RegisterTypes hands two
 * readers to the asset factory; each reads its record's own fields and then builds the nested
 * trigger or objective, whose class is picked by tag and which reads its own fields in turn. Bind
 * runs after loading and passes the finished tutorials to the configuration.
 */
#include "game/tutorial/tutorial_assets.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/field_reader.h"
#include "game/config/game_config.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/data/tutorial/tutorial_step.h"
#include "game/tutorial/objectives/on_open_menu_tutorial_objective.h"
#include "game/tutorial/objectives/purchase_deposit.h"
#include "game/tutorial/objectives/sell_ore_tutorial_objective.h"
#include "game/tutorial/objectives/tap_anywhere_tutorial_objective.h"
#include "game/tutorial/objectives/upgrade_deposit.h"
#include "game/tutorial/triggers/cancel_recipe.h"
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"
#include "game/tutorial/triggers/first_smelt.h"
#include "game/tutorial/triggers/on_complete_mission_tutorial_trigger.h"
#include "game/tutorial/triggers/rank_up_tutorial_trigger.h"
#include "game/tutorial/triggers/science_points_trigger.h"
#include "game/tutorial/triggers/unlock_deposit_with_x_ores.h"

#include <utility>

namespace Dravik::Tutorial
{
using TutorialObjectives::TutorialObjective;
using TutorialTriggers::TutorialTrigger;

namespace
{
// Both templates return a pointer to the base class, so the kinds share one function signature and
// fit in the tables below.
template <class T> std::shared_ptr<TutorialTrigger> MakeTrigger() { return std::make_shared<T>(); }
template <class T> std::shared_ptr<TutorialObjective> MakeObjective() { return std::make_shared<T>(); }

void ReadTutorial(::TutorialData& tutorial, const engine::FieldReader& in)
{
    if (!in.Has("_trigger"))
    {
        in.Fail("_trigger", "is missing: a tutorial needs a trigger");
    }
    // Tested left to right: the lookup needs the key to exist, and empty() is asked only of an
    // array. A missing field, a non-array and an empty array all get the same message.
    if (!in.Has("_tutorialSteps") || !in.Raw()["_tutorialSteps"].is_array() || in.Raw()["_tutorialSteps"].empty())
    {
        in.Fail("_tutorialSteps", "must list at least one step");
    }
    tutorial.Read(in);
    tutorial.SetTrigger(TutorialAssets::ReadTrigger(in.Object("_trigger")));
}

void ReadStep(::TutorialStep& step, const engine::FieldReader& in)
{
    step.Read(in);
    if (!in.Has("_objective"))
    {
        in.Fail("_objective", "is missing: a step needs an objective");
    }
    step.SetObjective(TutorialAssets::ReadObjective(in.Object("_objective")));
}
} // namespace

std::shared_ptr<TutorialTrigger> TutorialAssets::CreateTrigger(std::string_view type)
{
    using namespace TutorialTriggers;
    // Maps each type tag to its maker. Tags are matched exactly, case included, against the text
    // in the data, so renaming one here breaks the records that use it. A new trigger class needs
    // a row, or ReadTrigger refuses its tag.
    static const std::pair<std::string_view, std::shared_ptr<TutorialTrigger> (*)()> kinds[] = {
        {"FirstInitTutorialTrigger", &MakeTrigger<FirstInitTutorialTrigger>},
        {"UnlockDepositWithXOres", &MakeTrigger<UnlockDepositWithXOres>},
        {"SciencePointsTrigger", &MakeTrigger<SciencePointsTrigger>},
        {"CancelRecipe", &MakeTrigger<CancelRecipe>},
        {"OnCompleteMissionTutorialTrigger", &MakeTrigger<OnCompleteMissionTutorialTrigger>},
        {"RankUpTutorialTrigger", &MakeTrigger<RankUpTutorialTrigger>},
        {"FirstSmelt", &MakeTrigger<FirstSmelt>},
    };
    for (const auto& [name, make] : kinds)
    {
        if (name == type)
        {
            return make();
        }
    }
    // Null rather than a failure, because the reader that can name the bad field is in
    // ReadTrigger.
    return nullptr;
}

std::shared_ptr<TutorialObjective> TutorialAssets::CreateObjective(std::string_view type)
{
    using namespace TutorialObjectives;
    // Each class listed must be default-constructible, since MakeObjective passes no arguments;
    // the fields are filled later by Read.
    static const std::pair<std::string_view, std::shared_ptr<TutorialObjective> (*)()> kinds[] = {
        {"TapAnywhereTutorialObjective", &MakeObjective<TapAnywhereTutorialObjective>},
        {"UpgradeDeposit", &MakeObjective<UpgradeDeposit>},
        {"PurchaseDeposit", &MakeObjective<PurchaseDeposit>},
        {"SellOreTutorialObjective", &MakeObjective<SellOreTutorialObjective>},
        {"OnOpenMenuTutorialObjective", &MakeObjective<OnOpenMenuTutorialObjective>},
    };
    for (const auto& [name, make] : kinds)
    {
        if (name == type)
        {
            return make();
        }
    }
    return nullptr;
}

std::shared_ptr<TutorialTrigger> TutorialAssets::ReadTrigger(const engine::FieldReader& in)
{
    std::shared_ptr<TutorialTrigger> trigger = CreateTrigger(in.Required<std::string>("type"));
    if (trigger == nullptr)
    {
        // The pointer is dereferenced right after this test, so the code relies on Fail not
        // returning.
        in.Fail("type", "is not a tutorial trigger kind");
    }
    // The trigger reads from the same record that held the tag: a type of RankUpTutorialTrigger
    // with a _rankTarget of 5 beside it gives a trigger for rank 5.
    trigger->Read(in);
    return trigger;
}

std::shared_ptr<TutorialObjective> TutorialAssets::ReadObjective(const engine::FieldReader& in)
{
    std::shared_ptr<TutorialObjective> objective = CreateObjective(in.Required<std::string>("type"));
    if (objective == nullptr)
    {
        in.Fail("type", "is not a tutorial objective kind");
    }
    objective->Read(in);
    return objective;
}

void TutorialAssets::RegisterTypes(engine::AssetFactory& factory)
{
    factory.Register<::TutorialData>("TutorialData", &ReadTutorial);
    factory.Register<::TutorialStep>("TutorialStep", &ReadStep);
}

void TutorialAssets::AddFamilies(engine::AssetDatabase& database) { database.AddFamily("tutorials"); }

void TutorialAssets::Bind(const engine::AssetDatabase& database, Data::GameConfig& config)
{
    // A configuration with its own list keeps it, so calling Bind again after the list is filled
    // changes nothing.
    if (config.TutorialData().empty())
    {
        config.SetTutorialData(database.All<::TutorialData>());
    }
}
} // namespace Dravik::Tutorial
