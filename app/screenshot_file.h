// The picture --screenshot asks for: encoded in memory, written in full to a temporary file beside the path,
// then renamed over it. Only a regular file (or nothing) at the path is replaced: a folder or a special file
// there is refused and left as it is. Every write and the close are checked; a failure is reported, never a
// cut-off picture.
#pragma once

#include "engine/device/file_result.h"

#include <filesystem>

namespace engine
{
struct Image;
} // namespace engine

namespace app
{
class ScreenshotFile
{
public:
    // Missing folders on the way are created.
    static engine::FileResult Write(const engine::Image& image, const std::filesystem::path& path);
};
} // namespace app
