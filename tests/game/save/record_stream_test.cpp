/*
 * Pins the byte layout of a record stream that carries one string, and checks that reading refuses
 * what departs from it. Expected streams are put together by hand from a fixed prefix, a length of
 * variable size, the text and an end byte, then compared with the output of Write and fed to Read.
 * The remaining tests cut or alter streams and expect a DataError.
 */
#include "engine/core/errors.h"
#include "game/save/record_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Dravik::Data::SaveSystem::RecordStream;

// Takes unsigned values so that bytes above 0x7F can be listed without a narrowing error, and
// appends them one by one so that zero bytes stay in the string.
std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string out;
    for (unsigned v : values)
    {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Header (type 0, root 1, header -1, version 1.0) and the string record's type and object id 1.
const std::string kPrefix = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});
const std::string kEnd = Bytes({0x0B});

TEST(RecordStreamTest, WritesGoldenBytesForLengthsAroundThePrefixBoundaries)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string lengthPrefix;
    };
    // The length is stored seven bits to a byte, lowest group first, with the top bit set when
    // another byte follows. So 127 fits in 0x7F, 128 becomes 0x80 0x01, and 16384 is the first
    // length that needs three bytes.
    const Case cases[] = {
        {"empty", "", Bytes({0x00})},
        {"short", "{\"a\":1}", Bytes({0x07})},
        {"127", std::string(127, 'x'), Bytes({0x7F})},
        {"128", std::string(128, 'x'), Bytes({0x80, 0x01})},
        {"16383", std::string(16383, 'x'), Bytes({0xFF, 0x7F})},
        {"16384", std::string(16384, 'x'), Bytes({0x80, 0x80, 0x01})},
        // Two, three and four byte characters: the prefix counts bytes, not characters.
        {"multi-byte", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", Bytes({0x09})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string expected = kPrefix + c.lengthPrefix + c.text + kEnd;
        const std::string written = RecordStream::Write(c.text);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(RecordStream::Read(expected), c.text);
    }
}

TEST(RecordStreamTest, EveryTruncationFails)
{
    // The 200-byte text has a two-byte length, so one of the cuts falls inside the length itself.
    // The loop stops short of the full size, which would read correctly.
    for (const std::string& text : {std::string("{\"Version\":5}"), std::string(200, 'y')})
    {
        const std::string full = RecordStream::Write(text);
        for (std::size_t size = 0; size < full.size(); ++size)
        {
            SCOPED_TRACE("kept " + std::to_string(size) + " of " + std::to_string(full.size()) + " bytes");
            EXPECT_THROW(RecordStream::Read(std::string_view(full).substr(0, size)), engine::DataError);
        }
    }
}

TEST(RecordStreamTest, RejectsForeignAndDamagedStreams)
{
    const std::string good = RecordStream::Write("abc");
    // Copies the good stream on each call, so a row differs from it in one byte only.
    auto with = [&good](std::size_t offset, unsigned byte)
    {
        std::string damaged = good;
        damaged[offset] = static_cast<char>(byte);
        return damaged;
    };
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The stream for abc has 27 bytes: 22 of prefix, the length at offset 22, the text at 23 to 25
    // and the end byte at 26. A length of 4 would take the end byte as text and leave no end
    // record. The five-byte length further down decodes to 4294967295, more than a signed 32-bit
    // length can hold.
    const Case cases[] = {
        {"not a header", with(0, 0x06)},
        {"major version 2", with(9, 0x02)},
        {"minor version 1", with(13, 0x01)},
        {"a class record instead of the string", with(17, 0x05)},
        {"string id is not the root", with(18, 0x02)},
        {"length longer than the data", with(22, 0x04)},
        {"no end record", with(26, 0x0C)},
        {"bytes after the end", good + "x"},
        {"six-byte length prefix", kPrefix + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + kEnd},
        {"length beyond 31 bits", kPrefix + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + kEnd},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(RecordStream::Read(c.bytes), engine::DataError);
    }
}
} // namespace
