/*
 * Forwards the screens' analytics calls to the online services controller, which is looked up in
 * the service locator on each call and not kept. Events therefore begin to pass as soon as the
 * controller is registered; earlier ones are dropped, not queued. Awake puts this object in the
 * locator under its two interfaces, and screens cannot find it there before that.
 */
#include "screen_analytics.h"

#include "framework/services/service_locator.h"
#include "game/online/online_services_controller.h"

namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

// Registered only once the online services started.
OnlineServicesController* Online() { return Registry().Resolve<OnlineServicesController>(); }
} // namespace

void ScreenAnalytics::Awake()
{
    // Each cast yields the address of that interface's part of the object, and the two can differ.
    Registry().RegisterInstance<Dravik::UI::IResearchAnalytics>(static_cast<Dravik::UI::IResearchAnalytics*>(this));
    Registry().RegisterInstance<Dravik::UI::IProductionAnalytics>(
        static_cast<Dravik::UI::IProductionAnalytics*>(this));
}

void ScreenAnalytics::LogResearchCompleted(const std::string& name)
{
    if (auto* online = Online())
    {
        online->LogResearchCompleted(name);
    }
}

void ScreenAnalytics::LogSpendHC(const std::string& item, float amount)
{
    if (auto* online = Online())
    {
        online->LogSpendHC(item, amount);
    }
}

void ScreenAnalytics::LogRefineryUpgraded()
{
    if (auto* online = Online())
    {
        online->LogRefineryUpgraded();
    }
}

void ScreenAnalytics::LogConstructorUpgraded()
{
    if (auto* online = Online())
    {
        online->LogConstructorUpgraded();
    }
}

void ScreenAnalytics::LogResourceUnlocked(const std::string& type, const std::string& name)
{
    if (auto* online = Online())
    {
        online->LogResourceUnlocked(type, name);
    }
}
