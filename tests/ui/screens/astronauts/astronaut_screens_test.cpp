/*
 * Drives the astronaut collection, its details popup and the deposit's astronaut picker through
 * taps, direct calls and events, then compares the shown nodes with the game state. Tests usually
 * prepare the state, call Start, open a screen, act, and let the driver run frames before they
 * read texts or expect a popup to be gone. Where a test changes the state directly, it raises the
 * matching astronaut event itself so that open cards learn of it. The deployment tests add two
 * bought deposits and follow the link between astronaut and deposit from both ends, since each
 * side stores the other's number.
 */
#include "astronaut_fixture.h"
#include "engine/assets/field_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/core/deposit.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/astronauts/rare_astronaut.h"
#include "game/state/astronaut_state.h"
#include "ui/screens/astronauts/astronaut_card.h"
#include "ui/screens/astronauts/astronaut_details_popup.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/astronauts/astronaut_select_card.h"
#include "ui/screens/astronauts/astronaut_select_popup.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace AstronautTests;
using Corvane::UI::Menus::AstronautMenu;
using Dravik::State::AstronautState;
using Dravik::State::DepositState;
using Dravik::UI::MenuElements::AstronautCard;
using Dravik::UI::MenuElements::AstronautSelectCard;
using Dravik::UI::Popups::AstronautDetailsPopup;
using Dravik::UI::Popups::AstronautSelectPopup;

// Covers a gain with the screen closed and one with it open. The first card of an uncollected
// astronaut turns into the astronaut itself, so a gain of 2 leaves 1 card owned.
TEST_F(AstronautScreensTest, AFirstCardCollectsTheAstronautWhetherOrNotTheScreenIsOpen)
{
    Start();
    EXPECT_TRUE(Menu().FoundCards().empty());
    Astronaut(1).GainCards(1); // screen closed
    EXPECT_TRUE(Astronaut(1).Collected());
    EXPECT_EQ(Astronaut(1).CardsOwned(), 0) << "the first card is used up";
    OpenCollection();
    EXPECT_EQ(Numbers(Menu().FoundCards()), (std::vector<int>{1}));
    EXPECT_EQ(Menu().NotFoundCards().size(), 3u);
    EXPECT_EQ(TextOf(Menu().GetNode(), "Content/Viewport/content/foundAstronautsLabel/Text"), "Found 1/4");

    Astronaut(2).GainCards(2); // screen open: it rebuilds with the new card, the hauler first by display number
    EXPECT_EQ(Numbers(Menu().FoundCards()), (std::vector<int>{2, 1}));
    EXPECT_EQ(Astronaut(2).CardsOwned(), 1);
    driver_.Step();
    EXPECT_EQ(TextOf(FoundCard(2)->GetNode(), "progressText"), "1/3") << "a second card counts towards level 2";
    // One card of the three that level 2 costs fills a third of the bar.
    EXPECT_FLOAT_EQ(
        FoundCard(2)->GetNode().Find("progressBar/_progressBarImage")->GetComponent<engine::UiImage>()->FillAmount(),
        1.0f / 3.0f);
    EXPECT_EQ(TextOf(FoundCard(2)->GetNode(), "strengthText"),
              "x" + Dravik::UI::DisplayFormat::FormatNumberAstronautStrength(4.0f));
}

// The astronauts are collected in another order than the expected one, so the result can't come
// from the order of collecting. Display numbers are hauler 1, miner 2 and twin 2; the tie goes to
// the lower state number, which gives 2, 0, 3.
TEST_F(AstronautScreensTest, GridsFollowTheDisplayOrderAndEachCardItsOwnAstronaut)
{
    Astronaut(3).SetCollected(true); // the twin, displayed with the miner's number
    Astronaut(0).SetCollected(true);
    Astronaut(2).SetCollected(true);
    Start();
    OpenCollection();
    std::vector<int> found = Numbers(Menu().FoundCards());
    EXPECT_EQ(found, (std::vector<int>{2, 0, 3})) << "by display number, state order among equals";
    // A card's place among its siblings has to match its place in the list, as the grid is laid
    // out from the nodes and not from the list.
    for (AstronautCard* card : Menu().FoundCards())
    {
        EXPECT_EQ(card->GetNode().SiblingIndex(),
                  static_cast<std::size_t>(std::find(Menu().FoundCards().begin(), Menu().FoundCards().end(), card) -
                                           Menu().FoundCards().begin()));
    }
    EXPECT_EQ(TextOf(FoundCard(3)->GetNode(), "strengthText"),
              "x" + Dravik::UI::DisplayFormat::FormatNumberAstronautStrength(1.5f))
        << "the first trait's strength, as everywhere";
}

TEST_F(AstronautScreensTest, PromotionNeedsCardsAndPointsAndSpendsNeitherWhenOneIsShort)
{
    struct Case
    {
        const char* name;
        int cards;
        float points;
        bool promoted;
        int cardsAfter;
        float pointsAfter;
        const char* sound;
    };
    // Level 2 costs 3 cards and 10 points: 4 - 3 leaves 1 card and 15 - 10 leaves 5 points. With 9
    // points the cards must stay at 4 as well, so both prices are checked before either is taken.
    const Case cases[] = {
        {"enough of both", 4, 15.0f, true, 1, 5.0f, "StorePurchaseSuccess"},
        {"too few points", 4, 9.0f, false, 4, 9.0f, "CannotPurchase"},
    };
    Astronaut(0).SetCollected(true);
    Start();
    OpenCollection();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the first one ends at level 2 with a single card.
        Astronaut(0).SetLevel(1);
        Astronaut(0).SetCardsOwned(c.cards);
        state_.Wallet.SciencePoints = c.points;
        events_.Astronaut.OnAstronautCardsChanged(); // as a card gain tells the shown cards
        EXPECT_TRUE(FoundCard(0)->GetNode().Find("levelUpIndicator")->IsActiveSelf()) << "enough cards: it bounces";
        TapOn(FoundCard(0)->GetNode());
        driver_.Step();
        ASSERT_TRUE(Details().IsActive());
        // The button depends on the cards alone: it is shown with 9 points too, and the press is
        // then refused with a sound.
        ASSERT_TRUE(PromoteButton().IsActiveSelf());
        EXPECT_EQ(TextOf(Details().GetNode(), "Content/promoteBtn/promoteBtnCost"), "10");
        // Drops the sounds of opening the popup, so that the list below holds just the one from
        // the promotion.
        TakeSounds();
        TapOn(PromoteButton());
        EXPECT_EQ(Astronaut(0).Level(), c.promoted ? 2 : 1);
        EXPECT_EQ(Astronaut(0).CardsOwned(), c.cardsAfter);
        EXPECT_FLOAT_EQ(state_.Wallet.SciencePoints, c.pointsAfter);
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{c.sound}));
        // The popup has to be gone before the next case, whose tap is meant for the card beneath
        // it.
        TapOn(*Details().GetNode().Find("Header/_closeButton"));
        driver_.Advance(0.5); // the dim fades out
        EXPECT_FALSE(Details().IsActive());
    }
}

TEST_F(AstronautScreensTest, TooFewCardsShowTheProgressAndTheTopLevelShowsTheMaximum)
{
    Astronaut(0).SetCollected(true);
    Astronaut(0).SetCardsOwned(2);
    Start();
    OpenCollection();
    EXPECT_FALSE(FoundCard(0)->GetNode().Find("levelUpIndicator")->IsActiveSelf());
    TapOn(FoundCard(0)->GetNode());
    driver_.Step();
    EXPECT_FALSE(PromoteButton().IsActiveSelf());
    EXPECT_EQ(TextOf(Details().GetNode(), "Content/progressText"), "2/3");
    // Calls the handler directly, past the hidden button, to show that the rule holds without the
    // button's help.
    Details().OnPromote(); // even a press that reached it spends nothing
    EXPECT_EQ(Astronaut(0).Level(), 1);
    EXPECT_EQ(Astronaut(0).CardsOwned(), 2);
    Details().ClosePopup();
    driver_.Advance(0.5);

    Astronaut(0).SetLevel(3); // the table's last row
    // Far more cards and points than any row costs, so a refusal can come from the level alone.
    Astronaut(0).SetCardsOwned(50);
    state_.Wallet.SciencePoints = 1000.0f;
    // The level was set directly, so the open cards are told by hand before their texts are read.
    events_.Astronaut.OnLevelUp();
    driver_.Step();
    EXPECT_EQ(TextOf(FoundCard(0)->GetNode(), "levelText"), "Lv 3 MAX");
    EXPECT_FALSE(FoundCard(0)->GetNode().Find("levelUpIndicator")->IsActiveSelf());
    TapOn(FoundCard(0)->GetNode());
    driver_.Step();
    EXPECT_FALSE(PromoteButton().IsActiveSelf()) << "nothing to promote to";
    EXPECT_EQ(TextOf(Details().GetNode(), "Content/progressText"), "MAX");
    // The miner's strength of 2 times the top row's multiplier of 4.
    EXPECT_EQ(TextOf(Details().GetNode(), "Content/currentTraitStrength"),
              "x" + Dravik::UI::DisplayFormat::FormatNumberAstronautStrength(8.0f));
    Details().OnPromote();
    EXPECT_EQ(Astronaut(0).Level(), 3);
    EXPECT_FLOAT_EQ(state_.Wallet.SciencePoints, 1000.0f);
}

TEST_F(AstronautScreensTest, ReopeningWhileClosingDoesNotDoubleTheCardsListeners)
{
    Astronaut(0).SetCollected(true);
    Start();
    OpenCollection();
    // Counted with the screen fully open. If turning back during the close subscribed the cards
    // again without removing the first handlers, the later count would be higher.
    const std::size_t handlers = events_.Astronaut.LevelUp.HandlerCount();
    service_->ToggleMenu<AstronautMenu>(); // starts closing
    // A single frame keeps the close unfinished; a longer wait would turn this into an ordinary
    // reopening.
    driver_.Step();
    service_->ToggleMenu<AstronautMenu>(); // turned back before the hide ended
    driver_.Advance(1.0);
    EXPECT_TRUE(Menu().IsOpen());
    EXPECT_EQ(events_.Astronaut.LevelUp.HandlerCount(), handlers);
}

class DeploymentTest : public AstronautScreensTest
{
protected:
    // Deposit a gets number 0 and b number 1, in the order they are added. The hauler stays
    // uncollected, so the picker and the deploy rule have someone to leave out.
    DeploymentTest()
    {
        a = &AddDeposit(game_.near0, true);
        b = &AddDeposit(game_.far0, true);
        for (int n : {0, 1, 3})
        {
            Astronaut(n).SetCollected(true);
        }
    }
    // Calls the menu's tap handler directly in place of a tap in the world, then waits for the
    // screen to finish opening.
    void OpenDeposit(DepositState& deposit)
    {
        manager_->GetMenu<Dravik::UI::Menus::DepositMenu>().DepositTapped(&deposit);
        driver_.Advance(1.0);
    }
    // Needs the deposit screen open, since its slot is what gets tapped. A failed ASSERT leaves
    // this helper and not the test that called it.
    void OpenPicker()
    {
        TapOn(*manager_->GetMenu<Dravik::UI::Menus::DepositMenu>().GetNode().Find("_placeAstronaut"));
        driver_.Step();
        ASSERT_TRUE(Picker().IsActive());
    }
    // Looks through hidden cards too, unlike Offered, and returns null if no card has the number.
    AstronautSelectCard* Choice(int n)
    {
        for (AstronautSelectCard* card : Picker().AvailableAstronauts())
        {
            if (card->StateNumber() == n)
            {
                return card;
            }
        }
        return nullptr;
    }
    // The picker's list may hold cards that are switched off, so the active ones alone count as
    // offered.
    std::vector<int> Offered()
    {
        std::vector<int> numbers;
        for (AstronautSelectCard* card : Picker().AvailableAstronauts())
        {
            if (card->GetNode().IsActiveSelf())
            {
                numbers.push_back(card->StateNumber());
            }
        }
        return numbers;
    }
    std::string SlotName()
    {
        return TextOf(manager_->GetMenu<Dravik::UI::Menus::DepositMenu>().GetNode(), "_placeAstronaut/_nameText");
    }

    DepositState* a = nullptr;
    DepositState* b = nullptr;
};

TEST_F(DeploymentTest, ChoosingPlacesAnAstronautAndTheDepositMinesFaster)
{
    Start();
    // Taken before anyone is deployed, as the base for the factor checked at the end.
    const float plain = Dravik::Core::Deposit::GetMineRate(*a);
    OpenDeposit(*a);
    EXPECT_EQ(SlotName(), "");
    OpenPicker();
    EXPECT_EQ(Picker().DeployedCard()->StateNumber(), -1) << "an empty top card";
    EXPECT_EQ(Offered(), (std::vector<int>{0, 3, 1})) << "only collected ones, in display order";
    TapOn(*Choice(0)->GetNode().Find("button"));
    driver_.Step();
    EXPECT_FALSE(Picker().IsActive()) << "choosing closes the picker";
    EXPECT_EQ(a->DeployedAstronaut, 0);
    EXPECT_EQ(Astronaut(0).AssociatedDepositNumber(), 0);
    EXPECT_TRUE(Astronaut(0).IsDeployed());
    EXPECT_FLOAT_EQ(Dravik::Core::Deposit::GetMineRate(*a), plain * 2.0f) << "the miner's trait doubles the rate";
    EXPECT_EQ(SlotName(), "miner") << "the name's entry (the tables here have none, so its key)";
}

// Follows the twin from a to b and then out of b. The numbers are checked on both sides, because a
// move that updated one side would leave a deposit claiming an astronaut who works elsewhere.
TEST_F(DeploymentTest, MovingFromOneDepositToAnotherClearsTheFirstAndRemovingKeepsThePickerOpen)
{
    Start();
    OpenDeposit(*a);
    OpenPicker();
    TapOn(*Choice(3)->GetNode().Find("button"));
    driver_.Advance(1.0);
    OpenDeposit(*b);
    OpenPicker();
    TapOn(*Choice(3)->GetNode().Find("button"));
    // Read straight after the tap, with no frame between: the state changes within the tap itself.
    EXPECT_EQ(a->DeployedAstronaut, -1) << "the deposit it left";
    EXPECT_EQ(b->DeployedAstronaut, 3);
    EXPECT_EQ(Astronaut(3).AssociatedDepositNumber(), 1);
    driver_.Advance(1.0);

    OpenPicker();
    EXPECT_EQ(Picker().DeployedCard()->StateNumber(), 3);
    EXPECT_EQ(Offered(), (std::vector<int>{0, 1})) << "the one here is not offered";
    TapOn(*Picker().DeployedCard()->GetNode().Find("button"));
    driver_.Step();
    EXPECT_TRUE(Picker().IsActive()) << "a remove keeps the picker open";
    EXPECT_EQ(b->DeployedAstronaut, -1);
    EXPECT_FALSE(Astronaut(3).IsDeployed());
    EXPECT_EQ(Astronaut(3).AssociatedDepositNumber(), -1);
    EXPECT_EQ(Picker().DeployedCard()->StateNumber(), -1);
    EXPECT_EQ(Offered(), (std::vector<int>{0, 3, 1})) << "and offers it again";
    EXPECT_EQ(SlotName(), "");
}

TEST_F(DeploymentTest, TheCollectionBadgeShowsTheDepositAndAnUnknownDepositIsNeverDeployedTo)
{
    Start();
    service_->ToggleMenu<AstronautMenu>();
    driver_.Advance(1.0);
    // Built on the same data as deposit a but not added to the state's list, so matching data is
    // not enough to be accepted.
    DepositState stray(&game_.near0, 0, state_, {});
    EXPECT_FALSE(Dravik::Core::AstronautRules::Deploy(state_, 0, &stray)) << "not one of the state's deposits";
    EXPECT_FALSE(Dravik::Core::AstronautRules::Deploy(state_, 7, b)) << "no such astronaut";
    EXPECT_FALSE(Dravik::Core::AstronautRules::Deploy(state_, 2, b)) << "not collected";
    EXPECT_EQ(b->DeployedAstronaut, -1);
    ASSERT_TRUE(Dravik::Core::AstronautRules::Deploy(state_, 1, b));
    // The rule was called directly and not through the picker, so the event is raised here before
    // the badge is read.
    events_.Astronaut.OnChooseAstronaut();
    engine::Node& badge = *FoundCard(1)->GetNode().Find("depositBadge");
    EXPECT_TRUE(badge.IsActiveSelf());
    // Deposit b has number 1; the badge counts from one.
    EXPECT_EQ(TextOf(badge, "depositNumberText"), "#2");
    Dravik::Core::AstronautRules::Withdraw(state_, 1);
    events_.Astronaut.OnRemoveAstronaut();
    EXPECT_FALSE(badge.IsActiveSelf());
}
} // namespace
