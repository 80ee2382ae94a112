// Shown while the time boost (or the time-away replay) advances the game: three dots that fill once a second and
// a bar that follows the replay's progress. Progress arrives from inside the replay's slices; the popup only
// stores it there and draws it in its own frame.
#pragma once

#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

#include <atomic>

namespace engine
{
class Label;
class Slider;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::UI::Popups
{
class TimeBoostPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    static constexpr const char* PrefabName = "TimeBoostPopup";

    TimeBoostPopup(engine::Label* text, engine::Slider* progressBar) : _text(text), _progressBar(progressBar) {}

    // Listens from its load on, so the first slices of a replay started with the showing are not missed.
    void OnMenuLoaded() override;
    void ResetDots();
    void OfflineSystem_Progress(float progress);

    float Progress() const { return _progress.load(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Label* _text = nullptr;
    engine::Slider* _progressBar = nullptr;
    float _timer = 0.0f;
    std::atomic<float> _progress = 0.0f;
    Events::GameEvents* _subscribed = nullptr;
};
} // namespace Dravik::UI::Popups
