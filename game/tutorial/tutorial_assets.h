// Reads the tutorials from data/ (family "tutorials"): "TutorialData" records with their trigger and
// "TutorialStep" records with their objective, each a nested record chosen by its "type" tag. A tutorial without
// a trigger or without steps, and an unknown kind, are data errors naming the field.
#pragma once

#include <memory>
#include <string_view>

namespace engine
{
class AssetDatabase;
class AssetFactory;
class FieldReader;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::Tutorial::TutorialTriggers
{
class TutorialTrigger;
} // namespace Dravik::Tutorial::TutorialTriggers
namespace Dravik::Tutorial::TutorialObjectives
{
class TutorialObjective;
} // namespace Dravik::Tutorial::TutorialObjectives

namespace Dravik::Tutorial
{
class TutorialAssets
{
public:
    static void RegisterTypes(engine::AssetFactory& factory);
    static void AddFamilies(engine::AssetDatabase& database);
    // After loading: a configuration that lists no tutorials gets the family's in load order (the HUD waits on
    // the first two).
    static void Bind(const engine::AssetDatabase& database, Data::GameConfig& config);

    // The kind named by the tag, or null.
    static std::shared_ptr<TutorialTriggers::TutorialTrigger> CreateTrigger(std::string_view type);
    static std::shared_ptr<TutorialObjectives::TutorialObjective> CreateObjective(std::string_view type);
    static std::shared_ptr<TutorialTriggers::TutorialTrigger> ReadTrigger(const engine::FieldReader& in);
    static std::shared_ptr<TutorialObjectives::TutorialObjective> ReadObjective(const engine::FieldReader& in);
};
} // namespace Dravik::Tutorial
