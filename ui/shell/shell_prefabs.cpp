/*
 * Builds the node trees of two full-screen menus and gives their builders to the prefab registry.
 * Each builder stretches a switched-off root under the given parent, then adds the menu component
 * with a pointer to the child it works on, names its layer and turns go-back off.
 */
#include "ui/shell/shell_prefabs.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/shell/behind_menus.h"
#include "ui/shell/tint_menu.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::Menus
{
namespace
{
engine::Node& FullScreen(engine::Node& parent, const char* name)
{
    engine::Node& node = parent.AddChild(name);
    engine::RequireRect(node).Stretch();
    return node;
}
} // namespace

void ShellPrefabs::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register("TintMenu", &BuildTintMenu);
    prefabs.Register("BehindMenus", &BuildBehindMenus);
}

engine::Node* ShellPrefabs::BuildTintMenu(engine::Node& parent)
{
    engine::Node& root = FullScreen(parent, "TintMenu");
    root.SetActive(false);
    engine::Node& tint = FullScreen(root, "_tintBG");
    auto& image = tint.AddComponent<engine::UiImage>();
    // Alpha 0, so the first fade up to TintMenu::DimAlpha starts from nothing. The tint node
    // itself stays off until one of the fade routines switches it on.
    image.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    tint.SetActive(false);
    auto& menu = root.AddComponent<TintMenu>(&image);
    menu.SetLayer("TintLayer");
    menu.SetGoBackEnabled(false);
    return &root;
}

engine::Node* ShellPrefabs::BuildBehindMenus(engine::Node& parent)
{
    engine::Node& root = FullScreen(parent, "BehindMenus");
    root.SetActive(false);
    engine::Node& safeArea = FullScreen(root, "safeArea");
    auto& menu = root.AddComponent<BehindMenus>(&safeArea);
    menu.SetLayer("BehindMenus");
    menu.SetGoBackEnabled(false);
    return &root;
}
} // namespace Dravik::UI::Menus
