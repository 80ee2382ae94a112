/*
 * Animates the waiting dots and copies the offline system's progress into a bar. OnMenuLoaded
 * subscribes, the event handler only stores the value, and Update draws it in the popup's own
 * frame. OnDisable empties the bar for the next showing, while the subscription lasts until
 * OnDestroy.
 */
#include "ui/screens/boosts/time_boost_popup.h"

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace Dravik::UI::Popups
{
namespace
{
constexpr const char* Dots[] = {"", ".", "..", "..."};
} // namespace

void TimeBoostPopup::Start() { ResetDots(); }

void TimeBoostPopup::OnMenuLoaded()
{
    auto* hubs = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
    if (hubs != nullptr && _subscribed == nullptr)
    {
        hubs->OfflineSystem.Progress.Subscribe<&TimeBoostPopup::OfflineSystem_Progress>(this);
        _subscribed = hubs;
    }
}

void TimeBoostPopup::OnDestroy()
{
    // Unsubscribes from the remembered hub rather than resolving it again, so it is the same
    // object that was subscribed to.
    if (_subscribed != nullptr)
    {
        _subscribed->OfflineSystem.Progress.Unsubscribe<&TimeBoostPopup::OfflineSystem_Progress>(this);
        _subscribed = nullptr;
    }
    Menu::OnDestroy();
}

void TimeBoostPopup::ResetDots()
{
    _timer = 0.0f;
    if (_text != nullptr)
    {
        _text->SetText("...");
    }
}

// The field is atomic, so the store holds even if the event is raised on another thread than
// Update.
void TimeBoostPopup::OfflineSystem_Progress(float progress) { _progress.store(progress); }

void TimeBoostPopup::Update()
{
    _timer += GetEngine() != nullptr ? GetEngine()->GetTime().DeltaTime() : 0.0f;
    // Cutting to whole seconds gives the index: 2.7 s gives 2 and shows "..". At 4 the timer
    // restarts before the index can pass the end of Dots.
    const int second = static_cast<int>(_timer);
    if (second >= 4)
    {
        ResetDots();
    }
    else if (_text != nullptr && _text->Text() != Dots[second])
    {
        _text->SetText(Dots[second]);
    }
    const float progress = _progress.load();
    if (_progressBar != nullptr && _progressBar->Value() != progress)
    {
        _progressBar->SetValue(progress);
    }
}

void TimeBoostPopup::OnDisable()
{
    // The next showing starts from an empty bar, not from where the last replay ended.
    _progress.store(0.0f);
    if (_progressBar != nullptr)
    {
        _progressBar->SetValue(0.0f);
    }
}
} // namespace Dravik::UI::Popups
