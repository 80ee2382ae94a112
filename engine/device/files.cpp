/*
 * Replaces files in one step and reads them whole. Stage writes and syncs a temporary file beside
 * the target, and Commit renames it into place, so a reader finds either the old content or the
 * new. StagedFile carries both paths between the two steps. After a successful Stage the caller
 * owes a Commit or a Discard; otherwise the temporary file stays until RemoveLeftoverTemporaries
 * finds it.
 */
#include "engine/device/files.h"

#include <algorithm>
#include <cctype>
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

// write may take fewer bytes than asked, so the loop advances by what was taken: if 6 of 10 bytes
// go out, the next round sends 4. EINTR means a signal came before anything was written, so the
// same bytes are tried again.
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
    StagedFile staged;
    if (FileResult written = Stage(target, content, staged); !written)
    {
        return written;
    }
    return Commit(staged);
}

FileResult Files::Stage(const std::filesystem::path& target, std::string_view content, StagedFile& staged)
{
    // A path such as "saves/" has no file name to build the temporary name from.
    if (target.empty() || !target.has_filename())
    {
        return FileResult::Failure("cannot write '" + target.string() + "': not a file path");
    }
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    // status follows symbolic links, so a link to a folder is refused like the folder itself. A
    // target that does not exist yet passes.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    {
        return FileResult::Failure("cannot write '" + target.string() + "': " +
                                   (std::filesystem::is_directory(status) ? "it is a folder" : "it is no regular file"));
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
    {
        folder = ".";
    }
    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp fills in the six X's in place, so temp holds the real name afterwards. It creates
    // the file exclusively, so two writers never share one.
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
    {
        return FileResult::Failure(Describe(target, "write", errno));
    }
    int error = 0;
    bool ok = true;
    // mkstemp makes the file private to its owner (0600), hence the fchmod. Evaluation stops at
    // the first failing step, so errno still belongs to that step; WriteAll reports through
    // `error`, while the other two leave it at 0.
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, content, error) || ::fsync(fd) != 0)
    {
        error = error != 0 ? error : errno;
        ok = false;
    }
    // close can report a late write error. An earlier error is kept, as it came first.
    if (::close(fd) != 0 && ok)
    {
        error = errno;
        ok = false;
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        return FileResult::Failure(Describe(target, "write", error));
    }
    // Filled in only on success, so after a failed Stage there is nothing to commit or discard.
    staged.temporary = temp;
    staged.target = target;
    return FileResult::Success();
}

FileResult Files::Commit(const StagedFile& staged)
{
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0)
    {
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(staged.temporary.c_str());
        return FileResult::Failure(Describe(staged.target, "replace", error));
    }
    // Without this the rename itself may be lost on power failure, leaving the old file in place.
    std::filesystem::path folder = staged.target.parent_path();
    if (folder.empty())
    {
        folder = ".";
    }
    // The new content is already in place, so a folder that cannot be opened for syncing does not
    // turn the result into a failure.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return FileResult::Success();
}

void Files::Discard(const StagedFile& staged)
{
    if (!staged.temporary.empty())
    {
        ::unlink(staged.temporary.c_str());
    }
}

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names)
{
    // mkstemp's six characters are letters and digits.
    const auto isTemporaryOf = [](const std::string& file, const std::string& name)
    {
        // For "settings.json" the head ".settings.json." has 15 characters, so only names of
        // exactly 21 can match.
        const std::string head = "." + name + ".";
        if (file.size() != head.size() + 6 || file.compare(0, head.size(), head) != 0)
        {
            return false;
        }
        return std::all_of(file.begin() + static_cast<std::ptrdiff_t>(head.size()), file.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives 0. Each increment sets ec afresh, so a
    // failed check on one entry does not end the scan.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(ec) || it->is_symlink(ec) ||
            std::none_of(names.begin(), names.end(), [&](const std::string& name) { return isTemporaryOf(file, name); }))
        {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError))
        {
            ++removed;
        }
    }
    return removed;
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
