/*
 * Fills the display fields that resource definitions share, from code or from a record, where only
 * the name is mandatory.
 */
#include "game/data/ingredient_data.h"

#include "game/data/data_fields.h"

namespace Dravik::Data
{
void IngredientData::SetDisplay(std::string name, std::string image, engine::Color tint)
{
    _name = std::move(name);
    _image = std::move(image);
    _tint = tint;
}

void IngredientData::ReadIngredient(const engine::FieldReader& in)
{
    _name = in.Required<std::string>("_name");
    _image = in.Optional<std::string>("_image", {});
    _tint = Fields::Color(in, "_tint");
}
} // namespace Dravik::Data
