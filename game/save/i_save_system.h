// Where the game state is kept between runs. A save type T provides `std::string ToSaveText()` (which runs its
// before-save hooks) and `static std::unique_ptr<T> FromSaveText(const std::string&)` (throws when unreadable).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Dravik::Data::SaveSystem
{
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

    // The saved object, or null when there is no save, or when no file could be read (those are set aside).
    template <class T> std::unique_ptr<T> Load()
    {
        std::unique_ptr<T> loaded;
        LoadText([&loaded](const std::string& text) { loaded = T::FromSaveText(text); });
        return loaded;
    }

    virtual bool SaveText(const Producer& produce) = 0;
    // Hands the text of the first readable save file to `parse`; a parse that throws counts as an unreadable file.
    // True when one was read.
    virtual bool LoadText(const Parser& parse) = 0;
};
} // namespace Dravik::Data::SaveSystem
