// Base of every resource definition (ores, alloys, items): what the inventory and the screens show of it.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"
#include "engine/math/color.h"

#include <string>

namespace Dravik::State
{
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::Data
{
class IngredientData : public engine::Asset
{
public:
    // The display name. It hides engine::Asset::Name(), the asset's own name, which AssetName() returns.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    const std::string& Image() const { return _image; }
    const engine::Color& Tint() const { return _tint; }

    // The player's stock entry for this definition; with create, made (kept in the configuration's order, with
    // ResourcesEvents.Created raised) when there is none. Nothing when no GameState is registered.
    virtual State::IResourceItem* GetResourceItem(bool create) = 0;

    // For definitions built in code.
    void SetDisplay(std::string name, std::string image = {}, engine::Color tint = engine::Color::White);

protected:
    IngredientData() = default;
    void ReadIngredient(const engine::FieldReader& in);

    std::string _name;
    std::string _image; // sprite id
    engine::Color _tint = engine::Color::White;
};
} // namespace Dravik::Data
