// Seedable uniform random numbers for everything except the session's own generator.
#pragma once

#include <cstdint>
#include <random>

namespace engine
{
class Random
{
public:
    // Seeded from the system's random device.
    Random();
    explicit Random(std::uint32_t seed) : _engine(seed) {}
    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // In [min, max): never max. min >= max returns min.
    int Range(int min, int max);
    // In [min, max]: either bound can come out. Reversed bounds work the same way.
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();
    // +1 or -1, evenly.
    int Sign();

private:
    std::mt19937 _engine;
};
} // namespace engine
