// The menu framework's designer data: the drawing layers (back-most first), the menu groups and, per group, the
// menu templates (prefab names). Loaded by name, "UISettings", from data/ui.
#pragma once

#include "engine/assets/asset.h"

#include <string>
#include <vector>

namespace engine
{
class FieldReader;
}

namespace Halbrook::UI
{
class UISettings : public engine::Asset
{
public:
    static constexpr const char* SettingsPath = "Assets/Resources/";
    static constexpr const char* AssetName = "UISettings";

    struct MenuListWrapper
    {
        // Prefab names of the menus' templates.
        std::vector<std::string> menuList;
    };

    // Fields: "m_loadAllOnStart", "m_layerNames", "m_groupsNames", "m_groupsMenus" (list of {menuList}).
    void Read(const engine::FieldReader& fields);

    bool LoadAllOnStart() const { return m_loadAllOnStart; }
    void SetLoadAllOnStart(bool load) { m_loadAllOnStart = load; }
    std::vector<std::string>& LayerNames() { return m_layerNames; }
    const std::vector<std::string>& LayerNames() const { return m_layerNames; }
    std::vector<std::string>& GroupsNames() { return m_groupsNames; }
    const std::vector<std::string>& GroupsNames() const { return m_groupsNames; }
    std::vector<MenuListWrapper>& GroupsMenus() { return m_groupsMenus; }
    const std::vector<MenuListWrapper>& GroupsMenus() const { return m_groupsMenus; }

private:
    bool m_loadAllOnStart = false;
    std::vector<std::string> m_layerNames;
    std::vector<std::string> m_groupsNames;
    std::vector<MenuListWrapper> m_groupsMenus;
};
} // namespace Halbrook::UI
