#include "engine/ui/ui_image.h"
#include "game/missions/mission_state.h"
#include "hud_fixture.h"
#include "ui/hud/quest.h"
#include "ui/hud/rank_up_animation.h"
#include "ui/hud/rank_up_rewards.h"

namespace
{
using Dravik::UI::RankUpAnimation;

class RankUpTest : public HudTests::HudFixture
{
protected:
    void StartPlaying()
    {
        SetTutorials(true, true);
        StartHud();
        driver_.Advance(Dravik::UI::Menus::SharedMenu::BarSlideSeconds + 0.1); // the bars slide in
        ASSERT_NE(missions_, nullptr);
        ASSERT_EQ(missions_->Missions().size(), 3u);
    }
    engine::Label& Number() const { return *Parts().rankLevel; }
    engine::Label& Plus() const
    {
        return *Parts().rankUpScript->GetNode().FindChild("_rankUpPlusSign")->GetComponent<engine::Label>();
    }
    engine::Node& Button() const { return *Parts().topBar->FindChild("_rankUpButton"); }
    std::string Caption() const
    {
        return engine::testing::Text(*Parts().rankUpScript->GetNode().FindChild("_rankUpText"));
    }
    // Runs until `seconds` after the rank-up started waiting.
    void RunTo(double seconds)
    {
        driver_.Advance(seconds - elapsed_);
        elapsed_ = seconds;
    }
    void CompleteAllMissions()
    {
        for (const auto& mission : missions_->Missions())
        {
            mission->Completed = true;
        }
        state_.RankUp = true;
    }
    double elapsed_ = 0.0;
};

// The number breathes into the plus sign after 3 s and back after 7 s, every 8 s; each fade ends exactly on its
// end value.
TEST_F(RankUpTest, AWaitingRankUpAlternatesNumberAndPlusSignAndEveryFadeEndsOnItsValue)
{
    StartPlaying();
    EXPECT_FALSE(Button().IsActiveSelf());
    EXPECT_EQ(Caption(), "Rank");
    state_.RankUp = true;
    driver_.Step();
    EXPECT_TRUE(Button().IsActiveSelf());
    EXPECT_EQ(Caption(), "Rank Up");
    struct Moment
    {
        double at;
        float number;
        float plus;
    };
    const Moment moments[] = {
        {2.9, 1.0f, 0.0f}, {4.1, 0.0f, 1.0f},  {6.9, 0.0f, 1.0f},
        {8.1, 1.0f, 0.0f}, {10.9, 1.0f, 0.0f}, {12.1, 0.0f, 1.0f},
    };
    for (const Moment& m : moments)
    {
        SCOPED_TRACE(m.at);
        RunTo(m.at);
        EXPECT_EQ(Number().Alpha(), m.number);
        EXPECT_EQ(Plus().Alpha(), m.plus);
    }
    // Stopped while the plus sign shows: the number comes back once, and the button goes.
    state_.RankUp = false;
    driver_.Step();
    EXPECT_FALSE(Button().IsActiveSelf());
    EXPECT_EQ(Caption(), "Rank");
    driver_.Advance(1.5);
    EXPECT_EQ(Number().Alpha(), 1.0f);
    EXPECT_EQ(Plus().Alpha(), 0.0f);
}

TEST_F(RankUpTest, ANumberFixLeftFromAStopNeverFiresIntoTheNextCycle)
{
    StartPlaying();
    state_.RankUp = true;
    driver_.Step();
    RunTo(3.97); // the plus sign is almost in
    ASSERT_TRUE(Parts().rankUpScript->IsBreathing());
    ASSERT_GE(Plus().Alpha(), 0.9f);
    state_.RankUp = false; // stopped mid-breath: the fix waits for the breath
    driver_.Step();
    state_.RankUp = true; // and a new cycle starts before it ends
    driver_.Step();
    // The breath that was running ends on the plus sign, and the last cycle's fix does not bring the number back
    // in the new one before its own first swap at 3 s.
    for (int frame = 0; frame < 170; ++frame)
    {
        driver_.Step();
        if (frame > 60)
        {
            ASSERT_EQ(Plus().Alpha(), 1.0f) << "frame " << frame;
            ASSERT_EQ(Number().Alpha(), 0.0f) << "frame " << frame;
        }
    }
}

TEST_F(RankUpTest, QuestRowsShowProgressOnceAndTheCompletedLookWithTheirRewards)
{
    StartPlaying();
    const auto& rows = Parts().questsList;
    ASSERT_EQ(rows.size(), 3u);
    state_.Wallet.SoftCurrency = 25.0;
    driver_.Step(5);
    const int writes = rows[0]->ProgressWrites();
    driver_.Step(5);
    EXPECT_EQ(rows[0]->ProgressWrites(), writes) << "an unchanged progress is not redrawn";
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto* mission = missions_->Missions()[i].get();
        ASSERT_NE(mission, nullptr);
        engine::Node& row = rows[i]->GetNode();
        EXPECT_TRUE(row.IsActiveSelf());
        const float progress = static_cast<float>(mission->Objective->ProgressFloat());
        EXPECT_GT(progress, 0.0f);
        EXPECT_FLOAT_EQ(row.Find("_progressBarBackground/_progressBar")->GetComponent<engine::UiImage>()->FillAmount(),
                        progress);
        EXPECT_EQ(engine::testing::Text(*row.FindChild("_progress")), mission->Objective->ProgressString());
        EXPECT_FALSE(row.FindChild("_missionTextCompleted")->IsActiveSelf());
        const auto* reward = Dravik::Data::Missions::MissionDefinition::Of(mission->Mission)->Reward();
        EXPECT_EQ(engine::testing::Text(*row.FindChild("_rewardAmount")), reward->Amount());
    }

    // The first mission met: its row turns to the completed look on the next frame, the others keep running.
    state_.Wallet.SoftCurrency = static_cast<double>(missions_->Missions()[0]->Objective->Total());
    driver_.Step();
    EXPECT_TRUE(rows[0]->GetNode().FindChild("_missionTextCompleted")->IsActiveSelf());
    EXPECT_TRUE(rows[0]->GetNode().FindChild("_missionBackgroundCompleted")->IsActiveSelf());
    EXPECT_FALSE(rows[0]->GetNode().FindChild("_progressBarBackground")->IsActiveSelf());
    EXPECT_FALSE(rows[1]->GetNode().FindChild("_missionTextCompleted")->IsActiveSelf());
    EXPECT_TRUE(rows[1]->GetNode().FindChild("_progressBarBackground")->IsActiveSelf());
}

TEST_F(RankUpTest, ClaimingTheRankUpPaysTheRewardsRaisesTheRankAndRefillsTheRows)
{
    StartPlaying();
    const auto* first = missions_->Missions()[0].get();
    state_.Wallet.SoftCurrency = 1000.0;
    CompleteAllMissions();
    driver_.Step();
    ASSERT_TRUE(Button().IsActiveSelf());
    const double cashBefore = state_.Wallet.SoftCurrency;
    Press(Button());
    driver_.Step();
    EXPECT_EQ(state_.Rank, 2);
    EXPECT_EQ(Number().Text(), "2");
    EXPECT_GT(state_.Wallet.SoftCurrency, cashBefore) << "the cash rewards were paid";
    EXPECT_GE(Count(TakeSounds(), "GeneralButton"), 1);
    EXPECT_FALSE(Button().IsActiveSelf()) << "no rank-up waits any more";
    EXPECT_EQ(Caption(), "Rank");
    EXPECT_NE(Parts().questsList[0]->Mission(), first) << "the rows show the next missions";
    EXPECT_EQ(Parts().questsList[0]->Mission(), missions_->Missions()[0].get());
    driver_.Advance(0.6);
    EXPECT_TRUE(Parts().bottomBarExtended->IsActiveSelf()) << "rank 2 brings the crates bar in";

    // With a mission still open a rank-up changes nothing.
    hud_->OnRankUp();
    EXPECT_EQ(state_.Rank, 2);
    EXPECT_EQ(Number().Text(), "2");
}

TEST_F(RankUpTest, TheRowsHideAtTheRankThatWaitsForTheNextPlanet)
{
    state_.Rank = 20; // the configuration changes planet every 20 ranks
    state_.Planet = 0;
    StartPlaying();
    for (Dravik::UI::Quest* row : Parts().questsList)
    {
        EXPECT_FALSE(row->GetNode().IsActiveSelf());
    }
    state_.Planet = 1;
    hud_->UpdateQuests();
    for (Dravik::UI::Quest* row : Parts().questsList)
    {
        EXPECT_TRUE(row->GetNode().IsActiveSelf());
    }
}
} // namespace
