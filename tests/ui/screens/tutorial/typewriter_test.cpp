// The typewriter of the tutorial overlay: characters are code points, tags are never cut and the rest of the text
// is laid out invisibly; the overlay types at its speed whatever the frame rate, at most one character a frame.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/testing/ui_driver.h"
#include "game/tutorial/tap_to_advance.h"
#include "ui/screens/tutorial/tutorial_menu.h"
#include "ui/screens/tutorial/tutorial_menu_prefab.h"
#include "ui/screens/tutorial/typewriter_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Dravik::UI::Menus::TutorialMenu;
using Dravik::UI::Menus::TypewriterText;

// What a reader sees of a shown text: the runs not drawn in transparent ink.
std::string Visible(const std::string& shown)
{
    std::string out;
    for (const engine::RichTextRun& run : engine::ParseRichText(shown))
    {
        if (!run.color || run.color->a > 0.0f)
        {
            out += run.text;
        }
    }
    return out;
}

// The first n characters a reader sees; a line break is no character and comes with the text before it.
std::string PlainPrefix(const std::string& markup, std::size_t n)
{
    const std::string plain = engine::StripRichText(markup);
    std::size_t at = 0;
    for (std::size_t count = 0; at < plain.size();)
    {
        if (plain[at] == '\n')
        {
            ++at;
            continue;
        }
        if (count == n)
        {
            break;
        }
        const unsigned char lead = static_cast<unsigned char>(plain[at]);
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ++count;
    }
    return plain.substr(0, at);
}

TEST(TypewriterTextTest, EveryStepShowsAPrefixAndKeepsTheWholeLayout)
{
    const char* texts[] = {
        "Plain words only.",
        "Pick <color=#F5A25D>Rustite</color> and press <b>Sell</b>.",
        "Two lines<br>and a <size=40>big</size> word, ünïcödé € too.",
        "<color=#FF0000>Red <b>bold</b></color> then a lone < sign and <notatag>.",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const TypewriterText typed(text);
        const std::string plain = engine::StripRichText(text);
        for (std::size_t n = 0; n <= typed.Length(); ++n)
        {
            SCOPED_TRACE(n);
            const std::string shown = typed.Shown(n);
            EXPECT_EQ(Visible(shown), PlainPrefix(text, n)) << shown;
            EXPECT_EQ(engine::StripRichText(shown), plain) << "the rest is laid out, so lines never re-wrap: " << shown;
        }
        EXPECT_EQ(typed.Shown(typed.Length()), text);
    }
}

TEST(TypewriterTextTest, TheHighlightColoursThePlanetNameAndWhatFollows)
{
    const TypewriterText typed("Welcome to X1-00-B12, Commander.");
    const auto at = typed.Find("X1-00-B12");
    ASSERT_EQ(at, std::optional<std::size_t>(11));
    EXPECT_EQ(TypewriterText("No planet here.").Find("X1-00-B12"), std::nullopt);
    const std::string shown = typed.Shown(14, at, "#4365D2");
    bool blue = false;
    for (const engine::RichTextRun& run : engine::ParseRichText(shown))
    {
        if (run.text == "X1-" && run.color)
        {
            blue = std::abs(run.color->b - 0xD2 / 255.0f) < 1e-3f;
        }
    }
    EXPECT_TRUE(blue) << shown;
    EXPECT_EQ(Visible(shown), "Welcome to X1-");
}

class TypingTest : public ::testing::TestWithParam<double>
{
};

// Typed on the overlay at a frame rate: one character a frame at most, else the overlay's own speed.
TEST_P(TypingTest, TypesAColouredTextAtItsSpeedWhateverTheFrameRate)
{
    const double fps = GetParam();
    engine::testing::Driver driver(1.0 / fps);
    engine::Scene& scene = driver.Boot([](engine::Scene&) {});
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>().SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
    engine::testing::EnsureUi(driver);
    engine::Node* root = Dravik::UI::Menus::TutorialMenuPrefab::Build(canvasNode);
    root->SetActive(true);
    auto& menu = *root->GetComponent<TutorialMenu>();
    const std::string text = "Pick <color=#F5A25D>Rustite</color> in the list, then press <b>Sell</b>.";
    const std::size_t length = TypewriterText(text).Length();
    menu.ChangeText(text, Dravik::Tutorial::TapToAdvance::Anywhere);

    int frames = 0;
    while (!menu.IsChangingText() && frames < 100)
    {
        driver.Step();
        ++frames;
    }
    ASSERT_TRUE(menu.IsChangingText()) << "the box opened and the typing began";
    engine::Label& label = *menu.GetParts().transmissionText;
    int typing = 0;
    std::size_t lastVisible = 0;
    while (menu.IsChangingText() && typing < 2000)
    {
        driver.Step();
        ++typing;
        const std::size_t visible = Visible(label.Text()).size();
        EXPECT_LE(visible, lastVisible + 2) << "at most one character a frame (a code point is up to 2 bytes here)";
        if (!label.Text().empty()) // empty until the first step of the typing
        {
            EXPECT_EQ(engine::StripRichText(label.Text()), engine::StripRichText(text));
        }
        lastVisible = visible;
    }
    EXPECT_FALSE(menu.IsChangingText());
    EXPECT_EQ(label.Text(), text);
    EXPECT_TRUE(menu.GetParts().tapAnywhere->IsActiveSelf()) << "the mode's tap area comes on at the end";

    // Characters plus the first empty step plus the frame that ends it.
    const double seconds = typing / fps;
    const double atSpeed = static_cast<double>(length + 1) * TutorialMenu::DefaultTextSpeed;
    const double atOnePerFrame = static_cast<double>(length + 2) / fps;
    EXPECT_NEAR(seconds, std::max(atSpeed, atOnePerFrame), 2.5 / fps) << fps << " frames per second";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TypingTest, ::testing::Values(30.0, 144.0));
} // namespace
