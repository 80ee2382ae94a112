// The package offer popup: shown once when a package offer window starts (deferred while the welcome-back popup
// is up), it shows the package with its countdown and closes when the window ends, after any grant, or by its
// close button. Registered as the prefab "PopupPackageOffer".
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <vector>

namespace Dravik::Events
{
class StoreEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class PackageState;
} // namespace Dravik::State
namespace Dravik::UI::MenuElements::StoreMenu
{
class PackageItem;
class PackageZone;
} // namespace Dravik::UI::MenuElements::StoreMenu

namespace Dravik::UI::Popups
{
class PopupPackageOffer : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuShowStarted
{
public:
    static constexpr const char* PrefabName = "PopupPackageOffer";

    PopupPackageOffer(MenuElements::StoreMenu::PackageZone* package,
                      std::vector<MenuElements::StoreMenu::PackageItem*> packageItems)
        : _package(package), packageItems(std::move(packageItems))
    {
    }

    void Populate(State::PackageState* packageState);
    void ShowPopup();
    void OnMenuShowStarted() override;
    void AddListeners();
    void RemovedListeners();
    void ClosePopup();
    void ClosePopupWithSound();

    State::PackageState* PackageState() const { return _packageState; }
    MenuElements::StoreMenu::PackageZone* Package() const { return _package; }
    bool IsAutoCloseRunning() const { return autoCloseRoutine.IsRunning(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::FrameRoutine AutoClose(double autoCloseTime);

    Events::StoreEvents* storeEvents = nullptr;
    State::PackageState* _packageState = nullptr;
    engine::RoutineHandle autoCloseRoutine;
    MenuElements::StoreMenu::PackageZone* _package = nullptr;
    std::vector<MenuElements::StoreMenu::PackageItem*> packageItems;
    bool _listening = false;
};
} // namespace Dravik::UI::Popups
