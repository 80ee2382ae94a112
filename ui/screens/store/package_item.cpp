/*
 * Fills one tile of a package with a product's glyph, name, amount and effects, and for astronaut
 * products also the trait icons and strength. InitVisuals drives the rest and can run again for
 * another product, since it clears old effects and hides old traits before adding new ones.
 * Widgets are optional and are skipped when absent.
 */
#include "ui/screens/store/package_item.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "ui/screens/store/store_look.h"

#include <vector>

namespace Dravik::UI::MenuElements::StoreMenu
{
void PackageItem::InitVisuals(const Data::Store::SingleProductData& productData, int amount)
{
    if (_parts.productImage != nullptr)
    {
        _parts.productImage->SetText(StoreLook::ProductGlyph(productData.Sprite()));
        _parts.productImage->SetColor(StoreLook::ProductColor(productData.Sprite()));
    }
    if (_parts.productName != nullptr)
    {
        StoreLook::BindName(*_parts.productName, productData.Name());
    }
    if (_parts.amount != nullptr)
    {
        // A single piece shows no number: 1 gives an empty label, while 5 gives the formatted 5.
        if (amount == 1)
        {
            _parts.amount->SetText("");
        }
        else
        {
            _parts.amount->SetText(DisplayFormat::DisplayAmount(static_cast<double>(amount)));
            _parts.amount->GetNode().SetActive(true);
            if (_parts.productImage != nullptr)
            {
                _parts.productImage->GetNode().SetLocalScale({1.0f, 1.0f, 1.0f});
            }
        }
    }
    InitStoreMenuEffects(productData);
    // Traits are hidden for every product, then shown again only for astronauts, so a reused tile
    // keeps none from the one before.
    if (_parts.astronautStrengthText != nullptr)
    {
        _parts.astronautStrengthText->GetNode().SetActive(false);
    }
    for (engine::Node* icon : _parts.astronautTraitIcons)
    {
        if (icon != nullptr)
        {
            icon->SetActive(false);
        }
    }
    if (auto* astronaut = dynamic_cast<const Data::Store::AstronautProductData*>(&productData))
    {
        ShowTraits(astronaut->AstronautSequenceNumber());
    }
}

void PackageItem::InitStoreMenuEffects(const Data::Store::SingleProductData& productData)
{
    if (_parts.productImage == nullptr)
    {
        return;
    }
    engine::Node& image = _parts.productImage->GetNode();
    // The children are collected first because destroying them during the walk would change the
    // list being walked. All children of the image go, so nothing permanent should be placed under
    // it.
    std::vector<engine::Node*> old;
    for (engine::Node& child : image.Children())
    {
        old.push_back(&child);
    }
    for (engine::Node* child : old)
    {
        // Hidden before being destroyed, so old effects are out of sight even if removal happens
        // later.
        child->SetActive(false);
        engine::Destroy(*child);
    }
    if (!productData.StoreMenuEffects().empty() && _parts.effects != nullptr &&
        _parts.effects->Has(productData.StoreMenuEffects()))
    {
        _parts.effects->Build(productData.StoreMenuEffects(), image);
    }
}

void PackageItem::ShowTraits(int sequenceNo)
{
    // Without the strength label the method logs an error and stops, so the trait icons stay
    // hidden too.
    if (_parts.astronautStrengthText == nullptr)
    {
        engine::Log::Error(MissingTraitsMessage);
        return;
    }
    auto* game = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
    // The sequence number is an index into the astronaut list: with three astronauts, 0 to 2 pass
    // and 3 leaves the traits hidden.
    if (game == nullptr || sequenceNo < 0 || static_cast<std::size_t>(sequenceNo) >= game->Astronauts.size())
    {
        return;
    }
    State::AstronautState& astronaut = *game->Astronauts[static_cast<std::size_t>(sequenceNo)];
    if (astronaut.Astronaut == nullptr)
    {
        return;
    }
    float strength = 0.0f;
    for (const auto& trait : astronaut.Astronaut->GetTraitData())
    {
        // The trait's enum value picks the icon, so the icon array has to follow the enum's order.
        const auto index = static_cast<std::size_t>(trait.Trait());
        if (index < _parts.astronautTraitIcons.size() && _parts.astronautTraitIcons[index] != nullptr)
        {
            _parts.astronautTraitIcons[index]->SetActive(true);
        }
        strength = trait.TraitStrength();
    }
    // A strength of 2 with a multiplier of 1.5 is shown as 3, formatted, after the "x".
    _parts.astronautStrengthText->SetText(
        "x" + DisplayFormat::FormatNumberAstronautStrength(strength * astronaut.TraitMultiplier()));
    _parts.astronautStrengthText->GetNode().SetActive(true);
}
} // namespace Dravik::UI::MenuElements::StoreMenu
