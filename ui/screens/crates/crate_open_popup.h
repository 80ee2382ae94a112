// The crate reveal: copies of the crate's cards scroll from right to left, fast at first and slowing down,
// ticking as each passes the centre, and stop with the winning card at the centre after at least three seconds
// (a tap skips to the end). The winner is lifted and enlarged, and the claim pays the crate's own card (never the
// copy) and closes the popup. Registered as the prefab "CrateOpenPopup" and as the crates' reveal popup.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"
#include "game/crates/i_crate_open_popup.h"
#include "ui/screens/crates/crate_reel.h"

#include <deque>
#include <optional>
#include <vector>

namespace engine
{
class Button;
class Label;
class Node;
class PrefabRegistry;
class UiImage;
} // namespace engine
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::Popups
{
class CrateOpenPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded, public ICrateOpenPopup
{
public:
    static constexpr const char* PrefabName = "CrateOpenPopup";
    static constexpr float LiftedScale = 1.4f;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Node* cardsContainer = nullptr;
        engine::Button* claimButton = nullptr;
        engine::UiImage* claimRewardBG = nullptr;
        engine::UiImage* outlineBG = nullptr;
        engine::Color frameExtensionsColor;
        engine::Label* tapToSkip = nullptr;
        engine::Button* tapToSkipButton = nullptr;
        engine::Label* titleText = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    // The source of the winner's draw; tests seed it.
    engine::Random& Random() { return _random; }

    void OnMenuLoaded() override;
    void ShowAndPopulate(const std::vector<CrateCard*>& deck, Data::Crates::RarityType rarity, int cost) override;
    void Populate(const std::vector<CrateCard*>& crateCards, int crateType, int relicsSpending);
    void SetRewardCard();
    void CenterRewardCard();
    void Skip();
    void Claim();
    void CloseMenu();

    // ---- State, for tests ----
    const CrateReel& Reel() const { return _reel; }
    CrateCard* CardToReward() const { return _cardToReward; }
    // The copies in row order.
    const std::vector<engine::Node*>& CardObjects() const { return _cardObjects; }
    bool Skipped() const { return _skipped; }
    bool IsScrolling() const { return _scrolling; }
    bool IsClaimShown() const { return _claimShown; }
    int Ticks() const { return _ticks; }
    // Tweens the popup started that are still running.
    int RunningTweens() const;

protected:
    void OnDestroy() override;

private:
    engine::FrameRoutine AnimateCardsRow();
    engine::FrameRoutine AnimateRewardClaim();
    engine::FrameRoutine AnimateTapToSkip();
    void ApplyReel();
    void StopEverything();
    void ClaimCard(CrateCard& card);
    void Play(int sound);
    engine::TweenHandle& Keep(engine::TweenHandle tween);
    float CanvasWidth() const;
    float CanvasHeight() const;
    const char* RarityName() const;

    Parts _parts;
    engine::Random _random;
    CrateReel _reel;
    std::vector<engine::Node*> _copies;      // by card index
    std::vector<engine::Node*> _cardObjects; // in row order
    std::vector<CrateCard*> _crateCards;     // in row order, the crate's own cards
    std::vector<CrateCard*> _deck;           // by card index
    State::GameState* _gameState = nullptr;
    Events::GameEvents* _gameEvents = nullptr;
    int _indexToCenter = 2;
    CrateCard* _cardToReward = nullptr;
    float offsetToCenterCard = 0.093f;
    Data::Crates::RarityType _crateType = Data::Crates::RarityType::Common;
    int _relicsSpending = 0;
    engine::TweenHandle tapToSkipTween;
    std::optional<std::deque<const void*>> lastRewardedCards;
    std::vector<engine::TweenHandle> _tweens;
    engine::Node* _lifted = nullptr;
    std::optional<glm::vec2> _claimRest;
    bool _skipped = false;
    bool _scrolling = false;
    bool _claimShown = false;
    int _ticks = 0;
};
} // namespace Dravik::UI::Popups
