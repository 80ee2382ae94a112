// Asset registration of the boost kinds: type tags are the class names, the family is "boosts" (data/boosts/,
// every record names its type).
#pragma once

namespace engine
{
class AssetDatabase;
class AssetFactory;
} // namespace engine

namespace Dravik::Data::Boosts
{
class BoostAssets
{
public:
    static void RegisterTypes(engine::AssetFactory& factory);
    static void AddFamilies(engine::AssetDatabase& database);
};
} // namespace Dravik::Data::Boosts
