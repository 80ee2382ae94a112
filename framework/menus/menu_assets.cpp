/*
 * Ties the "ui" family to UISettings; the factory learns the type name before the family uses it.
 */
#include "framework/menus/menu_assets.h"

#include "engine/assets/asset_database.h"
#include "framework/menus/ui_settings.h"

namespace Halbrook::UI
{
void MenuAssets::Register(engine::AssetDatabase& database)
{
    database.Factory().Register<UISettings>("UISettings");
    database.AddFamily(Family, "UISettings");
}
} // namespace Halbrook::UI
