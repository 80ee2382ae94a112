// The daily reward: one tile per day of the streak, a claim button and a claim button that multiplies the reward
// by watching an ad (shown only while an ad is ready). Registered as the prefab "DailyRewardPopup".
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_ended.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <functional>
#include <vector>

namespace engine
{
class Button;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Advertisements
{
enum class AdOutcome;
}
namespace Dravik::Data::DailyRewards
{
class DailyRewardData;
}
namespace Dravik::State
{
class GameState;
}
namespace Dravik::UI::MenuElements
{
class DayReward;
}

namespace Dravik::UI::Popups
{
class DailyRewardPopup : public Halbrook::UI::Menu,
                         public Halbrook::UI::IOnMenuShowStarted,
                         public Halbrook::UI::IOnMenuHideStarted,
                         public Halbrook::UI::IOnMenuShowEnded
{
public:
    static constexpr const char* PrefabName = "DailyRewardPopup";
    static constexpr int Tiles = 7;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        std::vector<MenuElements::DayReward*> dailyRewards;
        engine::Button* claimButton = nullptr;
        engine::Button* claimAdButton = nullptr;
    };
    DailyRewardPopup() = default;
    ~DailyRewardPopup() override;
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;
    void OnMenuShowEnded() override;

    void SetupPopup();
    void Claim();
    void ClaimWithAd();
    void ClosePopup();
    // What a claim tells the HUD (its daily-reward button is evaluated again).
    void SetClaimedAction(std::function<void()> action) { _claimed = std::move(action); }

    int CurrentStreak() const { return _currentStreak; }
    const Parts& GetParts() const { return _parts; }

protected:
    void OnDestroy() override;

private:
    void ApplyReward();
    void ApplyAdReward();
    void OnAdOutcome(Advertisements::AdOutcome outcome);
    // The day being offered, or nullptr (logged) when none can be claimed now.
    const Data::DailyRewards::DailyRewardData* ClaimableDay(const char* how);
    void Hide();

    Parts _parts;
    int _currentStreak = -1;
    int _adStreak = -1; // the day an ad claim is waiting for
    State::GameState* _gameState = nullptr;
    std::vector<Data::DailyRewards::DailyRewardData*> _dailyRewardsConfigData;
    std::function<void()> _claimed;
};
} // namespace Dravik::UI::Popups
