/*
 * Feeds argument lists to the option parser and checks either the parsed values or the reported
 * error. The first test covers defaults, accepted values and rejections; the second hands the
 * parsed options to the scene chooser, with "First" and "Game" as the two candidates.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace
{
struct OptionsCase
{
    const char* name;
    // Only the flags and their values: the defaults case is an empty list, so no program name is
    // expected in front.
    std::vector<std::string> args;
    bool ok;
    int width;
    int height;
    // For a case with ok false this and the other value columns are not compared. A lone
    // --screenshot gives 1 frame, while "--frames 30" beside it gives 30.
    int frames;
    std::string screenshot;
    std::string dataDir;
};

TEST(OptionsTest, ParsesFlagsAndRejectsBadValues)
{
    const OptionsCase cases[] = {
        {"defaults", {}, true, 720, 1280, 0, "", ""},
        {"size", {"--size", "1080x1920"}, true, 1080, 1920, 0, "", ""},
        {"screenshot implies one frame", {"--screenshot", "a.png"}, true, 720, 1280, 1, "a.png", ""},
        {"frames and screenshot", {"--frames", "30", "--screenshot", "b.png"}, true, 720, 1280, 30, "b.png", ""},
        {"data dir", {"--data-dir", "/tmp/x"}, true, 720, 1280, 0, "", "/tmp/x"},
        {"size without x", {"--size", "720"}, false, 0, 0, 0, "", ""},
        {"size with junk", {"--size", "720x12a"}, false, 0, 0, 0, "", ""},
        {"size too small", {"--size", "10x10"}, false, 0, 0, 0, "", ""},
        {"frames zero", {"--frames", "0"}, false, 0, 0, 0, "", ""},
        {"frames missing value", {"--frames"}, false, 0, 0, 0, "", ""},
        {"unknown flag", {"--fullscreen"}, false, 0, 0, 0, "", ""},
    };
    for (const OptionsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        app::OptionsResult result = app::ParseOptions(c.args);
        // ASSERT rather than EXPECT, because the checks below dereference the optional. A mismatch
        // therefore ends the test and the later cases do not run.
        ASSERT_EQ(result.options.has_value(), c.ok) << result.error;
        if (!c.ok)
        {
            EXPECT_FALSE(result.error.empty());
            continue;
        }
        EXPECT_EQ(result.options->width, c.width);
        EXPECT_EQ(result.options->height, c.height);
        EXPECT_EQ(result.options->frames, c.frames);
        EXPECT_EQ(result.options->screenshot, c.screenshot);
        EXPECT_EQ(result.options->dataDir, c.dataDir);
    }
}

TEST(OptionsTest, AnInteractiveRunStartsOnTheSplashAndAScriptedOneOnTheGame)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        const char* scene;
    };
    const Case cases[] = {
        {"interactive", {}, "First"},
        {"scripted", {"--frames", "60"}, "Game"},
        {"screenshot", {"--screenshot", "a.png"}, "Game"},
        {"scripted on the splash", {"--frames", "60", "--scene", "First"}, "First"},
        {"interactive on the game", {"--scene", "Game"}, "Game"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        app::OptionsResult result = app::ParseOptions(c.args);
        ASSERT_TRUE(result.options.has_value()) << result.error;
        // An explicit --scene outranks the choice made from the other flags: "--frames 60" alone
        // gives "Game", and adding "--scene First" gives "First".
        EXPECT_EQ(app::StartScene(*result.options, "First", "Game"), c.scene);
    }
    EXPECT_FALSE(app::ParseOptions({"--scene"}).options.has_value());
}
} // namespace
