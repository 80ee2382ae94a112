// The overlay through which the tutorial talks to the player: a transmission box whose text is typed in letter by
// letter with a typing sound, tap areas that advance the tutorial, and twelve pulsing hands that point at what to
// tap (two kinds first fly the camera to their target and hold it there). The first text a new player sees comes
// after the introduction: a dark screen with a typed greeting, a growing cut-out that reveals the planet, and the
// overlay sliding in from the right.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/handle.h"
#include "engine/core/routine_handle.h"
#include "engine/tween/tween_handle.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"
#include "game/tutorial/i_tutorial_screens.h"
#include "ui/screens/tutorial/typewriter_text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Label;
class LocalizedLabel;
class Node;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State
namespace Dravik::View
{
class GameComponent;
class MainCamera;
} // namespace Dravik::View
namespace Dravik::UI
{
class MenuService;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class TutorialMenu : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded, public Tutorial::ITutorialScreens
{
public:
    static constexpr int IndicatorCount = 12;
    static constexpr float DefaultTextSpeed = 0.015f;
    static constexpr const char* PlanetName = "X1-00-B12";
    static constexpr const char* PlanetColor = "#4365D2";
    static constexpr const char* Table = "Tutorial";
    // Where the camera puts a pointed-at world target: lower middle, clear of the transmission box.
    static constexpr float TargetViewportY = 0.42f;
    static constexpr double GreetingWaitSeconds = 2.0;

    struct Parts
    {
        engine::Node* tapAnywhere = nullptr;
        engine::Node* tapTransmission = nullptr;
        engine::Label* transmissionText = nullptr;
        engine::LocalizedLabel* localizedText = nullptr;
        engine::Node* pressIndicator = nullptr;
        engine::Node* transmissionTextBox = nullptr;
        engine::Node* blockEverything = nullptr;
    };

    explicit TutorialMenu(Parts parts);
    ~TutorialMenu() override;

    // Waits for the menu service, then offers itself to the tutorial and builds the HUD's introduction sequence.
    void OnMenuLoaded() override;

    // ---- What the tutorial asks ----
    void ShowIntroduction(const std::string& text, Tutorial::TapToAdvance tapToAdvance,
                          const std::string& stepName) override;
    void DeactiveTransmissionBox() override;
    void ClearTransmissionText() override;
    void ShowPressIndicator(Tutorial::PressIndicatorType kind) override;
    void StopShowingPressIndicator() override;
    void EnableTapAnywhere(bool enabled) override;
    void ShowTutorialMenu() override;
    void HideTutorialMenu() override;
    void ShowTopAndBottomBars() override;

    void ChangeText(const std::string& text, Tutorial::TapToAdvance tapToAdvance);
    // Completes the typing, else raises TutorialEvents.TapAnywhere.
    void TappedAnywhere();
    void TappedTransmissionSpace() {}
    void EnableTapTransmission(bool enabled);
    void DisableAllTapsToAdvance();
    void EnableTapIfNecessary();
    void ShowCompleteText();
    // The world view's calls when the deposit screen or the resources screen closes.
    void StopShowingDepositUpgradeHandsInAir();
    void StopShowingSellOreHandsInAir();
    void ResetTextBoxScale();

    // ---- State, for tests ----
    bool IsChangingText() const { return _changingText; }
    std::size_t CurrentTextIterator() const { return _currentTextIterator; }
    const std::optional<TypewriterText>& CurrentText() const { return _currentText; }
    bool IsIntroductionRunning() const { return _introduction.IsRunning(); }
    bool IsPointing() const { return _showPressIndicatorRoutine.IsRunning(); }
    bool IsCameraHeld() const { return _cameraFlight.IsPlaying(); }
    const Parts& GetParts() const { return _parts; }
    engine::Node* Indicator(int index) const;
    float TextSpeed() const { return _textSpeed; }
    void SetTextSpeed(float seconds) { _textSpeed = seconds; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::FrameRoutine StartChangingText();
    engine::FrameRoutine StartShowingPressIndicator(Tutorial::PressIndicatorType kind);
    engine::FrameRoutine IntroductionSteps();
    engine::FrameRoutine ChangeTextForIntroductionSequence(engine::Label& label);
    void OnMenuService(MenuService* service);
    void EnsureIndicators();
    void StopIndicators();
    void FreeCamera();
    // Flies the camera so the world point shows at (0.5, TargetViewportY), and holds it there.
    engine::TweenHandle FlyCameraTo(glm::vec3 worldPoint);
    // Each shown hand is kept on its target: a control of a screen, or a point of the world.
    void PlaceIndicators();
    std::optional<glm::vec2> TargetOf(int index) const;
    engine::Node* FindInMenu(std::string_view menuKind, std::string_view path) const;
    void PlaySound(int uiSound, bool loop);
    void StopTypingSound();

    Parts _parts;
    MenuService* _menuService = nullptr;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _gameConfig = nullptr;
    View::GameComponent* _gameComponent = nullptr;
    View::MainCamera* _camNode = nullptr;
    Tutorial::TapToAdvance _tapToAdvance = Tutorial::TapToAdvance::Other;
    std::optional<TypewriterText> _currentText;
    float _time = 0.0f;
    float _textSpeed = DefaultTextSpeed;
    std::size_t _currentTextIterator = 0;
    bool _changingText = false;
    bool _isTypingSoundPlaying = false;
    bool _registered = false;
    std::vector<engine::Handle<engine::Node>> _pressIndicators;
    std::vector<engine::TweenHandle> _pulses;
    engine::RoutineHandle _showPressIndicatorRoutine;
    engine::RoutineHandle _textChangeRoutine;
    engine::RoutineHandle _introduction;
    engine::TweenHandle _cameraFlight;
    engine::TweenHandle _boxTween;
    std::vector<engine::TweenHandle> _introTweens;
};
} // namespace Dravik::UI::Menus
