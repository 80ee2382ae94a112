/*
 * Fills the settings from an asset's fields, with loading on start off and the name lists empty
 * when their fields are absent.
 */
#include "framework/menus/ui_settings.h"

#include "engine/assets/field_reader.h"

namespace Halbrook::UI
{
void UISettings::Read(const engine::FieldReader& fields)
{
    m_loadAllOnStart = fields.Optional<bool>("m_loadAllOnStart", false);
    m_layerNames = fields.Optional<std::vector<std::string>>("m_layerNames", {});
    m_groupsNames = fields.Optional<std::vector<std::string>>("m_groupsNames", {});
    // Each item is read through its own reader; one without "menuList" yields an empty list.
    fields.OptionalList("m_groupsMenus", m_groupsMenus,
                        [](MenuListWrapper& wrapper, const engine::FieldReader& item)
                        { wrapper.menuList = item.Optional<std::vector<std::string>>("menuList", {}); });
}
} // namespace Halbrook::UI
