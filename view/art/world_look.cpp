#include "view/art/world_look.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/math/color.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Dravik::View
{
namespace
{
using Json = nlohmann::json;

glm::vec4 ReadColor(const Json& value, glm::vec4 fallback)
{
    if (value.is_string())
    {
        // Text that does not parse as a colour gives an empty result and falls through to the
        // fallback, as does a value that is not text.
        if (auto color = engine::Color::FromHex(value.get<std::string>()))
        {
            return color->ToVec4();
        }
    }
    return fallback;
}

glm::vec3 ReadVec3(const Json& value, glm::vec3 fallback)
{
    // Takes exactly three elements; a list of another length, or no list, keeps the fallback.
    if (value.is_array() && value.size() == 3)
    {
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
    return fallback;
}

template <class T> void Read(const Json& object, const char* key, T& into)
{
    // Leaves `into` untouched unless the key holds a number, so whatever it held before the call
    // is the default. A fraction read into a whole-number field loses its decimals: 2.7 becomes 2.
    if (object.is_object() && object.contains(key) && object[key].is_number())
    {
        into = object[key].get<T>();
    }
}
} // namespace

std::filesystem::path WorldLook::DefaultPath() { return engine::AssetDatabase::DefaultRoot() / "view" / "world.json"; }

WorldLook WorldLook::Load(const std::filesystem::path& path)
{
    WorldLook look;
    std::ifstream file(path);
    if (!file)
    {
        engine::Log::Warning("world look: cannot read " + path.string() + ", using built-in values");
        return look;
    }
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next check catches.
    Json json = Json::parse(file, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        engine::Log::Warning("world look: " + path.string() + " is not a JSON object, using built-in values");
        return look;
    }
    if (json.contains("colors") && json["colors"].is_object())
    {
        for (const auto& [name, value] : json["colors"].items())
        {
            // An unreadable colour is stored as magenta, the same answer Color gives for an
            // unknown name, so both mistakes show in the world.
            look.colors[name] = ReadColor(value, glm::vec4(1, 0, 1, 1));
        }
    }
    if (json.contains("planets") && json["planets"].is_object())
    {
        for (const auto& [name, value] : json["planets"].items())
        {
            // Starts from the defaults for each planet, so nothing carries over from the one
            // before.
            PlanetLook planet;
            Read(value, "seed", planet.terrain.seed);
            // A missing key yields a null value, which is not text, so ReadColor returns the
            // default passed beside it.
            planet.terrain.low = ReadColor(value.value("low", Json()), planet.terrain.low);
            planet.terrain.mid = ReadColor(value.value("mid", Json()), planet.terrain.mid);
            planet.terrain.high = ReadColor(value.value("high", Json()), planet.terrain.high);
            planet.leaves = ReadColor(value.value("leaves", Json()), planet.leaves);
            planet.rock = ReadColor(value.value("rock", Json()), planet.rock);
            Read(value, "trees", planet.trees);
            look.planets[name] = planet;
        }
    }
    // The value returned is a temporary copy, and binding it to a const reference keeps it alive
    // to the end of the function. Without a fog block it is an empty object and the reads below
    // change nothing.
    const Json& fog = json.value("fog", Json::object());
    Read(fog, "columns", look.fog.columns);
    Read(fog, "rows", look.fog.rows);
    Read(fog, "scale", look.fog.scale);
    Read(fog, "radius", look.fog.radius);
    Read(fog, "radiusPerTier", look.fog.radiusPerTier);
    Read(fog, "height", look.fog.height);
    Read(fog, "tiers", look.fog.tiers);
    const Json& camera = json.value("camera", Json::object());
    look.camera.position = ReadVec3(camera.value("position", Json()), look.camera.position);
    look.camera.lookAt = ReadVec3(camera.value("lookAt", Json()), look.camera.lookAt);
    Read(camera, "fieldOfView", look.camera.fieldOfView);
    Read(camera, "inertia", look.camera.inertia);
    Read(camera, "dragThreshold", look.camera.dragThreshold);
    Read(camera, "zoomMin", look.camera.zoomMin);
    Read(camera, "zoomMax", look.camera.zoomMax);
    Read(camera, "zoomSpeed", look.camera.zoomSpeed);
    Read(camera, "minX", look.camera.minX);
    Read(camera, "maxX", look.camera.maxX);
    Read(camera, "minZ", look.camera.minZ);
    Read(camera, "maxZ", look.camera.maxZ);
    return look;
}

glm::vec4 WorldLook::Color(std::string_view name) const
{
    auto it = colors.find(name);
    return it == colors.end() ? glm::vec4(1, 0, 1, 1) : it->second;
}

const PlanetLook& WorldLook::Planet(std::string_view prefab) const
{
    // Static because a reference to it is returned, which would dangle with an ordinary local. A
    // reference to a found planet lasts only as long as its entry in this look.
    static const PlanetLook fallback;
    auto it = planets.find(prefab);
    return it == planets.end() ? fallback : it->second;
}
} // namespace Dravik::View
