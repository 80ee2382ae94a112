// The store screen: for now its frame only, and no special offer running, so the HUD's store shortcuts, its offer
// buttons and the hosted refresh can be wired. Registered as the prefab "StoreMenu".
#pragma once

#include "ui/screens/store/i_store_offers.h"
#include "ui/shell/menu_with_custom_animation.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Corvane::UI::Menus
{
class StoreMenu : public Dravik::UI::Menus::MenuWithCustomAnimation, public IStoreOffers
{
public:
    static constexpr const char* PrefabName = "StoreMenu";
    static constexpr double RefreshSeconds = 1.0;
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    bool IsFreeRelicsOfferActivated() const override { return false; }
    bool IsAstroPackOfferActivated() const override { return false; }
    std::string GetRemainingAstroPackOfferTime() const override { return {}; }
    bool IsPackageOfferActivated() const override { return false; }
    std::string GetRemainingPackageOfferTime() const override { return {}; }
    bool IsRelicsOfferActivated() const override { return false; }
    std::string GetRemainingRelicsOfferTime() const override { return {}; }
    void ScrollToRelicsSection() override { ++_relicsSectionRequests; }
    engine::FrameRoutine RefreshSpecialOffers() override;

    int RelicsSectionRequests() const { return _relicsSectionRequests; }
    int Refreshes() const { return _refreshes; }

private:
    int _relicsSectionRequests = 0;
    int _refreshes = 0;
};
} // namespace Corvane::UI::Menus
