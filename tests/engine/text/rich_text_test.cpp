/*
 * Checks that markup becomes styled pieces of text in three ways. ParseRichText returns runs that
 * own their text, RichTextReader returns spans that view the markup, and StripRichText returns the
 * text alone. The first two are run over the same table of cases and must agree once neighbouring
 * spans of equal style are joined. Tags that are unknown, broken or unmatched stay in the text.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using engine::RichTextRun;

// Scales 0 to 255 down to 0 to 1, so the hex alpha 80, which is 128, becomes 128/255. The result
// is optional because a run without a colour tag has none.
std::optional<glm::vec4> Rgba(int r, int g, int b, int a = 255)
{
    return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

RichTextRun MakeRun(std::string text, std::optional<glm::vec4> color = std::nullopt, bool bold = false,
                    std::optional<float> size = std::nullopt)
{
    return RichTextRun{std::move(text), color, bold, size};
}

// Used for failure messages only. It shows which styles are set but not their values, so two runs
// that differ in colour alone look the same here.
std::string Describe(const std::vector<RichTextRun>& runs)
{
    std::string out;
    for (const RichTextRun& run : runs)
    {
        out += "[" + run.text + (run.bold ? " bold" : "") + (run.color ? " coloured" : "") +
               (run.size ? " sized" : "") + "]";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsIntoStyledRunsAndKeepsAnythingElseAsText)
{
    struct Case
    {
        const char* name;
        const char* markup;
        std::vector<RichTextRun> expected;
    };
    // A closing tag returns to the style that was active before, as in the nested colours. Colours
    // need six or eight hex digits and sizes must be above zero, otherwise the tag is kept as
    // text. The row with "y" depends on its place right after the unclosed bold one: it fails if
    // the reader carries bold over.
    const Case cases[] = {
        {"plain", "Cash 12", {MakeRun("Cash 12")}},
        {"colour", "a<color=#FF0000>red</color>b", {MakeRun("a"), MakeRun("red", Rgba(255, 0, 0)), MakeRun("b")}},
        {"colour with alpha, lower-case hex", "<color=#00ff0080>g</color>", {MakeRun("g", Rgba(0, 255, 0, 128))}},
        {"nested colours restore the outer one",
         "<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         {MakeRun("r", Rgba(255, 0, 0)), MakeRun("b", Rgba(0, 0, 255)), MakeRun("r", Rgba(255, 0, 0))}},
        {"bold inside colour",
         "<color=#102030>x<b>y</b></color>",
         {MakeRun("x", Rgba(16, 32, 48)), MakeRun("y", Rgba(16, 32, 48), true)}},
        {"size", "<size=30>big</size>small", {MakeRun("big", std::nullopt, false, 30.0f), MakeRun("small")}},
        {"line break tag and newline", "one<br>two\nthree", {MakeRun("one\ntwo\nthree")}},
        {"tags are case-insensitive", "a<BR><B>b</B>", {MakeRun("a\n"), MakeRun("b", std::nullopt, true)}},
        {"tag cut in half at the end", "Rank <col", {MakeRun("Rank <col")}},
        {"bad colour digits", "<color=#zz>x</color>", {MakeRun("<color=#zz>x</color>")}},
        {"colour of wrong length", "<color=#FFF>x", {MakeRun("<color=#FFF>x")}},
        {"unknown tag", "<i>x</i>", {MakeRun("<i>x</i>")}},
        {"closing tag with nothing open", "a</b></color>", {MakeRun("a</b></color>")}},
        {"zero size", "<size=0>x", {MakeRun("<size=0>x")}},
        {"stray angle before a tag", "1 < 2 <b>ok</b>", {MakeRun("1 < 2 "), MakeRun("ok", std::nullopt, true)}},
        {"multi-byte characters stay whole",
         "\xC3\xA9<b>\xE2\x82\xAC</b>\xEF\x80\x80",
         {MakeRun("\xC3\xA9"), MakeRun("\xE2\x82\xAC", std::nullopt, true), MakeRun("\xEF\x80\x80")}},
        {"unclosed bold runs to the end", "<b>x", {MakeRun("x", std::nullopt, true)}},
        {"text after an unclosed tag in another markup", "y", {MakeRun("y")}},
        {"empty", "", {}},
    };
    // One reader for every case, as a label's layout keeps it: what a case leaves open must not reach the next.
    engine::RichTextReader reader;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto runs = engine::ParseRichText(c.markup);
        EXPECT_EQ(runs, c.expected) << "got " << Describe(runs) << " expected " << Describe(c.expected);

        const std::string_view markup = c.markup;
        std::vector<RichTextRun> read;
        for (const engine::RichTextSpan& span : reader.Read(markup))
        {
            EXPECT_FALSE(span.text.empty());
            // Compares addresses to prove that the span points into the markup and was not copied.
            // A line break from a tag is the exception, as the markup holds no newline character
            // to point at.
            const bool inMarkup = span.text.data() >= markup.data() &&
                                  span.text.data() + span.text.size() <= markup.data() + markup.size();
            EXPECT_TRUE(inMarkup || span.text == "\n") << "a span views the markup: " << span.text;
            // The reader may split text that the parser returns as one run: "one<br>two" has a
            // separate span for the break. Joining neighbours of equal style makes the two results
            // comparable.
            if (!read.empty() && read.back().color == span.color && read.back().bold == span.bold &&
                read.back().size == span.size)
            {
                read.back().text += span.text;
            }
            else
            {
                // The text is copied into an owned string, since a span is only a view.
                read.push_back(MakeRun(std::string(span.text), span.color, span.bold, span.size));
            }
        }
        EXPECT_EQ(read, c.expected) << "read " << Describe(read);
    }
}

TEST(RichTextTest, StrippedTextIsWhatTheReaderSees)
{
    struct Case
    {
        const char* markup;
        const char* expected;
    };
    // Only tags that the parser accepts are removed. A break tag leaves a newline, and a bad
    // colour or an unfinished tag stays as written.
    const Case cases[] = {
        {"<color=#FFFFFF>Rank</color> <b>5</b>", "Rank 5"},
        {"Line<br>Next", "Line\nNext"},
        {"<color=#zz>bad", "<color=#zz>bad"},
        {"x <b", "x <b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(engine::StripRichText(c.markup), c.expected);
    }
}
} // namespace
