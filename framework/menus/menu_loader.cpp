/*
 * Builds the layers and menu templates described by the settings, makes live menus from them by
 * group, and keeps each layer's stack of opened menus. Load must come first: it creates the
 * switched-off template holder, then the layers, then one template per menu. LoadGroup builds a
 * fresh copy for each template of a group and parents it under its layer; UnloadGroup destroys
 * those copies but keeps the templates, so a group can be loaded again. Menus are keyed by their
 * dynamic type, which is why a type may appear just once across all groups.
 */
#include "framework/menus/menu_loader.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/menus/menu.h"
#include "framework/menus/ui_settings.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Halbrook::UI
{
namespace
{
bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

// The registry may be null; LoadMenuGroups throws once it meets a group that lists a menu.
MenuLoader::MenuLoader(const engine::PrefabRegistry* prefabs) : m_prefabs(prefabs) {}

MenuLoader::~MenuLoader() = default;

// Gives the readable type name with dots, so Halbrook::UI::Menu becomes "Halbrook.UI.Menu". If
// demangling fails, the raw name is used.
std::string MenuLoader::FullName(std::type_index type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
    {
        name.replace(at, 2, ".");
    }
    return name;
}

void MenuLoader::Load(const UISettings* settings, engine::Canvas& canvas, const OnLoadMenu& onLoadMenu)
{
    if (settings == nullptr)
    {
        throw engine::MissingArgumentError("Couldn't load settings.");
    }
    // Just the pointer is kept, and LoadAllGroups reads it again, so the settings must outlive
    // their use here.
    m_settings = settings;
    // Called for its effect: LoadMenuGroups and LoadMenu build under m_templates and need it to
    // exist.
    TemplateHolder(canvas);
    LoadLayers(canvas);
    LoadMenuGroups();
    if (m_settings->LoadAllOnStart())
    {
        LoadAllGroups(onLoadMenu);
    }
}

engine::Node& MenuLoader::TemplateHolder(engine::Canvas& canvas)
{
    if (!m_templates)
    {
        engine::Node& holder = canvas.GetNode().AddChild("MenuTemplates");
        holder.SetActive(false);
        m_templates = &holder;
    }
    return *m_templates;
}

void MenuLoader::LoadLayers(engine::Canvas& canvas)
{
    const std::vector<std::string>& names = m_settings->LayerNames();
    // Walks backwards because each node is then moved to the front of the canvas: for Back,
    // Middle, Front the nodes end up in that same order, ahead of the canvas's other children.
    // m_layers is filled the other way round, Front first, and GetTopActiveMenus reports in that
    // order.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        const std::string& name = *it;
        if (name.empty())
        {
            throw engine::InvalidArgumentError("Layer name cannot be an empty string");
        }
        if (std::count(names.begin(), names.end(), name) != 1)
        {
            throw engine::InvalidArgumentError("You have more than a layer called (" + name +
                                               "). Layer names must be unique.");
        }
        engine::Node& node = canvas.GetNode().AddChild(name);
        engine::RectTransform& rect = engine::RequireRect(node);
        node.SetAsFirstSibling();
        node.SetLocalPosition(glm::vec3(0.0f));
        node.SetLocalScale(glm::vec3(1.0f));
        rect.SetAnchoredPosition({0.0f, 0.0f});
        // Anchors at the opposite corners with zero offsets make the layer fill the canvas.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsetMin({0.0f, 0.0f});
        rect.SetOffsetMax({0.0f, 0.0f});
        m_layers.push_back(Layer{name, engine::Handle<engine::RectTransform>(&rect), {}});
    }
}

void MenuLoader::LoadMenuGroups()
{
    // A repeated load adds to the table rather than clearing it: the groups of earlier settings stay loadable.
    const std::vector<std::string>& names = m_settings->GroupsNames();
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Names and menu lists are matched by index. A name without a list throws; surplus lists
        // are ignored.
        if (i >= m_settings->GroupsMenus().size())
        {
            throw engine::OutOfRangeError("group " + std::to_string(i) + " has no menu list");
        }
        if (names[i].empty())
        {
            throw engine::InvalidArgumentError("Group name cannot be an empty string");
        }
        Group group{names[i], {}};
        for (const std::string& prefab : m_settings->GroupsMenus()[i].menuList)
        {
            if (m_prefabs == nullptr)
            {
                throw engine::MissingArgumentError("menu templates need a prefab registry");
            }
            engine::Node& object = m_prefabs->Build(prefab, *m_templates);
            Menu* menu = object.GetComponent<Menu>();
            if (menu == nullptr)
            {
                engine::Destroy(object);
                throw engine::InvalidArgumentError("menu template '" + prefab + "' has no Menu component");
            }
            // Menu is polymorphic, so this yields the concrete class that was built, not Menu
            // itself.
            const std::type_index type = typeid(*menu);
            // The table spans all groups and earlier loads, so loading settings that list the same
            // menu type again throws here.
            if (m_referencedMenus.contains(type))
            {
                engine::Destroy(object);
                throw engine::InvalidOperationError("You have two menus of type " + FullName(type) +
                                                    ". Only one type of menu is allowed.");
            }
            MenuTemplate entry{prefab, &object};
            group.menuTemplates.push_back(entry);
            m_referencedMenus.emplace(type, entry);
        }
        m_groups.push_back(std::move(group));
    }
}

// Goes by the names in the current settings, not by m_groups. A group that is already loaded makes
// LoadGroup throw and ends the loop.
void MenuLoader::LoadAllGroups(const OnLoadMenu& onLoadMenu)
{
    for (const std::string& name : m_settings->GroupsNames())
    {
        LoadGroup(name, onLoadMenu);
    }
}

void MenuLoader::LoadGroup(std::string_view groupName, const OnLoadMenu& onLoadMenu)
{
    const std::string name(groupName);
    if (Contains(m_loadedGroups, groupName))
    {
        throw engine::InvalidOperationError(name + " group is already opened.");
    }
    Group* group = GetGroup(groupName);
    if (group == nullptr)
    {
        throw engine::InvalidArgumentError(name + " group doesn't exist.");
    }
    // Duplicate names are let into m_groups and refused here, when one of them is loaded.
    if (std::count_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.name == groupName; }) > 1)
    {
        throw engine::InvalidArgumentError("You have more than a group called (" + name +
                                           "). Group names must be unique.");
    }
    std::vector<std::type_index> made;
    try
    {
        // Loops over a copy, because onLoadMenu runs the caller's code, which might change the
        // group table meanwhile.
        for (const MenuTemplate& entry : std::vector<MenuTemplate>(group->menuTemplates))
        {
            Menu& menu = LoadMenu(typeid(*entry.object->GetComponent<Menu>()));
            // Recorded before the callback, so a menu whose own callback throws is undone as well.
            // A failure inside LoadMenu cleans up its own object and never gets here.
            made.push_back(typeid(menu));
            if (onLoadMenu)
            {
                onLoadMenu(menu);
            }
        }
    }
    catch (...)
    {
        // Half a group would make the group unloadable for good (its first menus already exist).
        for (const std::type_index& type : made)
        {
            Menu* menu = m_loadedMenus.at(type);
            for (Layer& layer : m_layers)
            {
                // The callback may already have opened the menu, and a stack must not keep a
                // pointer to a destroyed one.
                std::erase(layer.openedMenus, menu);
            }
            m_loadedMenus.erase(type);
            menu->SceneObject().SetActive(false);
            engine::Destroy(menu->SceneObject());
        }
        throw;
    }
    // Reached after every menu has loaded, so a failed group can be tried again.
    m_loadedGroups.push_back(name);
}

Menu& MenuLoader::LoadMenu(std::type_index type)
{
    if (m_loadedMenus.contains(type))
    {
        throw engine::InvalidArgumentError("Trying to instantiate a menu type that already exists.");
    }
    auto it = m_referencedMenus.find(type);
    if (it == m_referencedMenus.end())
    {
        throw engine::InvalidArgumentError("\"" + FullName(type) + "\" menu doesn't exist.");
    }
    engine::Node& templateObject = *it->second.object;
    if (templateObject.IsActiveSelf())
    {
        templateObject.SetActive(false);
        engine::Log::Warning("menu template '" + it->second.prefab + "' was stored switched on; switched it off");
    }
    // Built under the switched-off holder, so nothing of the copy wakes before it is first shown.
    engine::Node& object = m_prefabs->Build(it->second.prefab, *m_templates);
    // The copy's own switch goes off while it is still under the holder; otherwise it would become
    // active when moved under its layer.
    object.SetActive(false);
    Menu* menu = object.GetComponent<Menu>();
    Layer* layer = nullptr;
    try
    {
        // A second build must give the same class as the template, since the tables look the menu
        // up by that type.
        if (menu == nullptr || std::type_index(typeid(*menu)) != type)
        {
            throw engine::InvalidOperationError("menu template '" + it->second.prefab + "' built another type");
        }
        // Throws for an unknown layer name; being inside the try, that also destroys the copy.
        layer = &GetLayer(menu->Layer());
    }
    catch (...)
    {
        engine::Destroy(object);
        throw;
    }
    object.SetName(FullName(type));
    object.SetParent(&layer->container->GetNode(), false);
    m_loadedMenus.emplace(type, menu);
    return *menu;
}

void MenuLoader::UnloadGroup(std::string_view groupName)
{
    const std::string name(groupName);
    if (!Contains(m_loadedGroups, groupName))
    {
        throw engine::InvalidOperationError(name + " group is not opened.");
    }
    Group* group = GetGroup(groupName);
    if (group == nullptr)
    {
        throw engine::InvalidArgumentError(name + " group doesn't exist.");
    }
    for (const MenuTemplate& entry : group->menuTemplates)
    {
        // Read from the template, which stays alive, not from the loaded copy about to be
        // destroyed.
        const std::type_index type = typeid(*entry.object->GetComponent<Menu>());
        auto it = m_loadedMenus.find(type);
        if (it == m_loadedMenus.end())
        {
            throw engine::MissingKeyError("menu " + FullName(type) + " of group " + name + " is not loaded");
        }
        Menu& menu = *it->second;
        if (menu.IsActive())
        {
            // Unanimated, so the hide completes inside this call and its listeners and the focus
            // refresh run while the menu still exists.
            menu.Hide(false);
        }
        // Has to come before the destroy, or the stack would hold a dangling pointer.
        SetInactiveMenuInLayer(menu.Layer(), menu);
        engine::Destroy(menu.SceneObject());
        m_loadedMenus.erase(it);
    }
    std::erase(m_loadedGroups, name);
}

Group* MenuLoader::GetGroup(std::string_view groupName)
{
    for (Group& group : m_groups)
    {
        if (group.name == groupName)
        {
            return &group;
        }
    }
    return nullptr;
}

Layer& MenuLoader::GetLayer(std::string_view layerName)
{
    for (Layer& layer : m_layers)
    {
        if (layer.name == layerName)
        {
            return layer;
        }
    }
    throw engine::OutOfRangeError("Layer \"" + std::string(layerName) + "\" does not exist.");
}

Menu& MenuLoader::GetLoadedMenu(std::type_index type) const
{
    auto it = m_loadedMenus.find(type);
    if (it == m_loadedMenus.end())
    {
        throw engine::InvalidOperationError("Menu " + FullName(type) + " is not loaded.");
    }
    return *it->second;
}

std::vector<Menu*> MenuLoader::GetLoadedMenus() const
{
    std::vector<Menu*> menus;
    for (const auto& [type, menu] : m_loadedMenus)
    {
        menus.push_back(menu);
    }
    return menus;
}

std::vector<Menu*> MenuLoader::GetTopActiveMenus()
{
    std::vector<Menu*> tops;
    for (Layer& layer : m_layers)
    {
        // Just the last entry counts: if it is switched off, the layer adds nothing, even when a
        // menu below it is on.
        if (!layer.openedMenus.empty() && layer.openedMenus.back()->IsActive())
        {
            tops.push_back(layer.openedMenus.back());
        }
    }
    return tops;
}

// Gives the last stack entry without asking whether it is switched on, unlike GetTopActiveMenus;
// null for an empty stack.
Menu* MenuLoader::GetTopActiveMenuInLayer(std::string_view layerName)
{
    Layer& layer = GetLayer(layerName);
    return layer.openedMenus.empty() ? nullptr : layer.openedMenus.back();
}

// The entry just below the top: Options for the stack Main, Options, Popup, and null with fewer
// than two entries.
Menu* MenuLoader::GetNextActiveMenuInLayer(std::string_view layerName)
{
    Layer& layer = GetLayer(layerName);
    return layer.openedMenus.size() < 2 ? nullptr : layer.openedMenus[layer.openedMenus.size() - 2];
}

// Puts the menu on top. If it is already in the stack, the entries above it are dropped: Main,
// Options, Popup with Options becomes Main, Options. A new menu is simply added. The dropped menus
// are not hidden here.
void MenuLoader::SetTopActiveMenuInLayer(std::string_view layerName, Menu& menu)
{
    std::vector<Menu*>& stack = GetLayer(layerName).openedMenus;
    auto it = std::find(stack.rbegin(), stack.rend(), &menu);
    if (it != stack.rend())
    {
        // A reverse iterator's base is one past its element, so std::prev steps back to the menu
        // itself, which is erased and then pushed again.
        stack.erase(std::prev(it.base()), stack.end());
    }
    stack.push_back(&menu);
}

// Takes out that one entry and keeps those above it: Main, Options, Popup without Options becomes
// Main, Popup. A menu that is not in the stack changes nothing, so UnloadGroup can call this for
// menus that were never opened.
void MenuLoader::SetInactiveMenuInLayer(std::string_view layerName, Menu& menu)
{
    std::vector<Menu*>& stack = GetLayer(layerName).openedMenus;
    auto it = std::find(stack.begin(), stack.end(), &menu);
    if (it != stack.end())
    {
        stack.erase(it);
    }
}
} // namespace Halbrook::UI
