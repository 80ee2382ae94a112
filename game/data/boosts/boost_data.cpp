/*
 * Reads the fields shared by boost kinds; _name is mandatory, and an omitted _time becomes 0,
 * meaning instant.
 */
#include "game/data/boosts/boost_data.h"

namespace Dravik::Data::Boosts
{
void BoostData::ReadBoost(const engine::FieldReader& in)
{
    _image = in.Optional<std::string>("_image", {});
    _name = in.Required<std::string>("_name");
    _description = in.Optional<std::string>("_description", {});
    _cost = in.Optional<float>("_cost", 0.0f);
    _time = in.Optional<float>("_time", 0.0f);
}
} // namespace Dravik::Data::Boosts
