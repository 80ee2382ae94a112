/*
 * Drives one menu through load, show, hide and focus changes. OnLoadMenu binds the manager, picks
 * the slide actions and gathers listeners, so it has to come before the first Show. Show and Hide
 * stop whatever is running and start a routine, which sets the animating flag, refreshes the
 * manager's focus, tells listeners, moves the rect and then does the same again for the end. The
 * manager answers a focus refresh through OnFocusedMenu and OnUnfocusedMenu, which restore and
 * remember the selected control.
 */
#include "framework/menus/menu.h"

#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/menus/animation_helper.h"
#include "framework/menus/i_on_menu_focused.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/i_on_menu_show_ended.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/i_on_menu_unfocused.h"
#include "framework/menus/menu_manager.h"

namespace Halbrook::UI
{
Menu::Menu() = default;

Menu::~Menu() = default;

bool Menu::IsActive() const { return SceneObject().IsActiveSelf(); }

engine::Node& Menu::SceneObject() const { return GetNode(); }

// Looks the rect up on first use and keeps a raw pointer, so the node's rect must stay the same
// one for the menu's life.
engine::RectTransform& Menu::LayoutRect()
{
    if (m_layoutRect == nullptr)
    {
        m_layoutRect = &engine::RequireRect(GetNode());
    }
    return *m_layoutRect;
}

// Needs the kind to be Custom beforehand. An empty action is accepted here, but an animated Show
// then throws.
void Menu::SetShowAction(MenuAnimationDelegate action)
{
    if (m_showAnimType != AnimType::Custom)
    {
        throw engine::InvalidOperationError(
            "Can't set a custom animaton with selected animation type. Change it to \"Custom\" mode first.");
    }
    m_showAction = std::move(action);
}

void Menu::SetHideAction(MenuAnimationDelegate action)
{
    if (m_hideAnimType != AnimType::Custom)
    {
        throw engine::InvalidOperationError(
            "Can't set a custom animaton with selected animation type. Change it to \"Custom\" mode first.");
    }
    m_hideAction = std::move(action);
}

glm::vec2 Menu::GetMenuOnScreenPosition() { return {0.0f, 0.0f}; }

// The start of a show and the end of a hide; the show kind alone picks the side. On a 1920 by 1080
// canvas it is (1920, 0) for the two FromRight kinds and (0, -1080) otherwise. Without a manager
// or canvas the size is zero, so it equals the on-screen position.
glm::vec2 Menu::GetMenuOffScreenPosition()
{
    glm::vec2 size(0.0f);
    if (m_menuManager != nullptr && m_menuManager->Canvas() != nullptr)
    {
        size = m_menuManager->Canvas()->CanvasSize();
    }
    if (m_showAnimType == AnimType::EaseInFromRight || m_showAnimType == AnimType::EaseOutFromRight)
    {
        return {size.x, 0.0f};
    }
    return {0.0f, -size.y};
}

template <class T, class Call> void Menu::Dispatch(Call call)
{
    if (m_eventListeners.HasSet<T>())
    {
        m_eventListeners.ForEach<T>(call);
    }
}

void Menu::OnLoadMenu(MenuManager& menuManager)
{
    // Stored first because GetMenuOffScreenPosition below reads the canvas size through it.
    m_menuManager = &menuManager;
    m_selectables.clear();
    for (engine::Selectable* selectable : GetNode().GetComponentsInChildren<engine::Selectable>(true))
    {
        m_selectables.emplace_back(selectable);
    }
    LayoutRect().SetAnchoredPosition(GetMenuOffScreenPosition());
    // A Custom kind keeps the action given to SetShowAction, so that action may be set before the
    // load.
    if (m_showAnimType != AnimType::Custom)
    {
        m_showAction = AnimationHelper::GetDefaultAnimation(m_showAnimType);
    }
    if (m_hideAnimType != AnimType::Custom)
    {
        m_hideAction = AnimationHelper::GetDefaultAnimation(m_hideAnimType);
    }
    // With events off at load no components are gathered; switching events on later reaches just
    // the listeners added through AddListener.
    if (!m_eventsEnabled)
    {
        return;
    }
    m_eventListeners.AddRange<IOnMenuLoaded>(GetMenuListeners<IOnMenuLoaded>());
    m_eventListeners.AddRange<IOnMenuShowStarted>(GetMenuListeners<IOnMenuShowStarted>());
    m_eventListeners.AddRange<IOnMenuShowEnded>(GetMenuListeners<IOnMenuShowEnded>());
    m_eventListeners.AddRange<IOnMenuHideStarted>(GetMenuListeners<IOnMenuHideStarted>());
    m_eventListeners.AddRange<IOnMenuHideEnded>(GetMenuListeners<IOnMenuHideEnded>());
    m_eventListeners.AddRange<IOnMenuFocused>(GetMenuListeners<IOnMenuFocused>());
    m_eventListeners.AddRange<IOnMenuUnfocused>(GetMenuListeners<IOnMenuUnfocused>());
    Dispatch<IOnMenuLoaded>([](IOnMenuLoaded& listener) { listener.OnMenuLoaded(); });
}

void Menu::StopAnimation(engine::RoutineHandle& routine)
{
    // A routine that has already ended is left alone, and so are the rect's tweens.
    if (!routine.IsRunning())
    {
        return;
    }
    routine.Stop();
    routine = {};
    // A stopped routine no longer waits for its slide; left alone, the tween would keep moving the menu.
    if (GetEngine() != nullptr)
    {
        engine::TweenRunner::For(LayoutRect()).KillTweensOf(LayoutRect());
    }
}

void Menu::Show(bool shouldPlayAnimation)
{
    // Checked before anything changes, so a refused call leaves the menu as it was.
    if (shouldPlayAnimation && !m_showAction)
    {
        throw engine::InvalidArgumentError("Cannot play show animation because it's not set");
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    // Forgets the remembered control, so focus goes to m_firstSelected unless an unfocus stores
    // another one first.
    m_lastSelected.Reset();
    StopAnimation(_hideRoutine);
    // A show still running would end later and report a second ShowEnded, and give focus mid-slide.
    StopAnimation(_showRoutine);
    _showRoutine = StartRoutine(ShowAnimationRoutine(shouldPlayAnimation));
}

void Menu::Hide(bool shouldPlayAnimation)
{
    if (shouldPlayAnimation && !m_hideAction)
    {
        throw engine::InvalidArgumentError("Cannot play hide animation because it's not set");
    }
    m_lastSelected.Reset();
    StopAnimation(_showRoutine);
    StopAnimation(_hideRoutine);
    // Also true when the menu's own switch is on but a parent is off; the own switch is then
    // cleared so that IsActive turns false. This path sends no hide events.
    if (!GetNode().IsActiveInHierarchy())
    {
        // Nothing can run on a switched-off menu: the hide completes at once.
        _isPlayingAnimation = false;
        LayoutRect().SetAnchoredPosition(GetMenuOffScreenPosition());
        GetNode().SetActive(false);
        return;
    }
    _hideRoutine = StartRoutine(HideAnimationRoutine(shouldPlayAnimation));
}

engine::FrameRoutine Menu::ShowAnimationRoutine(bool shouldPlayAnimation)
{
    // Set before the focus refresh, so the manager sees the menu as animating during it.
    _isPlayingAnimation = true;
    UpdateManagerFocus();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuShowStarted>([](IOnMenuShowStarted& listener) { listener.OnMenuShowStarted(); });
    }
    if (shouldPlayAnimation)
    {
        co_await m_showAction(*this, GetMenuOffScreenPosition(), GetMenuOnScreenPosition(), m_animationDuration);
    }
    else
    {
        LayoutRect().SetAnchoredPosition(GetMenuOnScreenPosition());
    }
    // Dropped before focus and listeners run, so a Show or Hide called from one of them does not
    // stop the very routine it is called from.
    _showRoutine = {};
    _isPlayingAnimation = false;
    UpdateManagerFocus();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuShowEnded>([](IOnMenuShowEnded& listener) { listener.OnMenuShowEnded(); });
    }
}

engine::FrameRoutine Menu::HideAnimationRoutine(bool shouldPlayAnimation)
{
    _isPlayingAnimation = true;
    UpdateManagerFocus();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuHideStarted>([](IOnMenuHideStarted& listener) { listener.OnMenuHideStarted(); });
    }
    if (shouldPlayAnimation)
    {
        co_await m_hideAction(*this, GetMenuOnScreenPosition(), GetMenuOffScreenPosition(), m_animationDuration);
    }
    else
    {
        LayoutRect().SetAnchoredPosition(GetMenuOffScreenPosition());
    }
    // Switching the object off ends this routine at its next wait; everything after runs in this step.
    _hideRoutine = {};
    _isPlayingAnimation = false;
    // Comes before the focus refresh, so the manager finds this menu already switched off.
    GetNode().SetActive(false);
    for (const engine::Handle<engine::Node>& object : m_objectsToDisable)
    {
        // The node may be gone by now, so each handle is tested before use.
        if (object)
        {
            object->SetActive(false);
        }
    }
    UpdateManagerFocus();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuHideEnded>([](IOnMenuHideEnded& listener) { listener.OnMenuHideEnded(); });
    }
}

void Menu::UpdateManagerFocus()
{
    if (m_menuManager != nullptr)
    {
        m_menuManager->UpdateFocus();
    }
}

void Menu::HandleGoBack()
{
    if (m_menuManager != nullptr)
    {
        m_menuManager->HideMenu(*this, true);
    }
}

void Menu::OnFocusedMenu()
{
    // The flag and the selection are settled before listeners run, so a listener reads the new
    // focus state and may still select another control.
    _hasFocus = true;
    SetSelectedButton();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuFocused>([](IOnMenuFocused& listener) { listener.OnMenuFocused(); });
    }
}

void Menu::OnUnfocusedMenu()
{
    _hasFocus = false;
    StoreLastSelectable();
    if (m_eventsEnabled)
    {
        Dispatch<IOnMenuUnfocused>([](IOnMenuUnfocused& listener) { listener.OnMenuUnfocused(); });
    }
}

void Menu::SetSelectedButton()
{
    engine::EventSystem* events = m_menuManager != nullptr ? m_menuManager->EventSystem() : nullptr;
    if (events == nullptr)
    {
        return;
    }
    // An empty handle falls back to the first control; if that is unset too, null is passed on.
    if (m_lastSelected)
    {
        events->SetSelectedGameObject(m_lastSelected.Get());
    }
    else
    {
        events->SetSelectedGameObject(m_firstSelected.Get());
    }
}

void Menu::StoreLastSelectable()
{
    engine::EventSystem* events = m_menuManager != nullptr ? m_menuManager->EventSystem() : nullptr;
    if (events == nullptr || m_selectables.empty())
    {
        return;
    }
    engine::Node* selected = events->CurrentSelectedGameObject();
    // A selection outside this menu is ignored and the control remembered earlier stays.
    if (selected != nullptr && selected->IsChildOf(GetNode()))
    {
        m_lastSelected = selected;
    }
}

void Menu::OnDestroy() { ClearMenuListeners(); }
} // namespace Halbrook::UI
