// What the tutorial asks of the screens: the overlay's text, taps and hands, its show and hide, and the HUD's
// bars. Implemented by the tutorial overlay, registered once the menu service is up; faked by tests.
#pragma once

#include "game/tutorial/press_indicator_type.h"
#include "game/tutorial/tap_to_advance.h"

#include <string>

namespace Dravik::Tutorial
{
class ITutorialScreens
{
public:
    virtual ~ITutorialScreens() = default;
    // Shows a step's text: `stepName` is the key of the text in the tutorial's table.
    virtual void ShowIntroduction(const std::string& text, TapToAdvance tapToAdvance, const std::string& stepName) = 0;
    virtual void DeactiveTransmissionBox() = 0;
    virtual void ClearTransmissionText() = 0;
    virtual void ShowPressIndicator(PressIndicatorType kind) = 0;
    virtual void StopShowingPressIndicator() = 0;
    virtual void EnableTapAnywhere(bool enabled) = 0;
    // ShowMenu and HideMenu of the overlay through the menu service, animated.
    virtual void ShowTutorialMenu() = 0;
    virtual void HideTutorialMenu() = 0;
    // The HUD slides its top, mission and bottom bars in.
    virtual void ShowTopAndBottomBars() = 0;
};
} // namespace Dravik::Tutorial
