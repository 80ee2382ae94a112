// The player's stock of one alloy ("AID") or item ("IID").
#pragma once

#include "game/state/i_resource_item.h"
#include "game/state/json_fields.h"

#include <string>

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
// Amount and auto flag are stored here, while image, tint, name and value come from the recipe
// pointed to, which the entry does not own.
class ResourceRecipeState : public IResourceItem
{
public:
    ResourceRecipeState() = default;
    ResourceRecipeState(Data::RecipeData* recipe, std::string type);

    std::string Image() const override;
    engine::Color Tint() const override;
    std::string Name() const override;
    double Amount() const override { return _amount; }
    void SetAmount(double amount) override { _amount = amount; }
    double Value() const override;
    bool Auto() const override { return _auto; }
    void SetAuto(bool automatic) override { _auto = automatic; }

    void OnAfterDeserialize();
    void Write(Json& out) const;
    void Read(const Json& in);

    // Must stay declared before _recipe, because the constructor builds that reference from it.
    std::string _type;
    bool _auto = false;
    double _amount = 0.0;
    // Set by the constructor and by Read. Assigning Recipe directly leaves it unchanged, so a save
    // would still name the earlier recipe.
    std::string _recipe;
    Data::RecipeData* Recipe = nullptr; // not saved
};
} // namespace Dravik::State
