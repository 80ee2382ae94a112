// A curve of Hermite keys: designer-tuned shapes for animations and eases, evaluated between keys with the keys'
// tangents and held at the first and last key's value outside them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine
{
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys with equal times the last one given wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight segments through the points (each key's tangents are the slopes of its neighbouring segments).
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);

    // Accepts an array of keys, each {"time", "value", "inTangent", "outTangent"} (tangents default to 0) or
    // [time, value, inTangent, outTangent]; or {"keys": [...]}; or {"linear": [[time, value], ...]}. Times must
    // rise strictly. Throws DataError naming the field, prefixed with `field` (for example "_upAnimation").
    static AnimationCurve FromJson(const nlohmann::json& json, std::string_view field = "curve");

    // 0 for an empty curve; the only key's value for one key.
    float Evaluate(float time) const;

    // Keeps the keys sorted; replaces a key at the same time. Returns the index of the key.
    size_t AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    size_t Length() const { return _keys.size(); }

private:
    std::vector<Keyframe> _keys;
};
} // namespace engine
