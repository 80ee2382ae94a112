// The base of every screen and popup: binds to its manager when loaded, shows and hides itself through routines
// with slide animations, keeps track of animating and focus, remembers the selected control across focus changes,
// switches objects off after hiding and tells its listener components about each step.
//
// Listener order for one show and hide: ShowStarted, (focus changes), ShowEnded, HideStarted, HideEnded. Loaded
// comes once, at the end of the load; Focused and Unfocused whenever the manager's focus update changes focus.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/node.h"
#include "engine/core/handle.h"
#include "engine/core/routine_handle.h"
#include "framework/menus/multitype_set.h"

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class Node;
class RectTransform;
class Selectable;
} // namespace engine

namespace Halbrook::UI
{
class Menu;
class MenuManager;

using MenuAnimationDelegate =
    std::function<engine::FrameRoutine(Menu& menu, glm::vec2 start, glm::vec2 end, float duration)>;

class Menu : public engine::Component
{
public:
    enum class AnimType : int
    {
        Instant = 0,
        Linear = 1,
        EaseIn = 2,
        EaseOut = 3,
        EaseInBack = 4,
        EaseOutBack = 5,
        EaseInFromRight = 6,
        EaseOutFromRight = 7,
        Custom = 8,
    };

    Menu();
    ~Menu() override;

    // ---- Authoring values (set by the menu's prefab builder) ----
    const std::string& Layer() const { return m_layer; }
    void SetLayer(std::string layer) { m_layer = std::move(layer); }
    bool IsGoBackEnabled() const { return m_isGoBackEnabled; }
    void SetGoBackEnabled(bool enabled) { m_isGoBackEnabled = enabled; }
    bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool enabled) { m_eventsEnabled = enabled; }
    bool ShouldSwallowFocus() const { return m_shouldSwallowFocus; }
    void SetShouldSwallowFocus(bool swallow) { m_shouldSwallowFocus = swallow; }
    engine::Node* FirstSelected() const { return m_firstSelected.Get(); }
    void SetFirstSelected(engine::Node* node) { m_firstSelected = node; }
    AnimType ShowAnimType() const { return m_showAnimType; }
    void SetShowAnimType(AnimType type) { m_showAnimType = type; }
    AnimType HideAnimType() const { return m_hideAnimType; }
    void SetHideAnimType(AnimType type) { m_hideAnimType = type; }
    float AnimationDuration() const { return m_animationDuration; }
    void SetAnimationDuration(float seconds) { m_animationDuration = seconds; }
    void AddObjectToDisable(engine::Node& node) { m_objectsToDisable.emplace_back(&node); }

    // ---- State ----
    bool IsPlayingAnimation() const { return _isPlayingAnimation; }
    bool HasFocus() const { return _hasFocus; }
    // The menu's own object is switched on: shown, showing or still hiding.
    bool IsActive() const;
    engine::Node& SceneObject() const;
    engine::RectTransform& LayoutRect();
    MenuManager* Manager() const { return m_menuManager; }
    engine::Node* LastSelected() const { return m_lastSelected.Get(); }

    // Setting one fails with InvalidOperationError unless the matching kind is Custom.
    const MenuAnimationDelegate& ShowAction() const { return m_showAction; }
    void SetShowAction(MenuAnimationDelegate action);
    const MenuAnimationDelegate& HideAction() const { return m_hideAction; }
    void SetHideAction(MenuAnimationDelegate action);

    // Switches the menu on, draws it over its layer's other menus and runs the show (its first step at once; an
    // unanimated show completes inside the call). A show or hide still running is stopped first, with its tweens.
    // InvalidArgumentError "Cannot play show animation because it's not set" when animating without an action.
    void Show(bool shouldPlayAnimation);
    // Runs the hide, which ends with the menu switched off. InvalidArgumentError "Cannot play hide animation
    // because it's not set" when animating without an action.
    void Hide(bool shouldPlayAnimation);
    // Called once by the manager after it made the menu, while the menu is still switched off.
    void OnLoadMenu(MenuManager& menuManager);

    virtual void HandleGoBack();
    virtual glm::vec2 GetMenuOffScreenPosition();
    virtual glm::vec2 GetMenuOnScreenPosition();

    // Called by the manager's focus update.
    void OnFocusedMenu();
    void OnUnfocusedMenu();

    template <class T> void AddListener(T* listener) { m_eventListeners.Add<T>(listener); }
    // InvalidArgumentError for a listener that is not listed.
    template <class T> void RemoveListener(T* listener) { m_eventListeners.Remove<T>(listener); }
    // The components implementing T on the menu's own object and its switched-on descendants.
    template <class T> std::vector<T*> GetMenuListeners() const;
    void ClearMenuListeners() { m_eventListeners.Clear(); }
    const MultitypeSet& Listeners() const { return m_eventListeners; }

    void SetSelectedButton();
    void StoreLastSelectable();

protected:
    void OnDestroy() override;

private:
    engine::FrameRoutine ShowAnimationRoutine(bool shouldPlayAnimation);
    engine::FrameRoutine HideAnimationRoutine(bool shouldPlayAnimation);
    // Ends a running show or hide: the routine and the tweens it waits on.
    void StopAnimation(engine::RoutineHandle& routine);
    void UpdateManagerFocus();
    template <class T, class Call> void Dispatch(Call call);

    bool _isPlayingAnimation = false;
    bool _hasFocus = false;
    bool m_isGoBackEnabled = true;
    bool m_eventsEnabled = true;
    bool m_shouldSwallowFocus = false;
    engine::Handle<engine::Node> m_firstSelected;
    std::string m_layer;
    AnimType m_showAnimType = AnimType::Instant;
    AnimType m_hideAnimType = AnimType::Instant;
    float m_animationDuration = 0.5f;
    std::vector<engine::Handle<engine::Node>> m_objectsToDisable;
    MultitypeSet m_eventListeners;
    engine::RectTransform* m_layoutRect = nullptr;
    engine::Handle<engine::Node> m_lastSelected;
    MenuAnimationDelegate m_showAction;
    MenuAnimationDelegate m_hideAction;
    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _hideRoutine;
    MenuManager* m_menuManager = nullptr;
    std::vector<engine::Handle<engine::Selectable>> m_selectables;
};

template <class T> std::vector<T*> Menu::GetMenuListeners() const
{
    std::vector<T*> found = SceneObject().GetComponents<T>();
    for (engine::Node& child : SceneObject().Children())
    {
        for (T* listener : child.GetComponentsInChildren<T>(false))
        {
            found.push_back(listener);
        }
    }
    return found;
}
} // namespace Halbrook::UI
