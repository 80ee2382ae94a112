/*
 * Switches the device's sleep time-out off through a component in the persistent scene, which
 * outlives the splash that asks for it. Keep finds or creates that component and saves the earlier
 * time-out in it; Restore writes it back when the component gets its quit or destroy call.
 */
#include "ui/splash/screen_awake.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/screen_sleep.h"

namespace TermsOfService
{
void ScreenAwake::Keep(engine::Engine& engine)
{
    auto* sleep = engine.Get<engine::ScreenSleep>();
    if (sleep == nullptr)
    {
        return;
    }
    engine::Scene& persistent = engine.Scenes().Persistent();
    engine::Node* node = persistent.Find(NodeName);
    ScreenAwake* awake = node != nullptr ? node->GetComponent<ScreenAwake>() : nullptr;
    if (awake == nullptr)
    {
        awake = &persistent.CreateNode(NodeName).AddComponent<ScreenAwake>();
    }
    // A second splash in the same run must not take "never" for the device's own setting.
    if (!awake->_kept)
    {
        awake->_previous = sleep->SleepTimeout();
        awake->_kept = true;
    }
    sleep->SetSleepTimeout(engine::ScreenSleep::NeverSleep);
}

void ScreenAwake::Restore()
{
    if (!_kept)
    {
        return;
    }
    // Cleared first, so a destroy call that follows the quit call does not write the time-out
    // again.
    _kept = false;
    engine::Engine* engine = GetEngine();
    if (auto* sleep = engine != nullptr ? engine->Get<engine::ScreenSleep>() : nullptr)
    {
        sleep->SetSleepTimeout(_previous);
    }
}
} // namespace TermsOfService
