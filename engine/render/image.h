// RGBA8 pixels in memory, first row at the top: screenshots and test images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine
{
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top. Out of range: transparent black.
    glm::u8vec4 Pixel(int x, int y) const;
    // The pixels as PNG file bytes; empty when there are none or they cannot be encoded.
    std::string EncodePng() const;
    // Writes a PNG (folders created); false with an error logged when it cannot.
    bool WritePng(const std::filesystem::path& path) const;
};
} // namespace engine
