/*
 * Wraps one text in a small binary record stream and unwraps it again. The layout is a 17-byte
 * header (a tag byte and four 32-bit integers), a string record of tag, object id, length prefix
 * and text bytes, and one end byte. Writing appends these in order; reading walks them in the same
 * order with a bounds-checked cursor, throws at the first mismatch and returns the text only once
 * every byte is accounted for.
 */
#include "game/save/record_stream.h"

#include "engine/core/errors.h"

#include <cstdint>
#include <limits>

namespace Dravik::Data::SaveSystem
{
namespace
{
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
// Read consumes this field without comparing it, so a stream with another header id is still
// accepted.
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

void PutInt32(std::string& out, std::int32_t value)
{
    // Shifting the unsigned form puts the low byte first on every host: 1 becomes 01 00 00 00 and
    // -1 becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
    }
}

// Reads forward over bytes it does not own, so they must outlive the cursor and any view Take
// returns. The offset never passes the end, which keeps the "size minus offset" subtractions from
// wrapping.
class Cursor
{
public:
    explicit Cursor(std::string_view bytes) : _bytes(bytes) {}

    std::size_t Offset() const { return _offset; }
    bool AtEnd() const { return _offset == _bytes.size(); }

    // The offset named is where the cursor stands now. A truncated integer reports its start, but
    // a wrong tag has already been consumed, so a bad first byte is reported at offset 1.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw engine::DataError("record stream: " + what + " at offset " + std::to_string(_offset));
    }

    std::uint8_t Byte(const char* what)
    {
        if (_offset >= _bytes.size())
        {
            Fail(std::string("truncated ") + what);
        }
        return static_cast<std::uint8_t>(_bytes[_offset++]);
    }

    std::int32_t Int32(const char* what)
    {
        if (_bytes.size() - _offset < 4)
        {
            Fail(std::string("truncated ") + what);
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
        {
            // The inner cast matters where char is signed: a byte such as 0x80 would otherwise
            // widen with ones above it and spoil the higher bytes.
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_bytes[_offset++])) << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    // The 7-bit length prefix: low groups first, high bit set while more follow, at most five bytes, and the
    // value must fit a non-negative 32-bit integer.
    std::size_t Length()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 5; ++i)
        {
            const std::uint8_t b = Byte("string length");
            // The bytes AC 02 give 44 + (2 << 7) = 300. Five groups need 35 bits, so the 64-bit
            // value lets the range test see the true length.
            value |= static_cast<std::uint64_t>(b & 0x7Fu) << (7 * i);
            if ((b & 0x80u) == 0)
            {
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                {
                    Fail("string length out of range");
                }
                return static_cast<std::size_t>(value);
            }
        }
        Fail("string length longer than five bytes");
    }

    std::string_view Take(std::size_t count)
    {
        // Checked before anything is copied, so a huge length in a short stream fails here instead
        // of causing a large allocation.
        if (_bytes.size() - _offset < count)
        {
            Fail("truncated string of " + std::to_string(count) + " bytes");
        }
        std::string_view taken = _bytes.substr(_offset, count);
        _offset += count;
        return taken;
    }

private:
    std::string_view _bytes;
    std::size_t _offset = 0;
};
} // namespace

std::string RecordStream::Write(std::string_view text)
{
    std::string out;
    // The extra room covers the framing: 17 header bytes, 5 for the record tag and id, up to 5 for
    // the length and 1 end byte, 28 in all.
    out.reserve(text.size() + 32);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    PutInt32(out, kRootId);
    auto length = static_cast<std::uint64_t>(text.size());
    // Runs at least once, so an empty text still gets its length byte 0. For 300 the first pass
    // writes AC (44 with the high bit set) and the second writes 02.
    do
    {
        std::uint8_t group = length & 0x7Fu;
        length >>= 7;
        if (length != 0)
        {
            group |= 0x80u;
        }
        out.push_back(static_cast<char>(group));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::string RecordStream::Read(std::string_view bytes)
{
    Cursor in(bytes);
    if (in.Byte("header record") != kSerializedStreamHeader)
    {
        in.Fail("not a serialization header");
    }
    const std::int32_t rootId = in.Int32("header root id");
    in.Int32("header id");
    const std::int32_t major = in.Int32("header major version");
    const std::int32_t minor = in.Int32("header minor version");
    if (major != kMajorVersion || minor != kMinorVersion)
    {
        in.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (in.Byte("string record") != kBinaryObjectString)
    {
        in.Fail("expected the one string record");
    }
    const std::int32_t objectId = in.Int32("string object id");
    // Any positive id is accepted as long as header and record agree; zero and negative ids are
    // refused even when they match.
    if (objectId <= 0 || objectId != rootId)
    {
        in.Fail("string object id " + std::to_string(objectId) + " is not the root " + std::to_string(rootId));
    }
    // Length runs before Take is entered, so the cursor already stands on the first text byte. The
    // copy frees the result from the lifetime of the input.
    std::string text(in.Take(in.Length()));
    if (in.Byte("message end") != kMessageEnd)
    {
        in.Fail("expected the message end record");
    }
    if (!in.AtEnd())
    {
        in.Fail("bytes after the message end");
    }
    return text;
}
} // namespace Dravik::Data::SaveSystem
