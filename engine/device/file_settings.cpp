#include "engine/device/file_settings.h"

#include "engine/core/log.h"
#include "engine/device/files.h"

namespace engine
{
FileSettings::FileSettings(const std::filesystem::path& dataFolder) : _path(dataFolder / kFileName) { Load(); }

FileSettings::~FileSettings()
{
    if (Dirty())
    {
        FileResult result = Save();
        if (!result)
        {
            Log::Warning("settings not saved: " + result.error);
        }
    }
}

void FileSettings::Load()
{
    FileReadResult file = Files::Read(_path);
    if (file.missing)
    {
        return;
    }
    std::string problem;
    if (!file)
    {
        problem = file.error;
    }
    else
    {
        nlohmann::ordered_json values = nlohmann::ordered_json::parse(file.content, nullptr, false);
        if (values.is_object())
        {
            SetValues(std::move(values));
            return;
        }
        problem = values.is_discarded() ? "not valid JSON" : "not a JSON object";
    }
    std::filesystem::path aside = _path;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(_path, aside, ec);
    std::string kept = ec ? "it could not be moved aside (" + ec.message() + ")" : "kept as '" + aside.string() + "'";
    Log::Warning("settings file '" + _path.string() + "' is unusable (" + problem + "); using defaults, " + kept);
}

FileResult FileSettings::Save()
{
    // Replace invalid UTF-8 rather than throw: a bad string must not cost every other setting.
    std::string text = Values().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    FileResult result = Files::WriteAtomic(_path, text);
    if (result)
    {
        MarkSaved();
    }
    return result;
}
} // namespace engine
