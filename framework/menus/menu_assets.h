// Registers the menu settings with an asset database: the family "ui" (data/ui/*.json) of type "UISettings".
#pragma once

namespace engine
{
class AssetDatabase;
}

namespace Halbrook::UI
{
class MenuAssets
{
public:
    static constexpr const char* Family = "ui";
    // Call before AssetDatabase::Load.
    static void Register(engine::AssetDatabase& database);
};
} // namespace Halbrook::UI
