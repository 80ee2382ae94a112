// Asks the player to rate the game on its store page; yes opens the page and the question never comes again, no
// keeps it for the next rate-us rank. Registered as the prefab "RateMePopup".
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/menu.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Popups
{
class RateMePopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuHideStarted
{
public:
    static constexpr const char* PrefabName = "RateMePopup";
    // The store page's address is a stored setting, with this default.
    static constexpr const char* StorePageKey = "store_page_url";
    static constexpr const char* DefaultStorePage = "https://play.google.com/store/apps/details?id=game.orebit";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    void OnMenuHideStarted() override;
    void ButtonYes();
    void ButtonNo();

protected:
    void OnEnable() override;

private:
    void Close();
};
} // namespace Dravik::UI::Popups
