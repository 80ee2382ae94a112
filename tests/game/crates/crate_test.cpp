/*
 * Drives a Crate against scripted doubles for cards, popup, ads and clock, and checks what an
 * opening costs, shows and leaves behind. The fixture puts its state, events and doubles into a
 * service locator, and Make hands that locator to Crate::Initialize, which deals the deck through
 * the card factory. The tests then change the shared game state or raise ad events, call
 * ReInitialize or Update so the crate reads them, and look at the buttons, the counters and the
 * recorded calls. A second locator without a popup covers openings that nobody could see.
 */
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/crates/crate.h"
#include "game/crates/crate_card.h"
#include "game/crates/i_crate_card_factory.h"
#include "game/crates/i_crate_open_popup.h"
#include "game/crates/i_rewarded_ads.h"
#include "game/data/ore_data.h"
#include "game/state/game_state.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace std::chrono_literals;
using Dravik::Data::Crates::CrateData;
using Dravik::Data::Crates::RarityType;

// Counts redraws and refreshes apart, so a test can tell a card that got new contents from one
// that was merely shown again.
class CountingCard : public CrateCard
{
public:
    void ReInit() override { ++reInits; }
    void Refresh() override { ++refreshes; }
    int reInits = 0;
    int refreshes = 0;
};

class CardFactory : public ICrateCardFactory
{
public:
    // Keeps ownership of each card and gives the crate a raw pointer. The cards sit behind
    // unique_ptr, so growth of the vector does not move them and pointers already in a deck stay
    // valid. The setup is stored at the same index as its card, in dealing order.
    CrateCard* Create(const CrateCardSetup& wanted) override
    {
        setups.push_back(wanted);
        cards.push_back(std::make_unique<CountingCard>());
        return cards.back().get();
    }
    void SetDisplayPosition(CrateCard*, int) override {}
    std::vector<std::unique_ptr<CountingCard>> cards;
    std::vector<CrateCardSetup> setups;
};

class RecordingPopup : public ICrateOpenPopup
{
public:
    void ShowAndPopulate(const std::vector<CrateCard*>& deck, RarityType rarity, int cost) override
    {
        // Stores the deck size and not the card pointers, which is enough to check that the whole
        // deck was passed on.
        opened.push_back({deck.size(), rarity, cost});
    }
    struct Opening
    {
        std::size_t cards;
        RarityType rarity;
        int cost;
    };
    std::vector<Opening> opened;
};

class ScriptedAds : public IRewardedAds
{
public:
    bool IsRewardedAdReady() override { return ready; }
    void ShowRewardedVideo() override { ++shown; }
    bool ready = true;
    int shown = 0;
};

class CrateTest : public ::testing::Test
{
protected:
    // Builds the smallest world a crate needs: a fixed date, one owned ore so ore cards may be
    // dealt, and a crate definition per rarity, each costing 100 relics.
    CrateTest()
    {
        clock.SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14});
        state.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&ore));
        // The order matters: Make uses the rarity's numeric value as an index into this list.
        for (RarityType rarity : {RarityType::Common, RarityType::Epic, RarityType::Legendary})
        {
            auto data = std::make_unique<CrateData>();
            data->SetRarity(rarity);
            data->SetCost(100);
            data->SetAstronauts({{Dravik::Data::Astronauts::RarityType::Common, 2.0f}});
            crates.push_back(std::move(data));
        }
        Register(services, true);
        Register(withoutPopup, false);
    }

    // The locator receives plain pointers to fixture members, so the fixture keeps owning them.
    // The popup is the one service that can be left out.
    void Register(Corvane::Services::ServiceLocator& registry, bool withPopup)
    {
        registry.RegisterInstance<Dravik::Data::GameConfig>(&config);
        registry.RegisterInstance<Dravik::State::GameState>(&state);
        registry.RegisterInstance<Dravik::Events::GameEvents>(&events);
        registry.RegisterInstance<engine::IClock>(&clock);
        if (withPopup)
        {
            registry.RegisterInstance<ICrateOpenPopup>(&popup);
        }
        registry.RegisterInstance<IRewardedAds>(&ads);
    }

    // The ads parameter hides the fixture's ads member inside this function. A null registry
    // selects the full one.
    std::unique_ptr<Crate> Make(RarityType rarity, bool ads = false, Corvane::Services::ServiceLocator* registry = nullptr)
    {
        auto crate = std::make_unique<Crate>();
        // The ad switch and the random source are set before Initialize, because the deck is dealt
        // there.
        crate->turnOnAds = ads;
        crate->SetRandom(random);
        crate->Initialize(factory, *crates[static_cast<int>(rarity)], registry != nullptr ? *registry : services);
        return crate;
    }

    // Sums the handlers of the three outcomes a video can have. AdReady is left out, since a crate
    // may wait for a video without having asked to play one.
    std::size_t AdHandlers() const
    {
        return events.RewardedAd.AdFinished.HandlerCount() + events.RewardedAd.AdSkipped.HandlerCount() +
               events.RewardedAd.AdFinishFailed.HandlerCount();
    }

    Corvane::Services::ServiceLocator services;
    Corvane::Services::ServiceLocator withoutPopup;
    Dravik::Data::GameConfig config;
    Dravik::State::GameState state;
    Dravik::Events::GameEvents events;
    // A fixed seed makes the dealt decks repeat from run to run.
    engine::Random random{5};
    engine::ManualClock clock;
    Dravik::Data::OreData ore;
    std::vector<std::unique_ptr<CrateData>> crates;
    CardFactory factory;
    RecordingPopup popup;
    ScriptedAds ads;
};

// Follows a paid crate from refusal to payment to redraw. An opening just marks the crate through
// ReInit; the cards change at the following ReInitialize, so the popup still shows the deck that
// was paid for.
TEST_F(CrateTest, PaidOpeningSpendsRelicsAndRedrawsAtTheNextShowing)
{
    auto crate = Make(RarityType::Epic);
    ASSERT_EQ(crate->Deck().size(), 9u);
    EXPECT_FALSE(crate->Buttons().openCrateInteractable) << "no relics yet";
    crate->OpenCrate();
    EXPECT_TRUE(popup.opened.empty());
    EXPECT_FALSE(crate->ReInit());

    // The wallet is changed directly, so the button learns of it through ReInitialize. 150 relics
    // minus the cost of 100 leaves 50, too few for a second opening.
    state.Wallet.HardCurrency = 150.0f;
    crate->ReInitialize();
    EXPECT_TRUE(crate->Buttons().openCrateInteractable);
    crate->OpenCrate();
    EXPECT_EQ(state.Wallet.HardCurrency, 50.0f);
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_EQ(popup.opened[0].cards, 9u);
    EXPECT_EQ(popup.opened[0].cost, 100);
    EXPECT_TRUE(crate->ReInit());
    crate->ReInitialize();
    EXPECT_FALSE(crate->ReInit());
    for (const auto& card : factory.cards)
    {
        // ReInitialize ran twice, but the first call came before any paid opening and so did not
        // redraw. The count of 1 belongs to the second call.
        EXPECT_EQ(card->reInits, 1);
    }
    EXPECT_FALSE(crate->Buttons().openCrateInteractable) << "50 relics left of 100";
}

// While the counter is above zero the free button replaces the paid one; using up the last free
// crate swaps them back at the next ReInitialize.
TEST_F(CrateTest, FreeCrateUsesTheCounterOnlyWhileItLasts)
{
    state.FreeEpicCrates = 1;
    auto crate = Make(RarityType::Epic);
    EXPECT_TRUE(crate->Buttons().freeCrateVisible);
    EXPECT_FALSE(crate->Buttons().openCrateVisible);
    crate->OpenFreeCrate();
    EXPECT_EQ(state.FreeEpicCrates, 0);
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_EQ(popup.opened[0].cost, 0);
    EXPECT_FALSE(crate->ReInit()) << "a free opening keeps the card contents";

    crate->OpenFreeCrate(); // the button shown a moment too long
    EXPECT_EQ(state.FreeEpicCrates, 0) << "never below zero";
    EXPECT_EQ(popup.opened.size(), 1u);
    crate->ReInitialize();
    EXPECT_TRUE(crate->Buttons().openCrateVisible);
    EXPECT_FALSE(crate->Buttons().freeCrateVisible);
    for (const auto& card : factory.cards)
    {
        EXPECT_EQ(card->reInits, 0);
        // The single ReInitialize refreshed the cards instead of redrawing them, because no paid
        // opening had marked the crate.
        EXPECT_EQ(card->refreshes, 1);
    }
}

// Two crates of one rarity share a counter and the ad events. A crate must listen for an outcome
// just while its own video plays, or a single finished video would pay once per crate and the
// counter would read 2.
TEST_F(CrateTest, OnlyTheCrateThatAskedIsPaidForAVideo)
{
    auto common = Make(RarityType::Common, true);
    auto other = Make(RarityType::Common, true);
    clock.Advance(1s);
    common->ReInitialize();
    ASSERT_TRUE(common->Buttons().adReadyVisible) << "a missing stamp is set one interval back";
    common->ShowAd();
    common->ShowAd(); // a second tap while the video plays
    EXPECT_EQ(ads.shown, 1);
    events.RewardedAd.OnAdFinished();
    EXPECT_EQ(state.FreeCommonCrates, 1) << "one video, one crate, however many crates listen";
    EXPECT_EQ(events.RewardedAd.AdFinished.HandlerCount(), 0u);
    EXPECT_TRUE(common->Buttons().freeCrateVisible);
    // Finishing the video restarts the waiting time from the current clock.
    EXPECT_EQ(state.CrateAd.GetLastAdSeen(), clock.UtcNow());

    other->ShowAd();
    events.RewardedAd.OnAdSkipped();
    // A skipped video pays nothing, so the counter still holds the crate from the first video.
    EXPECT_EQ(state.FreeCommonCrates, 1);
    EXPECT_FALSE(other->IsAdPlaying());
    EXPECT_EQ(events.RewardedAd.AdFinished.HandlerCount() + events.RewardedAd.AdSkipped.HandlerCount() +
                  events.RewardedAd.AdFinishFailed.HandlerCount(),
              0u);
}

TEST_F(CrateTest, VideoButtonWaitsForTheIntervalAndForAReadyAd)
{
    auto crate = Make(RarityType::Common, true);
    // Stamping the present moment starts a full wait, so the countdown begins at the whole
    // interval.
    state.CrateAd.SetLastAdSeen(&clock);
    ads.ready = false;
    crate->ReInitialize();
    EXPECT_FALSE(crate->Buttons().adReadyVisible);
    EXPECT_TRUE(crate->Buttons().adCountDownVisible);
    EXPECT_EQ(crate->Buttons().adCountdownText, "1:00:00") << "the default interval is an hour";
    // 3601 seconds is one second past the 3600 second interval. Update has to notice this by
    // itself, without a ReInitialize.
    clock.Advance(3601s);
    crate->Update();
    EXPECT_TRUE(crate->Buttons().adReadyVisible);
    EXPECT_FALSE(crate->Buttons().adReadyInteractable);
    // The scripted service still answers not ready here, so the button is enabled by the event
    // itself and not by asking again. The handler is dropped after that one use.
    events.RewardedAd.OnAdReady();
    EXPECT_TRUE(crate->Buttons().adReadyInteractable);
    EXPECT_EQ(events.RewardedAd.AdReady.HandlerCount(), 0u);
}

// Covers both ways of paying. The popup has to be found before relics or the counter are touched,
// since nothing here would give them back.
TEST_F(CrateTest, NothingIsSpentWhenNoPopupCanShowTheReward)
{
    state.Wallet.HardCurrency = 150.0f;
    state.FreeLegendaryCrates = 1;
    auto paid = Make(RarityType::Epic, false, &withoutPopup);
    auto free = Make(RarityType::Legendary, false, &withoutPopup);
    paid->OpenCrate();
    free->OpenFreeCrate();
    EXPECT_EQ(state.Wallet.HardCurrency, 150.0f) << "relics spent on a crate nobody sees";
    EXPECT_EQ(state.FreeLegendaryCrates, 1) << "a free crate spent unseen";
    EXPECT_FALSE(paid->ReInit());
}

TEST_F(CrateTest, NoVideoReadyLeavesNoAdHandlerBehind)
{
    auto crate = Make(RarityType::Common, true);
    clock.Advance(1s);
    ads.ready = false;
    crate->ReInitialize();
    crate->ShowAd();
    EXPECT_EQ(ads.shown, 0) << "asked for a video that is not there";
    EXPECT_FALSE(crate->IsAdPlaying());
    EXPECT_EQ(AdHandlers(), 0u);
    // With a handler left over from the refused request, this event would wrongly add a free
    // crate.
    events.RewardedAd.OnAdFinished(); // another feature's video
    EXPECT_EQ(state.FreeCommonCrates, 0);

    ads.ready = true;
    events.RewardedAd.OnAdReady();
    crate->ShowAd();
    EXPECT_EQ(ads.shown, 1);
    // One handler for each outcome: finished, skipped and failed. Whichever comes first must
    // remove all three.
    EXPECT_EQ(AdHandlers(), 3u);
    events.RewardedAd.OnAdFinishFailed();
    EXPECT_EQ(AdHandlers(), 0u) << "the outcome removes every handler";
    EXPECT_EQ(state.FreeCommonCrates, 0);
}

TEST_F(CrateTest, OreCardsAreDealtOnceTheFirstOreIsOwned)
{
    // Cleared before Make, because Initialize already deals from the ores owned at that moment.
    state.Resources.Ores.clear();
    auto crate = Make(RarityType::Common);
    const std::size_t before = crate->Deck().size();
    for (const CrateCardSetup& dealt : factory.setups)
    {
        EXPECT_NE(dealt.kind, CrateCardKind::Ores) << "no ore owned yet";
    }
    crate->ReInitialize();
    EXPECT_EQ(crate->Deck().size(), before) << "still no ore";

    state.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&ore));
    crate->ReInitialize();
    // At least one more card, because the number of ore cards dealt is not fixed by this test. New
    // cards are appended to the factory's list, so its last setup must be an ore card.
    ASSERT_GE(crate->Deck().size(), before + 1);
    ASSERT_EQ(factory.setups.back().kind, CrateCardKind::Ores);
    EXPECT_EQ(factory.setups.back().ore, &ore);
    const std::size_t withOre = crate->Deck().size();
    crate->ReInitialize();
    EXPECT_EQ(crate->Deck().size(), withOre) << "dealt once";
}

// 3725 seconds is 1 hour, 2 minutes and 5 seconds. The leading hour has no padding, while minutes
// and seconds have two digits; 3599 is the last value without an hour part.
TEST(CrateCountdownTest, HoursAppearFromOneWholeHour)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1:02:05"}, Case{65, "01:05"}, Case{3599, "59:59"}, Case{36000, "10:00:00"}})
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Crate::CountdownText(std::chrono::seconds{c.seconds}), c.text);
    }
}
} // namespace
