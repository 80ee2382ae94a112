// Raises the idle-time allowance of offline progress: the first button for a rewarded video, the second for a
// charge or relics.
#pragma once

#include "game/boosts/boost_kind.h"

#include <functional>

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::Data::Boosts
{
class IdleTimeBoost : public BoostKind
{
public:
    static constexpr const char* AdType = "ad_idleTime";

    ~IdleTimeBoost() override;

    float IdleTimeIncreament() const { return _idleTimeIncreament; } // hours
    float MaxIdleTime() const { return _maxIdleTime; }               // hours
    bool IsAdPlaying() const { return isAdPlaying; }

    // Below the maximum and a video ready.
    bool CanExecute(State::GameState& state, State::BoostState& boost) override;
    // Below the maximum.
    bool CanExecuteSecondButton(State::GameState& state, State::BoostState& boost) override;
    void ExecuteSecondButton(State::GameState& state) override;
    // Shows a rewarded video; the allowance grows only when it is watched to the end.
    void Execute(State::GameState& state) override;
    // Called once after a finished video has raised the allowance; a skipped or failed one drops it.
    void SetOnAdFinished(std::function<void()> callback) { _onAdFinished = std::move(callback); }

    void AdFinished();
    void AdSkipped();
    void AdFinishFailed();

    void Read(const engine::FieldReader& in);
    void SetIdleTimeIncreament(float hours) { _idleTimeIncreament = hours; }
    void SetMaxIdleTime(float hours) { _maxIdleTime = hours; }

private:
    void Raise(State::GameState& state) const;
    void Unsubscribe();

    float _idleTimeIncreament = 1.0f;
    float _maxIdleTime = 4.0f;
    bool isAdPlaying = false;
    std::function<void()> _onAdFinished;
    Events::GameEvents* _subscribed = nullptr;
};
} // namespace Dravik::Data::Boosts
