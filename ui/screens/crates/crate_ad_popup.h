// The offer of one free common crate for a rewarded video, opened by the HUD. A finished video adds the crate,
// stamps the ad time and opens the crates screen (an open one stays open). Without a ready video the popup says
// so and subscribes to nothing; the dim goes with the popup unless a video is playing. Registered as the prefab
// "CrateAdPopup".
#pragma once

#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

namespace engine
{
class Button;
class Label;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::Popups
{
class CrateAdPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    static constexpr const char* PrefabName = "CrateAdPopup";
    static constexpr const char* NoVideoText = "No video is ready at the moment. Please try again later!";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Button* _yesButton = nullptr;
        engine::Button* noButton = nullptr;
        engine::Label* messageText = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void OnMenuLoaded() override;
    void ButtonYes();
    void ButtonNo();
    bool IsAdPlaying() const { return _isAdPlaying; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowAd();
    void AddAdListeners();
    void RemoveAdListeners();
    void RewardWithFreeCrate();
    void RewardedAdEvents_AdSkipped();
    void RewardedAdEvents_AdFinishFailed();
    void AdEndedWithoutReward();
    void ShowTint();
    void HideTint();
    void Play(int sound);

    Parts _parts;
    Data::GameConfig* _gameConfig = nullptr;
    State::GameState* _gameState = nullptr;
    bool _isAdPlaying = false;
    bool _listening = false;
    bool _handingOver = false;
};
} // namespace Dravik::UI::Popups
