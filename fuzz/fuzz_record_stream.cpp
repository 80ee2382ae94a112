// The record-stream reader on arbitrary bytes: it either fails with a DataError or gives a string that writes
// back to a stream it reads the same.
#include "engine/core/errors.h"
#include "game/save/record_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Dravik::Data::SaveSystem::RecordStream;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try
    {
        text = RecordStream::Read(bytes);
    }
    catch (const engine::DataError&)
    {
        return 0;
    }
    if (RecordStream::Read(RecordStream::Write(text)) != text)
    {
        std::abort();
    }
    return 0;
}
