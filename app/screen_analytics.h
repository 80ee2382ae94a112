// Passes the screens' analytics events on to the online services; nothing is sent while they are not started.
#pragma once

#include "engine/core/component.h"
#include "ui/screens/production/i_production_analytics.h"
#include "ui/screens/research/i_research_analytics.h"

#include <string>

class ScreenAnalytics : public engine::Component,
                        public Dravik::UI::IResearchAnalytics,
                        public Dravik::UI::IProductionAnalytics
{
public:
    void Awake() override;

    void LogResearchCompleted(const std::string& name) override;
    void LogSpendHC(const std::string& item, float amount) override;
    void LogRefineryUpgraded() override;
    void LogConstructorUpgraded() override;
    void LogResourceUnlocked(const std::string& type, const std::string& name) override;
};
