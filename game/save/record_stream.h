// The record-stream form of the save: a binary stream of the published remoting format holding exactly one
// string (header record, one BinaryObjectString record, message end).
#pragma once

#include <string>
#include <string_view>

namespace Dravik::Data::SaveSystem
{
class RecordStream
{
public:
    // The stream that holds `text` (its bytes as they are, UTF-8 for the save) as its one string.
    static std::string Write(std::string_view text);

    // The one string of a stream. Throws engine::DataError, naming the offset, for a stream that is truncated,
    // holds any other record, or has bytes after its end record.
    static std::string Read(std::string_view bytes);
};
} // namespace Dravik::Data::SaveSystem
