// The heads-up display: cash, relic and science counters (relic gains fly in as icons and shake the label), the
// rank with its rank-up button, the three mission rows, the settings, daily-reward and special-offer buttons with
// the offer badge, the bars that slide in when the introduction is over, and the store's endless offer refresh,
// hosted here so offers are re-evaluated while the store is shut. Never hidden by the game.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/handle.h"
#include "engine/core/routine_handle.h"
#include "engine/tween/tween_handle.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class IClock;
class Localization;
class Button;
class Graphic;
class Label;
class Node;
} // namespace engine
namespace Corvane::UI
{
class RankUpRewards;
}
namespace Corvane::UI::Menus
{
class IStoreOffers;
}
namespace Dravik::Core
{
class MissionSystem;
}
namespace Dravik::Data
{
class GameConfig;
}
namespace Dravik::Events
{
class GameEvents;
}
namespace Dravik::State
{
class GameState;
}
namespace Dravik::UI
{
class MenuService;
class Quest;
class RankUpAnimation;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class SharedMenu : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    static constexpr int MaxRelicIcons = 20;
    static constexpr double RelicFlightSeconds = 1.75;
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float BarSlideSeconds = 0.5f;
    static constexpr float ButtonFadeSeconds = 2.0f;
    static constexpr double PollSeconds = 0.5;

    struct Parts
    {
        engine::Node* specialOffersIndicator = nullptr; // its child "Text" carries the count
        engine::Node* introductionSequence = nullptr;
        engine::Node* spawnHCIcon = nullptr; // inactive template of one flying relic
        engine::Node* relicsDestinationPosition = nullptr;
        engine::Node* topBar = nullptr;
        engine::Node* questBar = nullptr;
        engine::Node* bottomBarExtended = nullptr;
        engine::Node* bottomBar = nullptr;
        engine::Node* offerColumn = nullptr; // moved behind the screens at load, like the crates bar
        RankUpAnimation* rankUpScript = nullptr;
        engine::Label* softCurrency = nullptr;
        engine::Label* hardCurrency = nullptr;
        engine::Label* sciencePointsCurrency = nullptr;
        engine::Label* rankLevel = nullptr;
        Corvane::UI::RankUpRewards* rankUpRewards = nullptr;
        std::vector<Quest*> questsList;
        engine::Button* settingsBtn = nullptr;
        engine::Button* rewardedAdRelicsBtn = nullptr;
        engine::Button* rewardedAdCurrencyBtn = nullptr;
        engine::Button* dailyRewardsBtn = nullptr;
        std::array<engine::Button*, 5> offerBtns{};
        std::array<engine::Label*, 5> offerTexts{};
    };

    explicit SharedMenu(Parts parts);
    ~SharedMenu() override;

    void OnMenuLoaded() override;

    // ---- Called by other parts ----
    void UpdateQuests();
    void ShowTopAndBottomBars();
    void ShowBottomBarExtended();
    void UpdateDailyRewardOffer();
    void UpdateSpecialOfferIndicator(int number);
    // Plays the offered rewarded video (the video-ad popup's yes button).
    void ShowRewardedAd();
    void OnRankUpDebug();
    engine::Node* GetIntroductionSequence() const { return _parts.introductionSequence; }

    // ---- Bound to controls ----
    void OnRankUp();
    void OpenStoreFromSoftCurrency();
    void OpenStoreFromHardCurrency();
    void OpenStoreFromSciencePointsCurrency();
    void OpenSettings();
    void ShowDailyRewardPopup();
    void ShowCrateAdPopup();
    void ShowStoreRelicsSection();
    void ShowAstroPackOfferPopup();
    void ShowPackageOfferPopup();
    void ShowRewardedAdPopup();

    // ---- Rewarded-ad offer ----
    void UpdateRewardedAdOffer();
    // The interval since the last paid ad has passed and today's cap is not reached.
    bool CanAdBeShown();
    void SetRewardedVideoAdType();
    bool CanWatchCrateAd() const;
    bool CanShowRateMePopup() const;

    // Shows with a fade back to the button's authored alphas, or hides at once; nothing when already so.
    void ActivateButtonWithFadeAnimation(engine::Button& button, bool status);
    bool IsIntroTutorialCompleted() const;
    // The daily-reward button's test: a network is reachable and a reward can be claimed.
    bool IsDailyRewardReady() const;
    // From rank 2, a video ready and the crate-ad interval passed.
    bool HasInternetConnection() const;
    // Tutorial `index` of the configuration is complete, or the configuration lists fewer tutorials.
    bool IsTutorialDone(std::size_t index) const;

    // ---- State, for tests ----
    const Parts& GetParts() const { return _parts; }
    bool IsRelicAnimationRunning() const { return showHCAnimationRoutine.IsRunning(); }
    const std::string& PreviousHCString() const { return previousHCString; }
    int FlyingRelicIcons() const;
    bool IsShowingRewardedAdButton() const { return _showingRewardedAdBtn; }
    bool IsAdRelicType() const { return _isAdRelicType; }
    bool IsAdPlaying() const { return isAdPlaying; }
    bool RewardedAdPopupShown() const { return _rewardedAdPopupShown; }
    bool IsRateMeRoutineRunning() const { return _rateMeRoutine.IsRunning(); }

protected:
    void Update() override;

private:
    void UpdateHardCurrency();
    void RewardedAdIsFinished();
    void RewardedAdEvents_AdSkipped();
    void RewardedAdEvents_AdFinishFailed();
    engine::FrameRoutine ShowRateMePopup();
    const engine::IClock* Clock() const;
    void OnGainHardCurrency(float amount);
    void UpdateRankLevelText();
    void UpdateRankLevel();
    void SetupSettings();
    void ActivateAllOfferIcons(bool status);
    void UpdateOffers();
    void OnMissionsReady(Core::MissionSystem* missions);
    engine::FrameRoutine UpdateSettingsButton();
    engine::FrameRoutine UpdateNotificationCenter();
    engine::FrameRoutine ShowHCAnimation(std::string newHC, float prevHCValue);
    engine::FrameRoutine ShowHCDedcutAnimation(std::string newHC, float prevHCValue);
    engine::FrameRoutine Shake();
    void SpawnRelicIcon(int index);
    void Slide(engine::Node* bar, float fromY);
    Corvane::UI::Menus::IStoreOffers* Store() const;
    float CanvasHeight() const;

    Parts _parts;
    // Sentinels: the first frame writes every counter, zero included.
    double lastSoftCurrency = std::numeric_limits<double>::quiet_NaN();
    float lastSciencePoints = std::numeric_limits<float>::quiet_NaN();
    double lastHardCurrency = std::numeric_limits<double>::quiet_NaN();
    Events::GameEvents* _gameEvents = nullptr;
    MenuService* _menuService = nullptr;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _gameConfig = nullptr;
    Core::MissionSystem* _missionSystem = nullptr;
    bool _rankUpAnimation = false;
    float previousHCValue = 0.0f;
    std::string previousHCString;
    engine::RoutineHandle showHCAnimationRoutine;
    engine::TweenHandle _shake;
    glm::vec2 _hardCurrencyRest{0.0f};
    bool _hardCurrencyRestKnown = false;
    engine::Label* _specialOffersIndicatorText = nullptr;
    // The alphas each button's parts were authored with: a fade always returns to them, never to a mid-fade value.
    std::map<const engine::Button*, std::vector<std::pair<engine::Handle<engine::Graphic>, float>>> _authoredAlphas;
    std::map<const engine::Button*, std::vector<engine::TweenHandle>> _buttonFades;
    std::map<const engine::Node*, glm::vec2> _barRest;
    std::vector<engine::TweenHandle> _slides;
    std::vector<engine::Handle<engine::Node>> _flyingIcons;
    bool _subscribed = false;
    bool _loaded = false;
    bool _rewardedAdPopupShown = false;
    bool _showingRewardedAdBtn = false;
    bool _isAdRelicType = false;
    bool isAdPlaying = false;
    engine::RoutineHandle _rateMeRoutine;
    engine::Localization* _localeTables = nullptr;
    std::uint64_t _localeSubscription = 0;

};
} // namespace Dravik::UI::Menus
