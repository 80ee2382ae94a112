// Measures the time the player was away (server clock, else the device clock), caps it by the idle-time
// allowance and replays it by stepping the game-logic scheduler in 0.05 s steps, so mining, transport,
// production, boosts and missions earn what they would have earned while playing. The time boost replays through
// AdvanceTime too.
#pragma once

#include "framework/services/i_service.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Corvane::Scheduling
{
class IScheduler;
} // namespace Corvane::Scheduling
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
class SceneManager;
} // namespace engine

class ReplayExecutor;
class ServerTimeClient;

class OfflineSystem : public Corvane::Services::IService
{
public:
    static constexpr std::int64_t StepTicks = 500'000;
    static constexpr std::int64_t PopupThreshold = 600'000'000;  // 60 s
    static constexpr std::int64_t SevenDays = 6'048'000'000'000; // 7 days
    static constexpr float progressStep = 0.001f;

    // Set when this system asked for a scene reload; the first measurement after it skips the new-data check.
    static inline bool reloadLock = false;

    OfflineSystem();
    ~OfflineSystem() override;

    // Resolves the events, the state and the scheduler, and optionally the ReplayExecutor (else an inline one),
    // the ServerTimeClient (else the device clock only), engine::IClock (else the system clock) and
    // engine::SceneManager; subscribes to quit and focus, then measures at once.
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    void ApplicationFocus(bool focus);
    // Replays `ticks` of game time (whole 0.05 s steps; the remainder is dropped); `done` runs after the last
    // step. A replay asked for while another runs starts when that one ends, never over it.
    void AdvanceTime(std::int64_t ticks, std::function<void()> done = {});
    // Runs `action` right after the running replay (and its stamps) ends; false, and nothing kept, when no replay
    // runs.
    bool WhenReplayEnds(std::function<void()> action);
    void ReloadScene();
    void RegisterPlayTime();
    // Calls back with the server's UTC ticks, or 0 when they cannot be had.
    void GetServerTime(std::function<void(std::int64_t)> done);
    static std::int64_t ParseTimeTicksFromServerAPI(std::string_view data);
    bool HasInternetConnection() const;

    // The allowance in ticks, multiplied in single precision as the game always has (2 h: 71,999,995,904).
    static std::int64_t MaxTicks(float idleHours);

    bool offlineLock = false;
    bool IsMeasuring() const { return _measuring; }

private:
    struct Alive
    {
        bool alive = true;
    };

    struct WelcomeBack
    {
        int minutes = 0;
        bool capped = false;
        bool sevenDays = false;
    };

    std::int64_t DeviceNow() const;
    void RequestWelcomeBack(WelcomeBack request);
    void Measure();
    void OnNow(std::int64_t serverNow);
    void Stamp(std::int64_t now, std::int64_t deviceAtNow);
    void OnQuit();
    void BeginReplay(std::int64_t ticks, std::function<void()> done);

    Corvane::Services::ServiceLocator* _services = nullptr;
    Corvane::Scheduling::IScheduler* _scheduler = nullptr;
    Dravik::State::GameState* _state = nullptr;
    Dravik::Events::GameEvents* _events = nullptr;
    ReplayExecutor* _executor = nullptr;
    std::unique_ptr<ReplayExecutor> _ownExecutor;
    ServerTimeClient* _serverTime = nullptr;
    const engine::IClock* _clock = nullptr;
    std::shared_ptr<Alive> _alive;

    // Focus changes that arrive while a measurement (server request or replay) runs are held until it stamps.
    bool _measuring = false;
    bool _lostDuringMeasurement = false;
    bool _gainedDuringMeasurement = false;
    std::int64_t _lossTicks = 0;
    // The welcome-back request waiting for its presenter to be registered.
    std::optional<WelcomeBack> _pendingWelcomeBack;
};
