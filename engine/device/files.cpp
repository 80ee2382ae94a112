#include "engine/device/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
std::string Describe(const std::filesystem::path& path, const char* action, int error)
{
    return "cannot " + std::string(action) + " '" + path.string() + "': " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view content, int& error)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0)
    {
        ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            error = errno;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

FileResult Files::WriteAtomic(const std::filesystem::path& target, std::string_view content)
{
    if (target.empty() || !target.has_filename())
    {
        return FileResult::Failure("cannot write '" + target.string() + "': not a file path");
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
    {
        folder = ".";
    }
    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
    {
        return FileResult::Failure(Describe(target, "write", errno));
    }
    int error = 0;
    const char* action = "write";
    bool ok = true;
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, content, error) || ::fsync(fd) != 0)
    {
        error = error != 0 ? error : errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok)
    {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
    {
        error = errno;
        action = "replace";
        ok = false;
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        return FileResult::Failure(Describe(target, action, error));
    }
    // Without this the rename itself may be lost on power failure, leaving the old file in place.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return FileResult::Success();
}

FileReadResult Files::Read(const std::filesystem::path& path)
{
    FileReadResult result;
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
    {
        result.ok = false;
        result.missing = true;
        result.error = "cannot read '" + path.string() + "': no such file";
        return result;
    }
    if (std::filesystem::is_directory(status))
    {
        result.ok = false;
        result.error = "cannot read '" + path.string() + "': it is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        result.ok = false;
        result.error = Describe(path, "read", errno);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        result.ok = false;
        result.error = "cannot read '" + path.string() + "': read error";
        return result;
    }
    result.content = std::move(text).str();
    return result;
}
} // namespace engine
