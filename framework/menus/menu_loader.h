// Builds the drawing layers under the canvas and makes the menus of named groups from their templates (prefabs),
// one live instance per menu type.
#pragma once

#include "framework/menus/group.h"
#include "framework/menus/layer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{
class Canvas;
class Node;
class PrefabRegistry;
} // namespace engine

namespace Halbrook::UI
{
class Menu;
class UISettings;

class MenuLoader
{
public:
    using OnLoadMenu = std::function<void(Menu&)>;

    // Templates are built through this registry; it must outlive the loader.
    explicit MenuLoader(const engine::PrefabRegistry* prefabs);
    ~MenuLoader();
    MenuLoader(const MenuLoader&) = delete;
    MenuLoader& operator=(const MenuLoader&) = delete;

    bool IsLoaded() const { return m_settings != nullptr; }

    // MissingArgumentError "Couldn't load settings." without settings. A later Load adds its layers and groups to
    // those already present.
    void Load(const UISettings* settings, engine::Canvas& canvas, const OnLoadMenu& onLoadMenu);
    void LoadLayers(engine::Canvas& canvas);
    void LoadMenuGroups();
    void LoadAllGroups(const OnLoadMenu& onLoadMenu);
    // Makes every menu of the group, reporting each to onLoadMenu before the next is made. When one fails, the
    // menus made so far for the group are destroyed again, so the group can be loaded later.
    void LoadGroup(std::string_view groupName, const OnLoadMenu& onLoadMenu);
    Menu& LoadMenu(std::type_index type);
    void UnloadGroup(std::string_view groupName);

    Group* GetGroup(std::string_view groupName);
    // OutOfRangeError "Layer \"{0}\" does not exist.".
    Layer& GetLayer(std::string_view layerName);
    // InvalidOperationError "Menu {0} is not loaded.".
    template <class T> T& GetLoadedMenu() const { return static_cast<T&>(GetLoadedMenu(typeid(T))); }
    Menu& GetLoadedMenu(std::type_index type) const;
    bool IsMenuLoaded(std::type_index type) const { return m_loadedMenus.contains(type); }
    std::vector<Menu*> GetLoadedMenus() const;
    const std::vector<std::string>& LoadedGroups() const { return m_loadedGroups; }
    // Front-most first.
    const std::vector<Layer>& Layers() const { return m_layers; }

    // Per layer, front-most first: the top stack entry when it exists and is switched on.
    std::vector<Menu*> GetTopActiveMenus();
    Menu* GetTopActiveMenuInLayer(std::string_view layerName);
    Menu* GetNextActiveMenuInLayer(std::string_view layerName);
    void SetTopActiveMenuInLayer(std::string_view layerName, Menu& menu);
    void SetInactiveMenuInLayer(std::string_view layerName, Menu& menu);

    // "Namespace.Class" of a menu type, as loaded menus' objects are named.
    static std::string FullName(std::type_index type);

private:
    engine::Node& TemplateHolder(engine::Canvas& canvas);

    const engine::PrefabRegistry* m_prefabs;
    const UISettings* m_settings = nullptr;
    std::vector<Group> m_groups;
    std::map<std::type_index, MenuTemplate> m_referencedMenus;
    std::map<std::type_index, Menu*> m_loadedMenus;
    std::vector<std::string> m_loadedGroups;
    std::vector<Layer> m_layers;
    engine::Handle<engine::Node> m_templates; // switched-off holder of the built templates
};
} // namespace Halbrook::UI
