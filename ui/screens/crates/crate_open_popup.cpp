/*
 * Runs a crate opening from the first scroll frame to the paid reward. Populate clones the deck's
 * cards into a row, draws the winner and starts the scroll routine, which writes the reel's slots
 * back to the clones each frame until the reel is done or Skip jumps to its end. Both ways lead to
 * AnimateRewardClaim, which lifts the winning clone and brings in the claim button; Claim then
 * pays the deck's card and closes the popup. The deck is held as raw pointers, so its cards must
 * stay alive until the claim.
 */
#include "ui/screens/crates/crate_open_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/math/ease.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/crates/crate_rewards.h"
#include "game/crates/i_crate_reward_analytics.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/ore_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/screens/crates/astronaut_crate_card.h"
#include "ui/screens/crates/boost_crate_card.h"
#include "ui/screens/crates/cash_crate_card.h"
#include "ui/screens/crates/crate_card_prefab.h"
#include "ui/screens/crates/crate_open_popup_prefab.h"
#include "ui/screens/crates/ores_crate_card.h"
#include "ui/screens/crates/relics_crate_card.h"
#include "ui/screens/crates/science_points_crate_card.h"

#include <algorithm>
#include <typeinfo>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// The distance from one copy to the next in the row.
constexpr float Gap = MenuElements::CrateCardPrefab::CardSize.x + 30.0f;

// Compares the exact dynamic type, so a class derived from T does not match, as it would with
// dynamic_cast.
template <class T> bool Is(const CrateCard& card) { return typeid(card) == typeid(T); }
} // namespace

void CrateOpenPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* CrateOpenPopup::Build(engine::Node& parent) { return CrateOpenPopupPrefab::Build(parent); }

// The parts must be set before this runs, because the listeners are attached here to whichever
// buttons exist.
void CrateOpenPopup::OnMenuLoaded()
{
    Services().RegisterInstance<ICrateOpenPopup>(static_cast<ICrateOpenPopup*>(this));
    if (_parts.tapToSkipButton != nullptr)
    {
        _parts.tapToSkipButton->OnClick().AddListener(this, &CrateOpenPopup::Skip);
    }
    if (_parts.claimButton != nullptr)
    {
        _parts.claimButton->OnClick().AddListener(this, &CrateOpenPopup::Claim);
    }
}

void CrateOpenPopup::OnDestroy()
{
    StopEverything();
    // Only its own registration is removed; if another popup has registered since, that one stays
    // resolvable.
    if (Services().Resolve<ICrateOpenPopup>() == static_cast<ICrateOpenPopup*>(this))
    {
        Services().Remove<ICrateOpenPopup>();
    }
    Menu::OnDestroy();
}

void CrateOpenPopup::Play(int sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(static_cast<UISoundType>(sound), false, true, std::nullopt);
    }
}

// A missing container or a rect without width gives 1080, so the row positions and the reel get a
// usable width.
float CrateOpenPopup::CanvasWidth() const
{
    const float width = _parts.cardsContainer != nullptr
                            ? engine::RequireRect(*_parts.cardsContainer).GetRect().width
                            : 0.0f;
    return width > 0.0f ? width : 1080.0f;
}

// Falls back to 1920 when the popup's rect has no height. AnimateRewardClaim uses the result to
// start the claim button one full height below its anchor.
float CrateOpenPopup::CanvasHeight() const
{
    const float height = engine::RequireRect(GetNode()).GetRect().height;
    return height > 0.0f ? height : 1920.0f;
}

// Shows the popup first and fills it afterwards, directly when it has no manager. With an empty
// deck it is therefore shown and then hidden again, since Populate ends in CloseMenu.
void CrateOpenPopup::ShowAndPopulate(const std::vector<CrateCard*>& deck, Data::Crates::RarityType rarity, int cost)
{
    if (Manager() != nullptr)
    {
        Manager()->ShowMenu(*this, true);
    }
    else
    {
        Show(true);
    }
    Populate(deck, static_cast<int>(rarity), cost);
}

void CrateOpenPopup::Populate(const std::vector<CrateCard*>& crateCards, int crateType, int relicsSpending)
{
    // Routines and tweens of an earlier opening may still refer to its copies, so they end before
    // the copies are destroyed.
    StopEverything();
    for (engine::Node* copy : _copies)
    {
        engine::Destroy(*copy);
    }
    _copies.clear();
    _crateType = static_cast<Data::Crates::RarityType>(crateType);
    _relicsSpending = relicsSpending;
    _deck = crateCards;
    _skipped = false;
    _claimShown = false;
    _ticks = 0;
    _lifted = nullptr;
    if (_parts.titleText != nullptr)
    {
        _parts.titleText->SetText(std::string(RarityName()) + " crate");
    }
    if (_parts.claimButton != nullptr)
    {
        _parts.claimButton->GetNode().SetActive(false);
    }

    const float width = CanvasWidth();
    std::vector<float> xs;
    for (std::size_t i = 0; i < _deck.size(); ++i)
    {
        auto* view = dynamic_cast<MenuElements::CrateCardView*>(_deck[i]);
        if (view == nullptr || _parts.cardsContainer == nullptr)
        {
            continue;
        }
        engine::Node& copy = engine::Instantiate(view->GetNode(), *_parts.cardsContainer);
        engine::RectTransform& rect = engine::RequireRect(copy);
        // Anchored to the container's right edge, so x runs from -width at the left edge to 0 at
        // the right. With a width of 1080 and a Gap of 230, the first copy's centre lies at -965
        // and the second at -735. Counting xs instead of i leaves no hole for a card that was
        // passed over.
        rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetLocalScale({1.0f, 1.0f});
        // The row starts at the left edge, one gap per card.
        const float x = -width + Gap * (static_cast<float>(xs.size()) + 0.5f);
        rect.SetAnchoredPosition({x, 0.0f});
        copy.SetActive(true);
        _copies.push_back(&copy);
        xs.push_back(x);
    }
    if (_copies.size() != _deck.size())
    {
        // Cards that are not card views cannot be shown; reveal what can be.
        _deck.erase(std::remove_if(_deck.begin(), _deck.end(),
                                   [](CrateCard* card)
                                   { return dynamic_cast<MenuElements::CrateCardView*>(card) == nullptr; }),
                    _deck.end());
    }
    _cardObjects = _copies;
    _crateCards = _deck;
    if (_deck.empty())
    {
        CloseMenu();
        return;
    }
    SetRewardCard();
    // The reel works with card indices, so the drawn pointer is turned back into its place in the
    // deck; a card listed twice resolves to its first place.
    const int k = static_cast<int>(std::find(_deck.begin(), _deck.end(), _cardToReward) - _deck.begin());
    _reel.Start(xs, Gap, width, k, offsetToCenterCard);
    _indexToCenter = _reel.IndexToCenter();
    StartRoutine(AnimateCardsRow());
}

// Draws the winner and records it; the deck must not be empty. Having won recently makes a card
// rarer, not impossible: if draws are uniform over 6 cards and two different cards are remembered,
// the first draw hits one of them in 2 of 6 cases, and the redraw gives a particular one of them
// in 1 of 6, so it wins with a chance of 1/18 instead of 1/6.
void CrateOpenPopup::SetRewardCard()
{
    const int count = static_cast<int>(_deck.size());
    engine::Random* uniform = Services().Resolve<engine::Random>("uniform");
    engine::Random& random = uniform != nullptr ? *uniform : _random;
    _cardToReward = _deck[static_cast<std::size_t>(random.Range(0, count))];
    if (!lastRewardedCards)
    {
        lastRewardedCards.emplace();
    }
    else if (std::find(lastRewardedCards->begin(), lastRewardedCards->end(), _cardToReward) !=
             lastRewardedCards->end())
    {
        // A card that won one of the last two openings is drawn twice; the second draw stands.
        _cardToReward = _deck[static_cast<std::size_t>(random.Range(0, count))];
    }
    // The history holds addresses that are compared and not dereferenced. A third entry pushes out
    // the oldest, so with winners A, B, C the next opening checks against B and C.
    lastRewardedCards->push_back(_cardToReward);
    if (lastRewardedCards->size() > 2)
    {
        lastRewardedCards->pop_front();
    }
}

// Copies the reel's state to the scene. Each slot names a card index, which selects from both
// _copies and _deck, so _cardObjects and _crateCards stay parallel and follow the row's current
// order. Only x is written; a copy keeps its own y.
void CrateOpenPopup::ApplyReel()
{
    const auto& slots = _reel.Slots();
    _cardObjects.resize(slots.size());
    _crateCards.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const auto card = static_cast<std::size_t>(slots[i].card);
        _cardObjects[i] = _copies[card];
        _crateCards[i] = _deck[card];
        engine::RectTransform& rect = engine::RequireRect(*_copies[card]);
        rect.SetAnchoredPosition({slots[i].x, rect.AnchoredPosition().y});
    }
}

// Remembers a tween so that StopEverything can kill it. The returned reference points into a
// vector: another Keep may move it, and StopEverything ends it.
engine::TweenHandle& CrateOpenPopup::Keep(engine::TweenHandle tween)
{
    _tweens.push_back(std::move(tween));
    return _tweens.back();
}

// Finished handles stay in _tweens until the next StopEverything, so the list's size would count
// too many; the looping skip tween is held separately and added here.
int CrateOpenPopup::RunningTweens() const
{
    int running = tapToSkipTween.IsPlaying() ? 1 : 0;
    for (const engine::TweenHandle& tween : _tweens)
    {
        running += tween.IsPlaying() ? 1 : 0;
    }
    return running;
}

// Routines stop first, so none is left to start a new tween after the list has been killed and
// emptied. Clearing _scrolling also makes Skip ignore further taps.
void CrateOpenPopup::StopEverything()
{
    StopAllRoutines();
    tapToSkipTween.Kill();
    for (engine::TweenHandle& tween : _tweens)
    {
        tween.Kill();
    }
    _tweens.clear();
    _scrolling = false;
}

engine::FrameRoutine CrateOpenPopup::AnimateCardsRow()
{
    StartRoutine(AnimateTapToSkip());
    if (_parts.claimRewardBG != nullptr)
    {
        _parts.claimRewardBG->GetNode().SetActive(false);
    }
    if (_parts.outlineBG != nullptr)
    {
        _parts.outlineBG->GetNode().SetActive(true);
        // AnimateRewardClaim fades the frame and its image children to zero alpha, so a popup that
        // is used again needs their colours set back.
        _parts.outlineBG->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        for (engine::Node& child : _parts.outlineBG->GetNode().Children())
        {
            if (auto* image = child.GetComponent<engine::UiImage>())
            {
                image->SetColor(_parts.frameExtensionsColor);
            }
        }
    }
    _scrolling = true;
    // Waits a frame before the first step, leaving the copies at their starting places until then.
    co_await engine::NextFrame();
    for (;;)
    {
        // One step can report several ticks when a long frame carries more than one card past the
        // centre; each gets its own sound. Without an engine a step counts as 1/60 of a second.
        const int ticks = _reel.Step(GetEngine() != nullptr ? GetEngine()->GetTime().DeltaTime() : 1.0f / 60.0f);
        for (int i = 0; i < ticks; ++i)
        {
            Play(static_cast<int>(UISoundType::CrateTick));
        }
        _ticks += ticks;
        ApplyReel();
        if (_reel.Done())
        {
            // The reel ran out by itself, so the claim button will slide in after the lift instead
            // of appearing at once.
            _skipped = false;
            _scrolling = false;
            StartRoutine(AnimateRewardClaim());
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void CrateOpenPopup::Skip()
{
    if (!_scrolling || _deck.empty())
    {
        return;
    }
    // This also ends AnimateCardsRow, which would otherwise reach the end of the reel too and
    // start a second claim routine. _skipped must be set before the new routine starts, because
    // that routine reads it to choose how the claim button appears.
    StopEverything();
    CenterRewardCard();
    _skipped = true;
    StartRoutine(AnimateRewardClaim());
}

void CrateOpenPopup::CenterRewardCard()
{
    _reel.SkipToEnd();
    ApplyReel();
}

// The button works from the start, while its label stays invisible for 1 second, fades in to alpha
// 0.5 over half a second and then swings between 0.5 and 0.1, one second each way. Without a label
// the skip still works.
engine::FrameRoutine CrateOpenPopup::AnimateTapToSkip()
{
    if (_parts.tapToSkipButton != nullptr)
    {
        _parts.tapToSkipButton->GetNode().SetActive(true);
    }
    tapToSkipTween.Kill();
    if (_parts.tapToSkip == nullptr)
    {
        co_return;
    }
    engine::Color color = _parts.tapToSkip->GetColor();
    color.a = 0.0f;
    _parts.tapToSkip->SetColor(color);
    co_await engine::WaitSeconds(1.0);
    engine::TweenHandle appear = engine::TweenAlpha(*_parts.tapToSkip, 0.5f, 0.5f).SetEase(engine::Ease::InCubic);
    Keep(appear);
    co_await appear;
    // Sets the exact end value of the fade, from which the endless yoyo tween starts.
    color.a = 0.5f;
    _parts.tapToSkip->SetColor(color);
    tapToSkipTween = engine::TweenAlpha(*_parts.tapToSkip, 0.1f, 1.0f)
                         .SetEase(engine::Ease::InCubic)
                         .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::FrameRoutine CrateOpenPopup::AnimateRewardClaim()
{
    _scrolling = false;
    if (_parts.tapToSkipButton != nullptr)
    {
        _parts.tapToSkipButton->GetNode().SetActive(false);
    }
    // The resting place is read once, before the slide below first moves the button. Reading it at
    // every opening could pick up a position from a slide that was cut short.
    if (_parts.claimButton != nullptr && !_claimRest)
    {
        _claimRest = engine::RequireRect(_parts.claimButton->GetNode()).AnchoredPosition();
    }
    // After a skip the button is usable at once, even while the winner is still being lifted;
    // CloseMenu stops the lift before it destroys the copy.
    if (_skipped && _parts.claimButton != nullptr)
    {
        engine::RequireRect(_parts.claimButton->GetNode()).SetAnchoredPosition(*_claimRest);
        _parts.claimButton->GetNode().SetActive(true);
        _claimShown = true;
    }
    co_await engine::NextFrame();

    // _indexToCenter is a place in the row, not in the deck, so it is looked up in _cardObjects,
    // which ApplyReel left in final row order.
    const auto centre = static_cast<std::size_t>(_indexToCenter);
    if (centre < _cardObjects.size() && _parts.cardsContainer != nullptr)
    {
        engine::Node* winner = _cardObjects[centre];
        // Out of the row, so the row's clipping and hiding leave it alone.
        winner->SetParent(_parts.cardsContainer->Parent(), true);
        // The winner remains listed in _copies, so it is still destroyed with the others although
        // it has left the container.
        _lifted = winner;
        for (engine::Node* copy : _cardObjects)
        {
            if (copy != winner)
            {
                copy->SetActive(false);
            }
        }
        if (_parts.claimRewardBG != nullptr)
        {
            _parts.claimRewardBG->GetNode().SetActive(true);
            engine::Color color = _parts.claimRewardBG->GetColor();
            color.a = 0.0f;
            _parts.claimRewardBG->SetColor(color);
            Keep(engine::TweenAlpha(*_parts.claimRewardBG, 1.0f, 1.0f).SetEase(engine::Ease::InSine));
        }
        if (_parts.outlineBG != nullptr)
        {
            Keep(engine::TweenAlpha(*_parts.outlineBG, 0.0f, 0.5f).SetEase(engine::Ease::OutSine));
            for (engine::Node& child : _parts.outlineBG->GetNode().Children())
            {
                if (auto* image = child.GetComponent<engine::UiImage>())
                {
                    Keep(engine::TweenAlpha(*image, 0.0f, 0.5f).SetEase(engine::Ease::OutSine));
                }
                if (auto* label = child.GetComponent<engine::Label>())
                {
                    Keep(engine::TweenAlpha(*label, 0.0f, 0.5f).SetEase(engine::Ease::OutSine));
                }
            }
        }
        // OutBack goes past the target scale of 1.4 for a moment and then settles on it. The claim
        // button waits for the full second of this lift unless the player skipped.
        engine::TweenHandle lift =
            engine::TweenLocalScale(*winner, LiftedScale, 1.0f).SetEase(engine::Ease::OutBack);
        Keep(lift);
        co_await lift;
    }
    if (_skipped || _parts.claimButton == nullptr)
    {
        co_return;
    }
    engine::RectTransform& claim = engine::RequireRect(_parts.claimButton->GetNode());
    claim.SetAnchoredPosition({0.0f, -CanvasHeight()});
    _parts.claimButton->GetNode().SetActive(true);
    engine::TweenHandle rise = engine::TweenAnchoredPosition(claim, *_claimRest, 0.5f).SetEase(engine::Ease::OutSine);
    Keep(rise);
    co_await rise;
    // Set only after the slide, so Claim ignores a press on the button while it is still moving.
    _claimShown = true;
}

// Used for both the title and the analytics; a value other than Epic or Legendary reads as Common.
const char* CrateOpenPopup::RarityName() const
{
    switch (_crateType)
    {
    case Data::Crates::RarityType::Epic:
        return "Epic";
    case Data::Crates::RarityType::Legendary:
        return "Legendary";
    default:
        return "Common";
    }
}

// Does nothing until the button counts as shown, and nothing again once the card has been taken.
void CrateOpenPopup::Claim()
{
    if (!_claimShown || _cardToReward == nullptr)
    {
        return;
    }
    Play(static_cast<int>(UISoundType::StorePurchaseSuccess));
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    CrateCard* card = _cardToReward;
    _cardToReward = nullptr; // one claim per opening
    if (_gameState != nullptr)
    {
        ClaimCard(*card);
    }
    // Closing leaves _crateType untouched, so the analytics call after it still reports the right
    // crate.
    CloseMenu();
    if (auto* analytics = Services().Resolve<ICrateRewardAnalytics>())
    {
        analytics->LogCrateOpened(_crateType);
    }
}

// Picks the payout by the card's exact type and logs the drop together with the relics spent. A
// card of another type pays and logs nothing, as does an astronaut or ore card that holds no
// astronaut or ore.
void CrateOpenPopup::ClaimCard(CrateCard& card)
{
    State::GameState& state = *_gameState;
    auto* analytics = Services().Resolve<ICrateRewardAnalytics>();
    auto log = [&](const std::string& drop)
    {
        if (analytics != nullptr)
        {
            analytics->LogCrateOpened(RarityName(), drop, _relicsSpending, 1);
        }
    };
    if (Is<MenuElements::AstronautCrateCard>(card))
    {
        auto& astronaut = static_cast<MenuElements::AstronautCrateCard&>(card);
        if (astronaut.Astronaut() != nullptr)
        {
            CrateRewards::ClaimAstronaut(*astronaut.Astronaut());
            log(astronaut.Astronaut()->Astronaut != nullptr ? astronaut.Astronaut()->Astronaut->Name() : "");
        }
    }
    else if (Is<MenuElements::SciencePointsCrateCard>(card))
    {
        auto& points = static_cast<MenuElements::SciencePointsCrateCard&>(card);
        if (_gameEvents == nullptr)
        {
            _gameEvents = Services().Resolve<Events::GameEvents>();
        }
        CrateRewards::ClaimSciencePoints(state, _gameEvents, points.Quantity());
        log(points.GetAnalyticsStringId());
    }
    else if (Is<MenuElements::CashCrateCard>(card))
    {
        auto& cash = static_cast<MenuElements::CashCrateCard&>(card);
        CrateRewards::ClaimCash(state, cash.Quantity());
        log(cash.GetAnalyticsStringId());
    }
    else if (Is<MenuElements::OresCrateCard>(card))
    {
        auto& ores = static_cast<MenuElements::OresCrateCard&>(card);
        if (ores.Ore() != nullptr)
        {
            // Without a config the claim gets an empty ore list; being static, the list also
            // outlives the call.
            static const std::vector<Data::OreData*> unlisted;
            auto* config = Services().Resolve<Data::GameConfig>();
            CrateRewards::ClaimOres(state, *ores.Ore(), ores.Quantity(), config != nullptr ? config->Ores() : unlisted);
            log(ores.Ore()->Name());
        }
    }
    else if (Is<MenuElements::RelicsCrateCard>(card))
    {
        auto& relics = static_cast<MenuElements::RelicsCrateCard&>(card);
        CrateRewards::ClaimRelics(state, relics.Quantity());
        // Relics are reported twice on purpose of two separate events: as earned currency with
        // their amount, and below as the crate's drop.
        if (analytics != nullptr)
        {
            analytics->LogEarnHC("Crate Reward", relics.Quantity());
        }
        log("Relics");
    }
    else if (Is<MenuElements::BoostCrateCard>(card))
    {
        auto& boost = static_cast<MenuElements::BoostCrateCard&>(card);
        CrateRewards::ClaimBoost(state, boost.BoostDetails());
        log(boost.BoostDetails().boost.Get() != nullptr ? boost.BoostDetails().boost.Get()->AssetName() : "");
    }
}

// Also the way out for an empty deck, so it must work when there are no copies. With _claimShown
// and _scrolling false, late presses on either button do nothing.
void CrateOpenPopup::CloseMenu()
{
    // Tweens first: nothing may animate a copy once it is gone.
    StopEverything();
    for (engine::Node* copy : _copies)
    {
        engine::Destroy(*copy);
    }
    _copies.clear();
    _cardObjects.clear();
    _crateCards.clear();
    _lifted = nullptr;
    _claimShown = false;
    if (_parts.claimButton != nullptr)
    {
        _parts.claimButton->GetNode().SetActive(false);
    }
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    else
    {
        Hide(true);
    }
}
} // namespace Dravik::UI::Popups
