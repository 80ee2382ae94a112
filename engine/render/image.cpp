/*
 * Looks up single pixels and encodes the whole image as PNG, to memory or to a file. Both encoders
 * first check that the buffer holds exactly width * height * 4 bytes, because stb gets only a
 * pointer and would read past a shorter one.
 */
#include "engine/render/image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/core/log.h"

#include <stb_image_write.h>

namespace engine
{
glm::u8vec4 Image::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return {0, 0, 0, 0};
    }
    // Rows are packed without padding: at width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::string Image::EncodePng() const
{
    if (Empty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        return {};
    }
    std::string png;
    // Appends, so the PNG may arrive in one piece or several.
    const auto append = [](void* context, void* data, int size)
    { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0)
    {
        return {};
    }
    return png;
}

bool Image::WritePng(const std::filesystem::path& path) const
{
    if (Empty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        Log::Error("screenshot: no pixels to write to " + path.string());
        return false;
    }
    // The error code only keeps create_directories from throwing; a missing folder shows up as a
    // failed write below.
    std::error_code ec;
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}
} // namespace engine
