/*
 * Reads JSON values through the field reader without a database and compares complete error
 * messages, not just fragments. Valid reads come first, then a table of failing ones, whose
 * messages must give the file name, the full path of the field and the offending value.
 */
#include "engine/assets/field_reader.h"

#include <gtest/gtest.h>

namespace
{
using Json = engine::FieldReader::Json;

// Runs a read and returns its data error as text. Any other exception passes through and fails the
// test, and a read that succeeds gives "(no error)", which matches no expected message.
std::string ErrorOf(const std::function<void()>& read)
{
    try
    {
        read();
    }
    catch (const engine::DataError& error)
    {
        return error.what();
    }
    return "(no error)";
}

// Plain data files (menu settings and the like) use the same reader without the database.
TEST(FieldReaderTest, ReadsPlainDataWithDefaultsAndNestedPaths)
{
    Json data = Json::parse(R"({
        "duration": 2, "label": "Go", "flags": [1, 2, 3], "absent": null,
        "panel": {"alpha": 0.5, "colors": [{"hex": "#FFFFFF"}, {"hex": 3}]}
    })");
    engine::FieldReader in(data, "menu.json");
    EXPECT_EQ(in.Required<float>("duration"), 2.0f) << "a whole number is a fine float";
    EXPECT_EQ(in.Optional<std::string>("title", "Untitled"), "Untitled");
    EXPECT_EQ(in.Optional<int>("absent", 4), 4) << "null reads as absent";
    EXPECT_EQ(in.Required<std::vector<int>>("flags"), (std::vector<int>{1, 2, 3}));
    // The nested reader remembers where it came from, so its errors say 'panel.alpha' and not just
    // 'alpha'.
    engine::FieldReader panel = in.Object("panel");
    EXPECT_EQ(panel.Required<double>("alpha"), 0.5);

    struct Case
    {
        const char* what;
        std::function<void()> read;
        std::string expected;
    };
    struct Color
    {
        std::string hex;
    };
    // Declared outside the cases because the list case fills it by reference and it is checked
    // after the loop.
    std::vector<Color> colors;
    // The defaults cover absent fields only: "label" is present as a text, so reading it as an
    // optional integer is an error and does not give 0.
    const Case cases[] = {
        {"present with the wrong type", [&] { in.Optional<int>("label", 0); },
         "menu.json: field 'label' must be a whole number, got \"Go\""},
        {"nested path", [&] { panel.Required<bool>("alpha"); },
         "menu.json: field 'panel.alpha' must be true or false, got 0.5"},
        {"item in a list of objects",
         [&]
         {
             panel.List("colors", colors,
                        [](Color& c, const engine::FieldReader& item) { c.hex = item.Required<std::string>("hex"); });
         },
         "menu.json: field 'panel.colors[1].hex' must be a text, got 3"},
        {"object expected", [&] { in.Object("label"); }, "menu.json: field 'label' must be an object, got \"Go\""},
        {"narrow integer",
         [&]
         {
             // These two reads must succeed, as 2 and the list 1, 2, 3 fit into eight bits. Only
             // 300, above the limit of 255, may cause the expected error.
             in.Required<std::uint8_t>("duration");
             in.Required<std::vector<std::uint8_t>>("flags");
             Json big = Json::parse(R"({"n": 300})");
             engine::FieldReader(big, "n.json").Required<std::uint8_t>("n");
         },
         "n.json: field 'n' is out of range (300)"},
        {"negative into unsigned",
         [&]
         {
             // A negative number must be refused and not wrap round to a large unsigned one.
             Json neg = Json::parse(R"({"n": -1})");
             engine::FieldReader(neg, "n.json").Required<unsigned>("n");
         },
         "n.json: field 'n' is out of range (-1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.read), c.expected);
    }
    // The second item was already in the list when reading its hex failed, so the size is 2 and
    // the first item keeps its value.
    EXPECT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].hex, "#FFFFFF");
}

TEST(FieldReaderTest, ReferencesNeedTheDatabase)
{
    struct Target : engine::Asset
    {
    };
    Json data = Json::parse(R"({"next": "Other"})");
    engine::FieldReader in(data, "plain.json");
    engine::AssetRef<Target> next;
    const Json list = Json::array();
    // The field is present and holds a text, so the refusal is due to the missing database and not
    // to the data.
    EXPECT_THROW(in.Ref("next", next), engine::InvalidOperationError);
    // Creating the reader is enough to fail here, before any field is read.
    EXPECT_EQ(ErrorOf([&] { engine::FieldReader(list, "list.json"); }),
              "list.json: the record must be an object, got array");
}
} // namespace
