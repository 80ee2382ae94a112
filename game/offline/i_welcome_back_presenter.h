// What the offline system asks of the welcome-back popup once the menus exist: show the time away (and hide the
// time-boost popup when it is up). Registered in the service registry by whoever owns the popup.
#pragma once

class IWelcomeBackPresenter
{
public:
    virtual ~IWelcomeBackPresenter() = default;
    // `minutes` whole minutes replayed; `capped`: the absence was longer than the allowance; `sevenDaysAway`:
    // longer than seven days.
    virtual void ShowWelcomeBack(int minutes, bool capped, bool sevenDaysAway) = 0;
};
