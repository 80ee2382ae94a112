/*
 * Builds curves from keys, points or JSON and evaluates them as cubic Hermite segments. JSON is
 * checked first, with a path such as "curve.keys[2].time" carried down so that an error names the
 * exact field, and then goes through the same constructor or Linear() as keys made in code. Every
 * key enters through AddKey(), which keeps times sorted and distinct; Linear() and Evaluate() rely
 * on that when they divide by the gap between neighbouring keys.
 */
#include "engine/math/animation_curve.h"

#include "engine/core/errors.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine
{
namespace
{
// Never returns, so the callers can go on as if the check had passed.
[[noreturn]] void Fail(const std::string& path, std::string_view what)
{
    throw DataError(path + ": " + std::string(what));
}

float Number(const nlohmann::json& json, const std::string& path)
{
    if (!json.is_number())
    {
        Fail(path, "expected a number, got " + std::string(json.type_name()));
    }
    double value = json.get<double>();
    // Tests the narrowed value, since a number such as 1e39 is finite as a double but infinite as
    // a float.
    if (!std::isfinite(static_cast<float>(value)))
    {
        Fail(path, "number out of range");
    }
    return static_cast<float>(value);
}

Keyframe ParseKey(const nlohmann::json& json, const std::string& path)
{
    Keyframe key;
    if (json.is_array())
    {
        // The array form has no names to show what was left out, so all four numbers are required;
        // the object form may omit the tangents.
        if (json.size() != 4)
        {
            Fail(path,
                 "expected [time, value, inTangent, outTangent], got " + std::to_string(json.size()) + " numbers");
        }
        key.time = Number(json[0], path + "[0]");
        key.value = Number(json[1], path + "[1]");
        key.inTangent = Number(json[2], path + "[2]");
        key.outTangent = Number(json[3], path + "[3]");
        return key;
    }
    if (!json.is_object())
    {
        Fail(path, "expected a key object or array, got " + std::string(json.type_name()));
    }
    for (const auto& [name, value] : json.items())
    {
        if (name == "time")
        {
            key.time = Number(value, path + ".time");
        }
        else if (name == "value")
        {
            key.value = Number(value, path + ".value");
        }
        else if (name == "inTangent")
        {
            key.inTangent = Number(value, path + ".inTangent");
        }
        else if (name == "outTangent")
        {
            key.outTangent = Number(value, path + ".outTangent");
        }
        else
        {
            // A misspelt tangent would otherwise read silently as 0.
            Fail(path + "." + name, "unknown field");
        }
    }
    // Without this check, a key lacking its time or value would silently get 0 from Keyframe's
    // defaults.
    for (const char* required : {"time", "value"})
    {
        if (!json.contains(required))
        {
            Fail(path + "." + required, "missing");
        }
    }
    return key;
}

// The constructor would quietly sort keys that are out of order and merge equal times, so mistakes
// in the data have to be caught before it runs. Times 0, 1, 1 fail at index 2.
void RequireRisingTimes(const std::vector<Keyframe>& keys, const std::string& path)
{
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (!(keys[i].time > keys[i - 1].time))
        {
            Fail(path + "[" + std::to_string(i) + "].time", "must be greater than the time of the key before it");
        }
    }
}

std::vector<Keyframe> ParseKeys(const nlohmann::json& json, const std::string& path)
{
    if (!json.is_array())
    {
        Fail(path, "expected an array of keys, got " + std::string(json.type_name()));
    }
    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        keys.push_back(ParseKey(json[i], path + "[" + std::to_string(i) + "]"));
    }
    RequireRisingTimes(keys, path);
    return keys;
}

std::vector<std::pair<float, float>> ParsePoints(const nlohmann::json& json, const std::string& path)
{
    if (!json.is_array())
    {
        Fail(path, "expected an array of [time, value] points, got " + std::string(json.type_name()));
    }
    std::vector<std::pair<float, float>> points;
    // A copy of the points as keys, made only so that RequireRisingTimes() can check them too.
    std::vector<Keyframe> asKeys;
    for (size_t i = 0; i < json.size(); ++i)
    {
        std::string at = path + "[" + std::to_string(i) + "]";
        if (!json[i].is_array() || json[i].size() != 2)
        {
            Fail(at, "expected [time, value]");
        }
        points.emplace_back(Number(json[i][0], at + "[0]"), Number(json[i][1], at + "[1]"));
        asKeys.push_back({points.back().first, points.back().second, 0.0f, 0.0f});
    }
    RequireRisingTimes(asKeys, path);
    return points;
}
} // namespace

// Adding keys one at a time sorts them and settles duplicates; keys already in order are simply
// appended.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    _keys.reserve(keys.size());
    for (const Keyframe& key : keys)
    {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points)
    {
        keys.push_back({time, value, 0.0f, 0.0f});
    }
    AnimationCurve curve(std::move(keys));
    // Slopes are taken from the curve's own keys, not from the points, because the constructor may
    // have reordered or merged them.
    std::vector<Keyframe>& sorted = curve._keys;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty curve. Points
    // (0,0), (1,2), (3,3) give slopes 2 and 0.5, so the middle key arrives at 2 and leaves at 0.5.
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
    {
        float slope = (sorted[i + 1].value - sorted[i].value) / (sorted[i + 1].time - sorted[i].time);
        sorted[i].outTangent = slope;
        sorted[i + 1].inTangent = slope;
    }
    // The outer tangents have no segment of their own and copy the nearest slope. Evaluate() reads
    // them only if a key is later added beyond that end.
    if (sorted.size() >= 2)
    {
        sorted.front().inTangent = sorted.front().outTangent;
        sorted.back().outTangent = sorted.back().inTangent;
    }
    return curve;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json, std::string_view field)
{
    std::string path(field);
    if (json.is_array())
    {
        return AnimationCurve(ParseKeys(json, path));
    }
    if (!json.is_object())
    {
        Fail(path, "expected an array of keys or an object with \"keys\" or \"linear\", got " +
                       std::string(json.type_name()));
    }
    // Having exactly one member rules out both forms together as well as stray fields, and makes
    // "linear" certain once "keys" is ruled out below.
    if (json.size() != 1 || !(json.contains("keys") || json.contains("linear")))
    {
        Fail(path, "expected exactly one of \"keys\" or \"linear\"");
    }
    if (json.contains("keys"))
    {
        return AnimationCurve(ParseKeys(json["keys"], path + ".keys"));
    }
    return Linear(ParsePoints(json["linear"], path + ".linear"));
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
    {
        return 0.0f;
    }
    if (!(time > _keys.front().time))
    {
        return _keys.front().value; // NaN lands here too
    }
    if (time >= _keys.back().time)
    {
        return _keys.back().value;
    }
    // Finds the first key later than time. The two early returns leave time strictly between the
    // first and last keys, so next is neither begin() nor end() and next - 1 is valid. A time
    // exactly on an inner key makes that key k0, with s at 0.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by span.
    // Halfway, the weights are 0.5, 0.125, 0.5 and -0.125: from (0,0) leaving at slope 4 to (2,10)
    // arriving at 0, time 1 gives 0.125 * 2 * 4 + 0.5 * 10 = 6.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

// Finds the first key not earlier than the new one, then replaces it if the times are equal or
// inserts before it. Adding time 2 to keys at 0, 1 and 3 returns 2 and moves the last key to index
// 3, so indices returned earlier can go stale.
size_t AnimationCurve::AddKey(const Keyframe& key)
{
    auto at =
        std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time)
    {
        *at = key;
    }
    else
    {
        // insert() may reallocate and invalidate the old iterator, so the index below must come
        // from the one it returns.
        at = _keys.insert(at, key);
    }
    return static_cast<size_t>(at - _keys.begin());
}
} // namespace engine
