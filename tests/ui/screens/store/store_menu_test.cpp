// The store screen on the real data, played by taps: every product kind is granted through its buy button, a tap
// grants once however often the store was opened, the HUD's badge and offer buttons follow the running offers,
// each offer popup comes up once per window, a window that never ends stays open, a refused grant says why, and
// tiles that must not be tapped are gone before the store shows.
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "store_fixture.h"
#include "ui/screens/store/store_look.h"

#include <functional>
#include <optional>

namespace
{
using namespace StoreTests;
using Dravik::State::AstronautProductState;
using Dravik::State::CurrencyState;
using Dravik::State::FreeRelicsState;
using Dravik::State::SciencePointsState;

// Adds a count of purchase events and two lookups to the store fixture. A test boots the store,
// moves the clock past the offer triggers if it needs running offers, closes the popups that come
// up, and then taps through the store.
class StoreMenuTest : public StoreFixture
{
protected:
    // Must run after BootStore and before the first purchase, since earlier events are not
    // counted. In these tests the event is expected for the relic pack, the packages and no ads,
    // but not for the gift or for what is paid in relics.
    void CountPurchases()
    {
        _purchases = events->Store.PurchasedOnline.Connect([this] { ++purchases; });
    }

    // The same index reads the matching countdown in offerTexts. Here 0 is the free gift, 2 the
    // super-legendary package, 3 the package and 4 the relic pack. The index is not checked, so it
    // must be within the array.
    engine::Node& OfferButton(int index)
    {
        return Hud().GetParts().offerBtns[static_cast<std::size_t>(index)]->GetNode();
    }

    // Cards and collection together: the first card of an astronaut collects it.
    int CardsOf(int astronaut) const
    {
        // An uncollected astronaut without cards counts 0. If the first card sets Collected and
        // leaves CardsOwned at 0, the sum is 1, so the gain shows even though the card count stood
        // still.
        const auto& held = *state->Astronauts[static_cast<std::size_t>(astronaut)];
        return held.CardsOwned() + (held.Collected() ? 1 : 0);
    }

    int purchases = 0;

private:
    // Declared after the counter, so it is destroyed before the counter its handler increments.
    Dravik::Events::Subscription _purchases;
};

TEST_F(StoreMenuTest, EveryProductKindIsGrantedByATapOnItsBuyButton)
{
    BootStore();
    CountPurchases();
    // Enough relics for the two products bought with them, the science points and the astronaut
    // slot; without them those purchases would be refused.
    state->Wallet.HardCurrency = 1000.0f;
    // The clock jumps past the first triggers, then eleven seconds of frames leave time for a
    // ten-second refresh to start the offers. The popups this brings up are closed before the
    // store is opened.
    Later(PastEveryFirstTrigger, 11.0);
    ClosePopups();
    OpenStore();

    StoreItem* gift = TileOf<FreeRelicsState>();
    StoreItem* pack = TileOf<CurrencyState>();
    StoreItem* science = TileOf<SciencePointsState>();
    StoreItem* astronaut = TileOf<AstronautProductState>();
    ASSERT_TRUE(gift && pack && science && astronaut);
    ASSERT_TRUE(gift->GetNode().IsActiveInHierarchy()) << "the free gift runs from the first login";
    // The number is used as an index into the state's astronauts below, so a negative one, meaning
    // an empty slot, has to stop the test here.
    const int slot = dynamic_cast<AstronautProductState*>(astronaut->ProductState())->AstronautNumber();
    ASSERT_GE(slot, 0) << "the astronaut slot has no astronaut on offer";
    PackageZone* featured = Menu().GetParts().packageFeatured;
    ASSERT_TRUE(featured->GetNode().IsActiveInHierarchy()) << "a package offer should run a day after the first login";
    ASSERT_FALSE(Menu().SLAstronautPackages().empty());
    SLAstronautPackage* astroPack = Menu().SLAstronautPackages().front();
    ASSERT_NE(Menu().GetNoAdsItem(), nullptr);

    // Snapshot taken just before each purchase. The checks compare against it, so a case does not
    // depend on what the earlier ones earned or spent.
    struct Before
    {
        float relics;
        float science;
        int cards;
        int purchases;
    } before{};
    struct Case
    {
        const char* kind;
        std::function<engine::Node&()> button;
        int purchaseEvents;
        std::function<void(const Before&)> check;
    };
    // Amounts and costs are read before the first purchase, so the expected values cannot shift
    // with a tile that changes once its product is granted.
    const int giftAmount = gift->ProductState()->Amount();
    const int packAmount = pack->ProductState()->Amount();
    const int sciencePoints = science->ProductState()->Amount();
    const int scienceCost =
        dynamic_cast<Dravik::Data::Store::SciencePointsProductData*>(science->ProductState()->ProductData())->Cost();
    const int astronautCost = state->Astronauts[static_cast<std::size_t>(slot)]->Astronaut->Cost();
    // The product states are kept apart from their views, so the checks look at the product that
    // was bought even if the view shows another one by then.
    Dravik::State::ProductState* package = featured->ProductState();
    Dravik::State::ProductState* astroPackState = astroPack->ProductState();
    // All cases run in this order on one store and one wallet. The lambdas hold references to the
    // locals above and find their button when called, just before the tap.
    const Case cases[] = {
        {"free relics", [&]() -> engine::Node& { return NodeOf(gift->GetParts().button); }, 0,
         [&](const Before& b)
         {
             EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, b.relics + static_cast<float>(giftAmount));
             EXPECT_FALSE(gift->GetNode().IsActiveSelf()) << "a collected gift must not stay tappable";
         }},
        {"relic pack", [&]() -> engine::Node& { return NodeOf(pack->GetParts().button); }, 1,
         [&](const Before& b)
         { EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, b.relics + static_cast<float>(packAmount)); }},
        {"science points", [&]() -> engine::Node& { return NodeOf(science->GetParts().button); }, 0,
         [&](const Before& b)
         {
             EXPECT_FLOAT_EQ(state->Wallet.SciencePoints, b.science + static_cast<float>(sciencePoints));
             // Science points are paid in relics, so one purchase must move both balances: the
             // points up by the amount and the relics down by the cost.
             EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, b.relics - static_cast<float>(scienceCost));
         }},
        {"astronaut slot", [&]() -> engine::Node& { return NodeOf(astronaut->GetParts().button); }, 0,
         [&](const Before& b)
         {
             EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, b.relics - static_cast<float>(astronautCost));
             // Any gain is accepted, as the number of cards in one grant is not fixed by this
             // test.
             EXPECT_GT(CardsOf(slot), b.cards);
         }},
        {"package in its offer", [&]() -> engine::Node& { return NodeOf(featured->GetParts().buyButton); }, 1,
         [&](const Before& b)
         {
             // Either flag proves the grant: a package can be marked as bought in its special
             // offer instead of as an ordinary purchase.
             EXPECT_TRUE(package->IsPurchased() || package->IsSpecialOfferPurchased());
             EXPECT_GT(state->Wallet.HardCurrency, b.relics);
         }},
        {"super-legendary package", [&]() -> engine::Node& { return NodeOf(astroPack->GetParts().buyButton); }, 1,
         [&](const Before&)
         { EXPECT_TRUE(astroPackState->IsPurchased() || astroPackState->IsSpecialOfferPurchased()); }},
        {"no ads", [&]() -> engine::Node& { return NodeOf(Menu().GetNoAdsItem()->GetParts().button); }, 1,
         [&](const Before&)
         {
             EXPECT_TRUE(Menu().GetNoAdsItem()->ProductState()->IsPurchased());
             // The tile's parent is hidden by a later pass and not by the tap itself, so some time
             // has to go by before the check.
             driver.Advance(1.5);
             EXPECT_FALSE(Menu().GetParts().noAdsParent->IsActiveSelf()) << "an owned no-ads product stays offered";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The values fill the struct by position, so they must stay in the order of its fields:
        // relics, science, cards, purchases.
        before = {state->Wallet.HardCurrency, state->Wallet.SciencePoints, CardsOf(slot), purchases};
        storeSounds.clear();
        Buy(c.button());
        EXPECT_EQ(purchases - before.purchases, c.purchaseEvents);
        // The whole list is compared, so a second sound or a refusal sound fails the case as well.
        EXPECT_EQ(storeSounds, std::vector<UISoundType>{UISoundType::StorePurchaseSuccess});
        c.check(before);
    }
}

TEST_F(StoreMenuTest, ATapGrantsOnceAfterTenOpeningsAndNothingIsBoundWhileTheStoreIsShut)
{
    BootStore();
    CountPurchases();
    Later(PastEveryFirstTrigger, 11.0);
    ClosePopups();
    // Each opening binds the buy buttons again. If closing failed to release them, a tap after ten
    // rounds and one more opening could grant eleven times instead of once.
    for (int opening = 0; opening < 10; ++opening)
    {
        OpenStore();
        CloseStore();
    }
    // True as soon as one view is bound: the featured package, no ads, a tile, a package zone or a
    // super-legendary package. It reads the menu on each call, so it can be used before and after
    // the purchases.
    auto anyBound = [&]
    {
        bool bound = Menu().GetParts().packageFeatured->IsBound() || Menu().GetNoAdsItem()->IsBound();
        for (StoreItem* tile : Menu().StoreItems())
        {
            bound = bound || tile->IsBound();
        }
        for (PackageZone* view : Menu().PackageZones())
        {
            bound = bound || view->IsBound();
        }
        for (SLAstronautPackage* view : Menu().SLAstronautPackages())
        {
            bound = bound || view->IsBound();
        }
        return bound;
    };
    EXPECT_FALSE(anyBound()) << "a buy button stays bound after the store was closed";

    OpenStore();
    // The cases take the second view of each kind, at index 1, so two of each must exist.
    ASSERT_GE(Menu().SLAstronautPackages().size(), 2u);
    ASSERT_GE(Menu().PackageZones().size(), 2u);
    struct Case
    {
        const char* view;
        engine::Node* button;
    };
    const Case cases[] = {
        {"relic pack", &NodeOf(TileOf<CurrencyState>()->GetParts().button)},
        {"package", &NodeOf(Menu().PackageZones()[1]->GetParts().buyButton)},
        {"super-legendary package", &NodeOf(Menu().SLAstronautPackages()[1]->GetParts().buyButton)},
        {"no ads", &NodeOf(Menu().GetNoAdsItem()->GetParts().button)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view);
        const int before = purchases;
        Buy(*c.button);
        EXPECT_EQ(purchases - before, 1) << "one tap, one grant";
    }
    CloseStore();
    // Checked again because purchases were made during this opening; closing must release the
    // buttons after a grant too.
    EXPECT_FALSE(anyBound());
}

TEST_F(StoreMenuTest, TheHudBadgeAndOfferButtonsFollowTheRunningOffers)
{
    BootStore();
    // Eleven seconds let a refresh run without reaching the package family's trigger, which lies a
    // day ahead. That is why button 3 is still hidden below.
    driver.Advance(11.0);
    engine::Node* badge = Hud().GetParts().specialOffersIndicator;
    ASSERT_NE(badge, nullptr);
    // The free gift (whose window never ends) and a relic pack run from the first login.
    EXPECT_TRUE(Menu().IsFreeRelicsOfferActivated());
    EXPECT_TRUE(Menu().IsRelicsOfferActivated());
    EXPECT_TRUE(badge->IsActiveSelf());
    EXPECT_EQ(Text(badge->FindChild("Text")->GetComponent<engine::Label>()), "2");
    EXPECT_TRUE(OfferButton(0).IsActiveSelf());
    EXPECT_TRUE(OfferButton(4).IsActiveSelf());
    // The relic pack has a window with an end, so its countdown must show time left.
    EXPECT_NE(Text(Hud().GetParts().offerTexts[4]), "00:00");
    EXPECT_FALSE(OfferButton(3).IsActiveSelf());

    Later(PastEveryFirstTrigger, 11.0);
    ClosePopups();
    EXPECT_EQ(Text(badge->FindChild("Text")->GetComponent<engine::Label>()), "3")
        << "the gift, a package and a super-legendary package run; the relic pack's window is over";
    struct Case
    {
        int button;
        std::function<std::string()> remaining;
        Halbrook::UI::Menu* popup;
    };
    // The remaining time is fetched through a lambda when its case runs, because waiting and
    // tapping in the first case moves time on for the second.
    const Case cases[] = {
        {2, [&] { return Menu().GetRemainingAstroPackOfferTime(); }, &service->GetMenu<PopupSLAOffer>()},
        {3, [&] { return Menu().GetRemainingPackageOfferTime(); }, &service->GetMenu<PopupPackageOffer>()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(OfferButton(c.button).IsActiveSelf());
        const std::string left = c.remaining();
        EXPECT_NE(left, "00:00");
        EXPECT_EQ(Text(Hud().GetParts().offerTexts[static_cast<std::size_t>(c.button)]).empty(), false);
        driver.Advance(3.0); // the fade-in
        TapOn(OfferButton(c.button));
        driver.Advance(1.0);
        EXPECT_TRUE(c.popup->IsActive()) << "the offer button opens its offer";
        // The popup is closed again so that it does not cover the button of the next case.
        service->HideMenu(*c.popup, false);
        driver.Step(2);
    }

    // Collecting the gift leaves the two offers with a window.
    OpenStore();
    Buy(NodeOf(TileOf<FreeRelicsState>()->GetParts().button));
    // The badge is updated by a pass and not by the purchase, so a moment has to go by before it
    // drops from 3 to 2.
    driver.Advance(1.5);
    EXPECT_FALSE(Menu().IsFreeRelicsOfferActivated());
    EXPECT_EQ(Text(badge->FindChild("Text")->GetComponent<engine::Label>()), "2");
}

TEST_F(StoreMenuTest, EachOfferPopupComesUpOncePerWindowAndClosesAtItsEndOrAfterAGrant)
{
    BootStore();
    auto& packagePopup = service->GetMenu<PopupPackageOffer>();
    // The first package in the list is the one expected to open the family's first window; its
    // timing is used for the waits below.
    Dravik::State::PackageState* first = Store().PackageProductState()[0].get();
    Later(PastEveryFirstTrigger, 11.0);
    ASSERT_TRUE(packagePopup.IsActive()) << "the package offer's popup should come up when its window starts";
    ASSERT_EQ(packagePopup.PackageState(), first);
    EXPECT_TRUE(first->HasPopupShown());
    service->HideMenu(packagePopup, false);
    // Closes the other family's popup too, if it came up. Its three rounds of 10.5 seconds add
    // 31.5 seconds to the 40 that follow, so several refreshes pass within the same window.
    ClosePopups();
    // Refreshes go on every ten seconds; the window is the same, so the popup stays shut.
    driver.Advance(40.0);
    EXPECT_FALSE(packagePopup.IsActive());

    // Opened again from the HUD, five seconds before the window ends: it closes itself when the window does.
    const std::optional<double> left = store->SpecialOffersController().SecondsLeft(*first);
    // An empty value would mean a window without an end. More than ten seconds must remain so that
    // the jump to five seconds before the end goes forward.
    ASSERT_TRUE(left.has_value() && *left > 10.0);
    driver.Clock().AdvanceSeconds(*left - 5.0);
    packagePopup.ShowPopup();
    // One of the five seconds passes here, so about four are left and the popup must be open. The
    // next five seconds carry it about one second past the end, where it must have closed by
    // itself.
    driver.Advance(1.0);
    ASSERT_TRUE(packagePopup.IsActive());
    driver.Advance(5.0);
    EXPECT_FALSE(packagePopup.IsActive()) << "the popup outlived its window";

    // The next window of the family gets its own showing; choosing the package in the popup closes it.
    Later(first->SpecialOfferConfig().IntervalBetweenOffers() + 60.0, 11.0);
    ASSERT_TRUE(packagePopup.IsActive()) << "the next window's popup did not come up";
    engine::Node* buy = packagePopup.GetNode().Find("Content/_body/buyButton");
    ASSERT_NE(buy, nullptr);
    // Kept before the tap, because the popup closes on the grant and may no longer point to the
    // package that was bought.
    Dravik::State::PackageState* offered = packagePopup.PackageState();
    TapOn(*buy);
    driver.Advance(1.0);
    EXPECT_TRUE(offered->IsPurchased() || offered->IsSpecialOfferPurchased()) << store->LastError();
    EXPECT_FALSE(packagePopup.IsActive()) << "a grant should close the popup";
}

TEST_F(StoreMenuTest, AWindowThatNeverEndsStaysOpenInThePopupTheHudAndTheCountdown)
{
    BootStore();
    for (auto& package : Store().PackageProductState())
    {
        // Trigger and interval are kept and the duration becomes -1, which stands for no end. This
        // is done before the clock reaches the first trigger, so the window opens with the new
        // timing.
        const auto& timing = package->SpecialOfferConfig();
        package->SetSpecialOfferConfig({timing.FirstTriggerTime(), timing.IntervalBetweenOffers(), -1});
    }
    Later(PastEveryFirstTrigger, 11.0);
    auto& packagePopup = service->GetMenu<PopupPackageOffer>();
    ASSERT_TRUE(packagePopup.IsActive());
    // With no end to wait for, no closing countdown may be started; one computed from -1 would be
    // over at once.
    EXPECT_FALSE(packagePopup.IsAutoCloseRunning());
    // Thirty days later the popup, the menu's offer flag and both countdown texts must still treat
    // the window as open.
    Later(30.0 * 86400.0, 11.0);
    EXPECT_TRUE(packagePopup.IsActive()) << "a window of -1 was taken as ended";
    EXPECT_TRUE(Menu().IsPackageOfferActivated());
    EXPECT_EQ(Menu().GetRemainingPackageOfferTime(), Dravik::UI::StoreLook::NoEndText);
    EXPECT_NE(packagePopup.Package()->SaleRemainingTime().find(Dravik::UI::StoreLook::NoEndText), std::string::npos);
}

TEST_F(StoreMenuTest, ARefusedGrantSaysWhyAndGrantsNothing)
{
    BootStore();
    CountPurchases();
    // An empty wallet cannot pay for the science points, so this purchase is refused. The offers
    // are not needed, so the clock is left alone.
    state->Wallet.HardCurrency = 0.0f;
    OpenStore();
    StoreItem* science = TileOf<SciencePointsState>();
    ASSERT_NE(science, nullptr);
    Buy(NodeOf(science->GetParts().button));
    engine::Label* refusal = Menu().GetParts().refusalText;
    ASSERT_TRUE(refusal->GetNode().IsActiveInHierarchy()) << "a refused grant shows nothing";
    EXPECT_EQ(refusal->Text(), store->LastError());
    // Checked separately because the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(refusal->Text().empty());
    EXPECT_FLOAT_EQ(state->Wallet.SciencePoints, 0.0f);
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(storeSounds, std::vector<UISoundType>{UISoundType::CannotPurchase});
    // The half second is a margin over the time the message stays up, so the check does not fall
    // on the very frame in which it goes.
    driver.Advance(StoreMenu::RefusalSeconds + 0.5);
    EXPECT_FALSE(refusal->GetNode().IsActiveInHierarchy());
}

TEST_F(StoreMenuTest, AnEndedGiftAndAnOwnedNoAdsTileAreGoneBeforeTheStoreShows)
{
    BootStore();
    driver.Advance(11.0);
    OpenStore();
    StoreItem* gift = TileOf<FreeRelicsState>();
    ASSERT_TRUE(gift->GetNode().IsActiveSelf());
    CloseStore();
    // Both change while the store is shut, between two of the HUD's refreshes.
    driver.Advance(9.0);
    // Both products are bought straight from the store system, as the shut store has no buttons to
    // tap. The screen has to learn of the change from the product states.
    ASSERT_TRUE(store->PurchaseProduct(*gift->ProductState()));
    ASSERT_TRUE(store->PurchaseProduct(*Menu().GetNoAdsItem()->ProductState()));
    // Toggles the menu directly and steps a single frame. OpenStore would let a full second pass,
    // in which a later pass could hide the tiles and the first visible frame would go untested.
    service->ToggleMenu<StoreMenu>();
    driver.Step();
    EXPECT_FALSE(gift->GetNode().IsActiveSelf()) << "the ended gift shows when the store opens";
    EXPECT_FALSE(Menu().GetParts().noAdsParent->IsActiveSelf()) << "the owned no-ads tile shows";
    // Buy buttons are bound while the store is open, but an owned product must be left out.
    EXPECT_FALSE(Menu().GetNoAdsItem()->IsBound());
}
} // namespace
