// Shown by the offline system after more than a minute away: the time away (or that it was capped), the idle-time
// allowance left, and the replay's progress; the close button appears when the replay is done. On closing it opens
// at most one follow-up: the seven-days reward, else the super-legendary offer, else the package offer.
// Registered as the prefab "WelcomeBackPopup" and, once loaded, as the offline system's IWelcomeBackPresenter.
#pragma once

#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"
#include "game/offline/i_welcome_back_presenter.h"

#include <atomic>
#include <string>

namespace engine
{
class Label;
class LocalizedLabel;
class Node;
class PrefabRegistry;
class Slider;
} // namespace engine
namespace Dravik::Events
{
class GameEvents;
}
namespace Dravik::State
{
class GameState;
}

namespace Dravik::UI::Popups
{
class WelcomeBackPopup : public Halbrook::UI::Menu,
                         public Halbrook::UI::IOnMenuLoaded,
                         public Halbrook::UI::IOnMenuShowStarted,
                         public IWelcomeBackPresenter
{
public:
    static constexpr const char* PrefabName = "WelcomeBackPopup";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Label* offlineTime = nullptr;
        engine::Label* maxIdleTime = nullptr;
        engine::Slider* progressBar = nullptr;
        engine::Node* closeButton = nullptr;
    };
    WelcomeBackPopup() = default;
    ~WelcomeBackPopup() override;
    void SetParts(Parts parts) { _parts = parts; }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    // The offline system's call: sets the texts and shows the popup.
    void ShowWelcomeBack(int minutes, bool capped, bool sevenDaysAway) override;

    void SetOfflineTime(long minutes, bool max);
    void ShowProgressBar(bool show);
    void SetShowSevenDaysAwayPopup() { showSevenDaysAwayRewardPopup = true; }
    void SetShowOfferPopup() { showOfferPopup = true; }
    void SetShowSLAOfferPopup() { showSLAOfferPopup = true; }
    // May run on the replay's worker: only stores the value.
    void OfflineSystem_Progress(float progress) { _progress.store(progress); }
    void ClosePopup();

    const Parts& GetParts() const { return _parts; }
    bool IsProgressSubscribed() const { return _progressSubscribed; }

    std::string maxIdleTime;
    std::string awayTime;
    bool showSevenDaysAwayRewardPopup = false;
    bool showOfferPopup = false;
    bool showSLAOfferPopup = false;
    bool isProgressBarShown = true;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    Parts _parts;
    std::atomic<float> _progress{0.0f};
    State::GameState* _gameState = nullptr;
    Events::GameEvents* _progressEvents = nullptr;
    bool _progressSubscribed = false;
};
} // namespace Dravik::UI::Popups
