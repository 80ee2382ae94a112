// Where the game state is kept between runs. A save type T provides `std::string ToSaveText()` (which runs its
// before-save hooks) and `static std::unique_ptr<T> FromSaveText(const std::string&)` (throws when unreadable).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Dravik::Data::SaveSystem
{
// A save that reads, but in a format older than the game's: the save systems try the other files, and keep it
// aside when none can be used.
class OlderSaveFormat : public std::runtime_error
{
public:
    explicit OlderSaveFormat(std::int64_t version)
        : std::runtime_error("older format (version " + std::to_string(version) + ")")
    {
    }
};

class ISaveSystem
{
public:
    using Producer = std::function<std::string()>;
    using Parser = std::function<void(const std::string& text)>;

    virtual ~ISaveSystem() = default;

    // Writes the object. A failure to produce its text is logged and rethrown before any file is touched; a
    // failure to write is logged and answered with false.
    template <class T> bool Save(T& object)
    {
        return SaveText([&object] { return object.ToSaveText(); });
    }

    // The saved object, or null when there is no save, or when no file could be read or was of the current
    // format (those are set aside). A type with a `Version` field and a `DataVersion` constant counts a lower
    // version as an older format.
    template <class T> std::unique_ptr<T> Load()
    {
        std::unique_ptr<T> loaded;
        LoadText(
            [&loaded](const std::string& text)
            {
                std::unique_ptr<T> read = T::FromSaveText(text);
                if constexpr (requires { read->Version < T::DataVersion; })
                {
                    if (read->Version < T::DataVersion)
                    {
                        throw OlderSaveFormat(read->Version);
                    }
                }
                loaded = std::move(read);
            });
        return loaded;
    }

    virtual bool SaveText(const Producer& produce) = 0;
    // Hands the text of the first readable save file to `parse`; a parse that throws counts as an unreadable file,
    // one that throws OlderSaveFormat as an old one. True when one was read.
    virtual bool LoadText(const Parser& parse) = 0;
};
} // namespace Dravik::Data::SaveSystem
