// The standard Penner easing functions, selectable by enum or by name from data files.
#pragma once

#include <optional>
#include <string_view>

namespace engine
{
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1] (t outside is clamped). 0 maps to 0 and 1 to 1; Back and Elastic overshoot
// in between.
float Evaluate(Ease ease, float t);

// The enumerator's own name ("OutBack"); parsing is exact and case-sensitive, an unknown name gives nullopt.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);
} // namespace engine
