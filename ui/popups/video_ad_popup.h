// The offer behind the HUD's rewarded-ad button: relics or a cash investment for watching an ad. The relics amount
// is drawn at creation and after each paid relics ad; both amounts shrink with every ad already watched today.
// Registered as the prefab "VideoAdPopup".
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <cstdint>
#include <functional>

namespace engine
{
class Button;
class Label;
class Node;
class PrefabRegistry;
class Random;
class IClock;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
}
namespace Dravik::State
{
class GameState;
}

namespace Dravik::UI::Popups
{
class VideoAdPopup : public Halbrook::UI::Menu,
                     public Halbrook::UI::IOnMenuLoaded,
                     public Halbrook::UI::IOnMenuShowStarted,
                     public Halbrook::UI::IOnMenuHideStarted
{
public:
    static constexpr const char* PrefabName = "VideoAdPopup";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Node* currencyImage = nullptr;
        engine::Node* relicsImage = nullptr;
        engine::Label* rewardText = nullptr;
        engine::Label* rewardAmountText = nullptr;
        engine::Node* relicsText = nullptr;
        engine::Button* yesButton = nullptr;
        engine::Button* noButton = nullptr;
    };
    VideoAdPopup() = default;
    void SetParts(Parts parts) { _parts = parts; }
    ~VideoAdPopup() override;

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;

    void UpdateAdType(bool isRelicsAd) { _isRelicsAd = isRelicsAd; }
    bool IsRelicsAd() const { return _isRelicsAd; }
    void SetRelicsAmount(const Data::GameConfig& config, State::GameState& state);
    static float GetCashPercentage(State::GameState& state, const Data::GameConfig& config,
                                   const engine::IClock* clock = nullptr);
    // The relics a roll is worth after `adsToday` ads.
    static int ReducedRelics(int roll, int adsToday, const Data::GameConfig& config);
    void UpdateVisuals(const Data::GameConfig& config, State::GameState& state);
    double GetRewardAmount() const;

    // What the yes button asks for once the popup has closed (the HUD plays the ad).
    void SetWatchAction(std::function<void()> action) { _watch = std::move(action); }
    void ButtonYes();
    void ButtonNo();

    const Parts& GetParts() const { return _parts; }
    int relicsRewardAmount = 15;
    double currencyRewardAmount = 10.0;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Close();
    const engine::IClock* Clock() const;

    Parts _parts;
    bool _isRelicsAd = false;
    Data::GameConfig* _gameConfig = nullptr;
    State::GameState* _gameState = nullptr;
    std::function<void()> _watch;
    std::uint64_t _localeSubscription = 0;
};
} // namespace Dravik::UI::Popups
