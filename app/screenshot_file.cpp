/*
 * Encodes the picture before touching the disk, so an image that encodes to nothing creates no
 * folder.
 */
#include "screenshot_file.h"

#include "engine/device/files.h"
#include "engine/render/image.h"

#include <system_error>

namespace app
{
engine::FileResult ScreenshotFile::Write(const engine::Image& image, const std::filesystem::path& path)
{
    const std::string png = image.EncodePng();
    if (png.empty())
    {
        return engine::FileResult::Failure("no picture to write to '" + path.string() + "'");
    }
    // A bare file name such as shot.png has no parent, so nothing is created.
    if (path.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    return engine::Files::WriteAtomic(path, png);
}
} // namespace app
