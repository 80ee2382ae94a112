// A value that sleeping routines depend on. It reads like the plain value; every write that changes it first
// wakes the sleepers of the registered scheduler (IScheduler::WakeAll), so they account for the steps they slept
// through with the old value. There is no way to write it without that: no reference to the value is handed out.
#pragma once

#include <cmath>
#include <type_traits>

namespace Corvane::Scheduling
{
// Wakes the sleepers of the IScheduler in the service registry, if one is registered.
void WakeSleepers();

template <class T> class Watched
{
public:
    Watched(T value = T{}) : _value(value) {}
    Watched(const Watched& other) = default;
    Watched& operator=(const Watched& other) { return *this = other._value; }
    Watched& operator=(T value)
    {
        if (Changes(value))
        {
            WakeSleepers();
        }
        _value = value;
        return *this;
    }

    operator T() const { return _value; }
    T Get() const { return _value; }

    Watched& operator+=(T delta) { return *this = static_cast<T>(_value + delta); }
    Watched& operator-=(T delta) { return *this = static_cast<T>(_value - delta); }
    Watched& operator*=(T factor) { return *this = static_cast<T>(_value * factor); }
    Watched& operator/=(T divisor) { return *this = static_cast<T>(_value / divisor); }
    Watched& operator++() { return *this += T{1}; }
    Watched& operator--() { return *this -= T{1}; }

private:
    bool Changes(T value) const
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            // A NaN never compares equal; writing one again is no change.
            return !(value == _value) && !(std::isnan(value) && std::isnan(_value));
        }
        else
        {
            return value != _value;
        }
    }

    T _value;
};
} // namespace Corvane::Scheduling
