// The super-legendary package offer popup: shown once when such an offer window starts (deferred while the
// welcome-back popup is up), with the package and a countdown; closes when the window ends, after any grant, or
// by its close button. Registered as the prefab "PopupSLAOffer".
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
class SLAstronautPackageState;
} // namespace Dravik::State
namespace Dravik::UI::MenuElements::StoreMenu
{
class PackageItem;
class SLAstronautPackage;
} // namespace Dravik::UI::MenuElements::StoreMenu

namespace Dravik::UI::Popups
{
class PopupSLAOffer : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuShowStarted
{
public:
    static constexpr const char* PrefabName = "PopupSLAOffer";

    PopupSLAOffer(MenuElements::StoreMenu::SLAstronautPackage* package,
                  std::vector<MenuElements::StoreMenu::PackageItem*> packageItems)
        : _package(package), packageItems(std::move(packageItems))
    {
    }

    void Populate(State::SLAstronautPackageState* packageState);
    void ShowPopup();
    void OnMenuShowStarted() override;
    void ClosePopup();
    void ClosePopupWithSound();

    State::SLAstronautPackageState* PackageState() const { return _packageState; }
    MenuElements::StoreMenu::SLAstronautPackage* Package() const { return _package; }
    bool IsAutoCloseRunning() const { return _autoCloseRoutine.IsRunning(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::FrameRoutine AutoClose(double autoCloseTime);
    void Unlisten();

    Events::StoreEvents* storeEvents = nullptr;
    State::SLAstronautPackageState* _packageState = nullptr;
    double autoCloseTime = 0.0;
    MenuElements::StoreMenu::SLAstronautPackage* _package = nullptr;
    std::vector<MenuElements::StoreMenu::PackageItem*> packageItems;
    engine::RoutineHandle _autoCloseRoutine;
    bool _listening = false;
};
} // namespace Dravik::UI::Popups
