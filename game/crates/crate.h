// One crate of the crates screen: composes its deck once, keeps the state of its buttons (relic price, free
// crate, rewarded video with countdown) for the screen to show, and opens the crate. The screen binds the
// buttons to its widgets and calls Update every frame while it is active.
#pragma once

#include "game/crates/crate_card_counts.h"
#include "game/crates/crate_deck.h"
#include "game/data/crates/rarity_type.h"

#include <chrono>
#include <string>
#include <vector>

namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::Data::Crates
{
class CrateData;
} // namespace Dravik::Data::Crates
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State
namespace engine
{
class IClock;
class Random;
} // namespace engine

class CrateCard;
class ICrateCardFactory;

// What the crate's buttons show; the screen copies it onto its widgets.
struct CrateButtons
{
    bool openCrateVisible = true;
    bool openCrateInteractable = false;
    bool freeCrateVisible = false;
    bool watchAdVisible = false;
    bool adReadyVisible = false;
    bool adReadyInteractable = false;
    bool adCountDownVisible = false;
    std::string adCountdownText;
    std::string relicsCostText;
};

class Crate
{
public:
    Crate();
    virtual ~Crate();
    Crate(const Crate&) = delete;
    Crate& operator=(const Crate&) = delete;

    // Scene-set: this crate offers free common crates by rewarded video.
    bool turnOnAds = false;

    // The uniform random source of composition and shuffles (the platform's, never the session's generator);
    // without one a process-wide one is used. Set before Initialize.
    void SetRandom(engine::Random& random) { _random = &random; }

    // Resolves GameConfig, GameState, GameEvents and engine::IClock (else the system clock) and the ad, popup,
    // analytics and sound services when they are used; reads the remote card counts, draws the ninth card, composes and
    // shuffles the deck, sets up the buttons and repairs the crate-ad stamp.
    void Initialize(ICrateCardFactory& templates, Dravik::Data::Crates::CrateData& crateData,
                    Corvane::Services::ServiceLocator& services);
    // The screen starts to show: redraws the cards after a paid opening or planet travel, else refreshes them.
    void ReInitialize();
    // Affordability and the button set-up again, the cards untouched (after an opening).
    void UpdateButtons();
    void OpenCrate();
    void OpenFreeCrate();
    void ShowAd();
    // Every frame while the screen is active: the countdown and the video button.
    void Update();
    // Removes every subscription this crate holds.
    void Dispose();

    bool ReInit() const { return _reInit; }
    void SetReInit(bool reInit) { _reInit = reInit; }
    CrateCardCounts& Counts() { return _counts; }
    const std::vector<CrateCard*>& Deck() const { return _crateCardsList; }
    const CrateButtons& Buttons() const { return _buttons; }
    bool IsAdPlaying() const { return isAdPlaying; }

    // "04:30", or "1:02:05" from one whole hour on.
    static std::string CountdownText(std::chrono::seconds left);

private:
    bool CanWatchAd() const;
    std::chrono::seconds AdTimeLeft() const;
    void SetupButtons();
    void SetupWatchAd();
    void SetupCrateButtons();
    void UpdateCountdown();
    void RandomizeCards();
    void AddMissingOreCards();
    void Play(int uiSound);
    void StopWatchingAd();
    int& FreeCounter();

    void OnAdReady();
    void OnAdFinished();
    void OnAdSkipped();
    void OnAdFinishFailed();

    Corvane::Services::ServiceLocator* _services = nullptr;
    Dravik::Data::GameConfig* _gameConfig = nullptr;
    Dravik::State::GameState* _gameState = nullptr;
    Dravik::Events::GameEvents* _events = nullptr;
    Dravik::Data::Crates::CrateData* _crateData = nullptr;
    ICrateCardFactory* _templates = nullptr;
    engine::Random* _random = nullptr;
    const engine::IClock* _clock = nullptr;
    CrateCardCounts _counts;
    CrateDeck::Candidates _candidates; // astronaut cards keep pointers into it
    std::vector<CrateCard*> _crateCardsList;
    CrateButtons _buttons;
    bool _reInit = false;
    double _lastCountdownSeconds = -1.0;
    bool isAdPlaying = false;
    bool _waitingForAdReady = false;
    bool _oreCardsMissing = false;
};

class CommonCrate : public Crate
{
};
class EpicCrate : public Crate
{
};
class LegendaryCrate : public Crate
{
};
