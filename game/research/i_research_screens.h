// What research asks of the screens, implemented by the view layer and faked by tests. Nothing here changes the
// model: planet travel resets the state itself and only then lets the screens catch up.
#pragma once

namespace Dravik::Data::Research
{
class Planetary;

class IResearchScreens
{
public:
    virtual ~IResearchScreens() = default;
    // Hides the research popup when it is open and shows the travel confirmation for the node.
    virtual void ShowPlanetaryPopup(Planetary& node) = 0;
    // The production screen rebuilds its slot cards from the (already emptied) production state.
    virtual void RePopulateSlots() = 0;
    virtual void UpdateQuests() = 0;
    virtual void ReInitCrates() = 0;
    // Closes the research and buildings screens when they are open.
    virtual void CloseOpenMenus() = 0;
};

// The analytics events of research, sent by the online services.
class IResearchAnalytics
{
public:
    virtual ~IResearchAnalytics() = default;
    virtual void LogPlayerPlanet(int planet) = 0;
    virtual void LogEarnHC(const char* type, float amount) = 0;
};

// The mission system's part in planet travel: a new set of missions for the new planet.
class IPlanetaryMissions
{
public:
    virtual ~IPlanetaryMissions() = default;
    virtual void InitializeMissionsOnPlanetary() = 0;
};
} // namespace Dravik::Data::Research
