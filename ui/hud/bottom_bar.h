// The main bottom navigation: resources (or its alternate), production, research (or buildings), astronauts,
// boosts and store. A press toggles its screen through the menu service; the bar follows the service's
// MenuActiveStatusChange and raises the button of the screen just shown along its curves, lowering the last one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Dravik::Events
{
class GameEvents;
}

namespace Dravik::UI
{
class BottomBarButton;
class MenuService;

class BottomBar : public engine::Component
{
public:
    struct Parts
    {
        BottomBarButton* resourcesButton = nullptr;
        BottomBarButton* resourcesButtonAlternate = nullptr;
        BottomBarButton* productionButton = nullptr;
        BottomBarButton* researchButton = nullptr;
        BottomBarButton* astronautButton = nullptr;
        BottomBarButton* boostsButton = nullptr;
        BottomBarButton* storeButton = nullptr;
        BottomBarButton* buildingButton = nullptr;
    };
    struct Look
    {
        engine::Color colorUnselected;
        engine::Color colorSelected;
        engine::AnimationCurve elementSizeAnimation;
        engine::AnimationCurve menuIconHeightPositionTransition;
        engine::AnimationCurve backgroundAlpha;
        engine::AnimationCurve textAlpha;
        engine::AnimationCurve menuIconColorTransition;
    };

    BottomBar(Parts parts, Look look);
    ~BottomBar() override;

    void OpenResourcesMenu();
    void OpenResourcesMenuAlternate();
    void OpenProductionMenu();
    void OpenResearchMenu();
    void OpenAstronautMenu();
    void OpenBoostsMenu();
    void OpenStoreMenu();
    void OpenBuildingMenu();

    void MenuActiveStatusChange(std::type_index menuType);
    void UpdateProductionButton();
    void ActivateButtons();
    float GetMaxTimeOfCurveAnimations() const;
    // The curves at time t on the button.
    void Apply(BottomBarButton& button, float t);

    BottomBarButton* Selected() const { return _buttonSelected; }
    // The button shown for a screen type's full name, or nullptr.
    BottomBarButton* ButtonFor(const std::string& fullName) const;
    bool IsAnimating(const BottomBarButton& button) const;
    // Highlight animations running on the whole bar.
    int RunningAnimations() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUp(MenuService* service);
    void AddListeners();
    void RemoveListeners();
    void InitDictionaryMenuButton();
    void InitAnimation(BottomBarButton& button);
    // Replaces any animation the button is playing: two running at once would fight over its values.
    void Animate(BottomBarButton& button, bool up);
    engine::FrameRoutine ButtonAnimation(BottomBarButton* button);
    engine::FrameRoutine ButtonAnimationReversed(BottomBarButton* button);
    void Toggle(const char* fullName);
    std::vector<BottomBarButton*> All() const;

    Parts _parts;
    Look _look;
    std::map<std::string, BottomBarButton*> _dictionaryMenuButton;
    std::map<const BottomBarButton*, engine::RoutineHandle> _animations;
    std::vector<engine::RoutineHandle> _started; // every animation started, for RunningAnimations
    BottomBarButton* _buttonSelected = nullptr;
    MenuService* _menuService = nullptr;
    Events::GameEvents* _events = nullptr;
    bool _listening = false;
};
} // namespace Dravik::UI
