// The reveal row as numbers, stepped at 1/60 s: where it stops, how long it runs, how often it ticks.
#include "ui/screens/crates/crate_reel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{
using Dravik::UI::Popups::CrateReel;

constexpr float Width = 1080.0f;
constexpr float Gap = 230.0f;
constexpr float Frame = 1.0f / 60.0f;

std::vector<float> Row(int cards)
{
    std::vector<float> xs;
    for (int i = 0; i < cards; ++i)
    {
        xs.push_back(-Width + Gap * (static_cast<float>(i) + 0.5f));
    }
    return xs;
}

struct ReelRun
{
    int frames = 0;
    int ticks = 0;
    int crossings = 0; // counted here, from the positions alone
    const CrateReel::Slot* winner = nullptr;
    int winnerIndex = -1;
};

// Steps until the row stops (or a minute has passed), counting every pass of a card over the centre.
ReelRun Play(CrateReel& reel, float frame = Frame)
{
    ReelRun run;
    std::map<int, float> before;
    for (const auto& slot : reel.Slots())
    {
        before[slot.card] = slot.x;
    }
    while (!reel.Done() && run.frames < 3600)
    {
        run.ticks += reel.Step(frame);
        ++run.frames;
        for (const auto& slot : reel.Slots())
        {
            // A card that moved left over the centre crossed it; one that wrapped jumped right and did not.
            if (before[slot.card] > reel.Center() && slot.x <= reel.Center() && slot.x < before[slot.card])
            {
                ++run.crossings;
            }
            before[slot.card] = slot.x;
        }
    }
    for (std::size_t i = 0; i < reel.Slots().size(); ++i)
    {
        if (reel.Slots()[i].card == reel.Winner())
        {
            run.winner = &reel.Slots()[i];
            run.winnerIndex = static_cast<int>(i);
        }
    }
    return run;
}

TEST(CrateReelTest, StopsWithTheWinnerAtTheCentreAfterAtLeastThreeSecondsTickingOncePerCrossing)
{
    struct Case
    {
        int cards;
        int winner;
        int centrePosition;
    };
    for (const Case c : {Case{9, 0, 2}, Case{9, 4, 2}, Case{9, 8, 2}, Case{3, 1, 2}, Case{2, 0, 1}, Case{1, 0, 0}})
    {
        SCOPED_TRACE(::testing::Message() << c.cards << " cards, winner " << c.winner);
        CrateReel reel;
        reel.Start(Row(c.cards), Gap, Width, c.winner, 0.093f);
        const ReelRun run = Play(reel);
        ASSERT_TRUE(reel.Done()) << "the row never stopped";
        ASSERT_NE(run.winner, nullptr);
        EXPECT_EQ(run.winnerIndex, c.centrePosition);
        EXPECT_EQ(reel.IndexToCenter(), c.centrePosition);
        EXPECT_FLOAT_EQ(run.winner->x, -Width / 2.0f);
        EXPECT_GE(static_cast<float>(run.frames) * Frame, CrateReel::Duration);
        EXPECT_LT(static_cast<float>(run.frames) * Frame, CrateReel::Duration + 8.0f) << "a row that crawls on";
        EXPECT_LT(reel.Speed(), CrateReel::StartSpeed / 4.0f) << "the row ends slow";
        EXPECT_GT(run.ticks, c.cards) << "the row goes round more than once";
        EXPECT_EQ(run.ticks, run.crossings) << "one tick per pass of the centre";
    }
}

TEST(CrateReelTest, ALaterWinnerSlowsTheRowMoreGently)
{
    CrateReel first;
    CrateReel last;
    first.Start(Row(9), Gap, Width, 0, 0.093f);
    last.Start(Row(9), Gap, Width, 8, 0.093f);
    for (int i = 0; i < 90; ++i)
    {
        first.Step(Frame);
        last.Step(Frame);
    }
    EXPECT_GT(last.Speed(), first.Speed());
}

TEST(CrateReelTest, ALongFrameIsSteppedShortSoTheRowStillStopsAtTheWinner)
{
    CrateReel reel;
    reel.Start(Row(9), Gap, Width, 5, 0.093f);
    reel.Step(30.0f); // the game came back from the background
    EXPECT_GT(reel.TimeLeft(), CrateReel::Duration - CrateReel::MaxFrameSeconds - 1e-4f)
        << "one frame ate the whole scroll";
    const ReelRun run = Play(reel, 5.0f);
    ASSERT_TRUE(reel.Done());
    EXPECT_EQ(run.winnerIndex, 2);
    EXPECT_FLOAT_EQ(run.winner->x, -Width / 2.0f);
    // The row keeps its spacing: no card was stacked on another by the wraps (the snapped winner aside).
    const auto& slots = reel.Slots();
    for (std::size_t i = 4; i < slots.size(); ++i)
    {
        EXPECT_NEAR(slots[i].x - slots[i - 1].x, Gap, 1.0f);
    }
    EXPECT_NEAR(slots[1].x - slots[0].x, Gap, 1.0f);
}

TEST(CrateReelTest, SkippingPutsTheWinnerAtTheCentrePositionAtOnce)
{
    for (int cards : {9, 2, 1})
    {
        SCOPED_TRACE(cards);
        CrateReel reel;
        reel.Start(Row(cards), Gap, Width, cards - 1, 0.093f);
        reel.SkipToEnd();
        ASSERT_TRUE(reel.Done());
        const auto& slot = reel.Slots()[static_cast<std::size_t>(reel.IndexToCenter())];
        EXPECT_EQ(slot.card, cards - 1);
        EXPECT_FLOAT_EQ(slot.x, -Width / 2.0f);
        EXPECT_EQ(reel.Step(Frame), 0) << "a stopped row no longer moves";
    }
}
} // namespace
