/*
 * Loads a planet from a record in which only the name is mandatory; missing relics count as 0 and
 * a missing multiplier as 2.
 */
#include "game/data/planet_data.h"

namespace Dravik::Data
{
void PlanetData::Read(const engine::FieldReader& in)
{
    _name = in.Required<std::string>("_name");
    _image = in.Optional<std::string>("_image", {});
    _asset = in.Optional<std::string>("_asset", {});
    _relics = in.Optional<int>("_relics", 0);
    _resourcesMultiplier = in.Optional<int>("_resourcesMultiplier", 2);
}
} // namespace Dravik::Data
