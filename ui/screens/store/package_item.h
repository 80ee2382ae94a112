// One content line of a package view: the product's glyph, its name and amount, and for astronaut cards the
// astronaut's trait icons and strength.
#pragma once

#include "engine/core/component.h"

#include <array>

namespace engine
{
class Label;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Data::Store
{
class SingleProductData;
} // namespace Dravik::Data::Store

namespace Dravik::UI::MenuElements::StoreMenu
{
class PackageItem : public engine::Component
{
public:
    static constexpr const char* MissingTraitsMessage = "Astronauts traits reference not assigned";

    struct Parts
    {
        engine::Label* productImage = nullptr;
        engine::Label* amount = nullptr;
        engine::Label* productName = nullptr;
        engine::Label* astronautStrengthText = nullptr;
        std::array<engine::Node*, 3> astronautTraitIcons{};
        // Where the products' effect templates are found; none: no effects.
        const engine::PrefabRegistry* effects = nullptr;
    };

    explicit PackageItem(Parts parts) : _parts(parts) {}
    const Parts& GetParts() const { return _parts; }

    void InitVisuals(const Data::Store::SingleProductData& productData, int amount);
    void InitStoreMenuEffects(const Data::Store::SingleProductData& productData);
    void ShowTraits(int sequenceNo);

private:
    Parts _parts;
};
} // namespace Dravik::UI::MenuElements::StoreMenu
