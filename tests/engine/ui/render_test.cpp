// One screen with every widget drawn on the offscreen GL driver: pixel checks at known points (colours where
// images are, nothing where a mask or a cut-out removes them, text where labels are) and the PNG kept under the
// test build folder for a person to look at.
#include "engine/render/image.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/world_text.h"
#include "engine/testing/offscreen_gl.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

#include <memory>
#include <string>

namespace ui_test
{
using engine::Color;
using engine::Node;

namespace
{
// The result is dereferenced unchecked, so the argument must be a valid colour string; it is meant
// for literals.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// Rounds rather than truncates, so channels parsed from hex come back as the same bytes. Alpha is
// dropped.
glm::ivec3 Rgb(const Color& c) { return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f)); }

// Canvas units from the centre to screen pixels on the 540 x 960 window (half scale).
glm::ivec2 Px(glm::vec2 canvasPoint)
{
    // The canvas centre is pixel (270, 480) and two units make a pixel, so (-500, 900) becomes
    // (20, 930). Y still grows upwards here; At does the flip.
    glm::vec2 p = UiTest::Screen(canvasPoint);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

class WidgetScreenTest : public UiTest
{
protected:
    // The window and renderer are created once and shared by the tests of the suite. A failed
    // creation is only recorded here, and SetUp reports it for each test.
    static void SetUpTestSuite()
    {
        engine::testing::OffscreenGl gl =
            engine::testing::OffscreenGl::Create(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
        window = std::move(gl.window);
        renderer = std::move(gl.renderer);
        error = gl.error;
    }
    static void TearDownTestSuite()
    {
        // The renderer goes first, while the window it was created with still exists.
        renderer.reset();
        window.reset();
    }
    void SetUp() override
    {
        // No context is a failure, never a skip: a render test that drew nothing must not pass.
        ASSERT_TRUE(window && renderer) << "no GL context on the offscreen driver: " << error;
        // Reached only with a working renderer. A fatal failure in SetUp also keeps the test body
        // from running, so the tests use the renderer without checking it.
        Ui().SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
    }

    engine::Image Draw()
    {
        // The step comes first so that the engine has updated the widgets before they are drawn.
        // The frame is cleared to opaque black, and the pixels are read back after it has ended.
        driver.Step();
        renderer->BeginFrame(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight), {0, 0, 0, 1});
        Ui().Draw(*renderer);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    static inline std::unique_ptr<engine::GlWindow> window;
    static inline std::unique_ptr<engine::GlRenderer> renderer;
    static inline std::string error;
};

glm::ivec3 At(const engine::Image& image, glm::ivec2 p)
{
    // Image rows run from the top while screen points count from the bottom, so in a 960 high
    // image y = 0 reads row 959. The channels become ints, which lets Near subtract them without
    // wrapping around.
    return glm::ivec3(glm::ivec4(image.Pixel(p.x, image.height - 1 - p.y)));
}

::testing::AssertionResult Near(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 8)
{
    // The tolerance applies to each channel separately, so a large error in one is not averaged
    // away by the other two.
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(actual[i] - expected[i]) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "pixel (" << actual.r << "," << actual.g << "," << actual.b << ") expected about (" << expected.r
                   << "," << expected.g << "," << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Pixels in the screen rectangle of the node noticeably brighter than `than` (text ink).
int BrightPixels(const engine::Image& image, const Node& node, int than)
{
    engine::Rect r = node.GetComponent<engine::RectTransform>()->ScreenRect();
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        {
            glm::ivec3 c = At(image, {x, y});
            // Brightness is the plain mean of the three channels. The threshold must lie between
            // the backdrop and the ink: the card colour averages about 49 and the label colour
            // 249.
            count += (c.r + c.g + c.b) / 3 > than ? 1 : 0;
        }
    }
    return count;
}

engine::Label& Text(Node& parent, const std::string& name, const std::string& text, float size, glm::vec2 at,
                    glm::vec2 box, bool bold = false)
{
    Node& node = Box(parent, name, at, box);
    auto& label = node.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(Hex("#F5F7FF"));
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}
} // namespace

TEST_F(WidgetScreenTest, EveryWidgetDrawsWhereItBelongs)
{
    const Color space = Hex("#0B1026");
    const Color card = Hex("#1E2A4A");
    const Color cash = Hex("#3DDC84");
    const Color relic = Hex("#B57BFF");
    const Color science = Hex("#4FC3F7");
    const Color warning = Hex("#FF5252");

    Node& background = Panel(*canvasNode, "Background", {0, 0}, {0, 0}, space);
    // The panel is created with zero size because stretching takes its size from the canvas.
    engine::RequireRect(background).Stretch();

    // Header card: rounded panel, bold title, a primary and a disabled button.
    Node& header = Panel(*canvasNode, "Header", {0, 640}, {960, 520}, card);
    header.GetComponent<engine::UiImage>()->SetCornerRadius(24);
    Node& title = Text(header, "Title", "Orebit <color=#3DDC84>UI</color>", 52, {0, 170}, {900, 100}, true).GetNode();
    Node& buy = Panel(header, "Buy", {-220, -20}, {380, 140}, cash);
    buy.GetComponent<engine::UiImage>()->SetCornerRadius(24);
    buy.AddComponent<engine::Button>();
    Text(buy, "Label", "Buy", 44, {60, 0}, {200, 100}, true);
    Node& locked = Panel(header, "Locked", {220, -20}, {380, 140}, relic);
    locked.GetComponent<engine::UiImage>()->SetCornerRadius(24);
    // The disabled button keeps its own colour setting; the dimming to 40 % that the probe expects
    // comes from its not being interactable.
    locked.AddComponent<engine::Button>().SetInteractable(false);
    Text(locked, "Price", "\xEF\x80\xA3 250", 44, {0, 0}, {300, 100}, true).SetColor(warning); // lock icon U+F023

    // Toggle (on), slider at 60 %, radial timer.
    Node& toggleNode = Panel(header, "Sound", {-340, -190}, {90, 90}, Hex("#AAB4D4"));
    Node& check = Panel(toggleNode, "Check", {0, 0}, {56, 56}, cash);
    auto& toggle = toggleNode.AddComponent<engine::Toggle>();
    toggle.SetGraphic(check.GetComponent<engine::UiImage>());
    toggle.SetIsOn(true);
    Node& sliderNode = Panel(header, "Volume", {80, -190}, {560, 30}, Hex("#AAB4D4"));
    auto& slider = sliderNode.AddComponent<engine::Slider>();
    Node& fill = Panel(sliderNode, "Fill", {0, 0}, {0, 0}, cash);
    engine::RequireRect(fill).Stretch();
    Node& handle = Panel(sliderNode, "Handle", {0, 0}, {44, 60}, Color::White);
    engine::RequireRect(handle).SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.GetComponent<engine::UiImage>()->SetCornerRadius(22);
    slider.SetFillRect(&engine::RequireRect(fill));
    slider.SetHandleRect(&engine::RequireRect(handle));
    // The track is 560 wide and centred on x = 80, so it runs from -200 to 360. At 0.6 the
    // handle's centre belongs at -200 + 336 = 136, with fill to its left and bare track to its
    // right.
    slider.SetValue(0.6f);
    Node& timer = Panel(*canvasNode, "Timer", {400, 250}, {160, 160}, science);
    auto& timerImage = *timer.GetComponent<engine::UiImage>();
    timerImage.SetType(engine::ImageType::Filled);
    timerImage.SetFillMethod(engine::FillMethod::Radial360);
    timerImage.SetFillOrigin(engine::FillOrigin::Top);
    // Filling starts at the top and runs clockwise, so three quarters leave the upper left one
    // empty. The two timer probes sit at equal height on either side of that starting edge.
    timerImage.SetFillAmount(0.75f);

    // A masked scroll list whose rows run past the bottom of the view.
    Node& list = Panel(*canvasNode, "List", {-100, -200}, {760, 500}, card);
    list.AddComponent<engine::Mask>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    Node& content = Box(list, "Content", {0, 0}, {0, 0});
    auto& contentRect = engine::RequireRect(content);
    // The content spans the view's width and hangs from its top edge, so its height extends
    // downwards and the first row starts in sight.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    auto& rows = content.AddComponent<engine::VerticalLayoutGroup>();
    rows.SetPadding({20, 20, 20, 20});
    rows.SetSpacing(20);
    // Rows are created with zero width and get 760 - 2 * 20 = 720 from the group. Their height
    // stays at 140.
    rows.SetChildControlSize(true, false);
    rows.SetChildForceExpand(true, false);
    const Color rowColors[] = {cash, relic, science, warning};
    for (int i = 0; i < 4; ++i)
    {
        Node& row = Panel(content, "Row" + std::to_string(i), {0, 0}, {0, 140}, rowColors[i]);
        row.GetComponent<engine::UiImage>()->SetCornerRadius(16);
        Text(row, "Name", "Row " + std::to_string(i + 1), 34, {0, 0}, {400, 80});
    }
    // No fitter is attached, so the height is worked out by hand: 20 + 560 + 60 + 20 = 660, which
    // is 160 more than the view. The fourth row begins exactly at the view's bottom edge, at y =
    // -450, and must be cut off completely.
    contentRect.SetSizeDelta({0, 20 + 4 * 140 + 3 * 20 + 20});
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);

    // Icons in a grid, one of them under a half-transparent group.
    Node& icons = Box(*canvasNode, "Icons", {0, -680}, {960, 200});
    auto& grid = icons.AddComponent<engine::GridLayoutGroup>();
    // Six cells and five gaps take 6 * 140 + 5 * 20 = 940 of the 960 available, so the icons stay
    // in one row and the last cell spans 330 to 470.
    grid.SetCellSize({140, 140});
    grid.SetSpacing({20, 20});
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    const char* glyphs[] = {"\xEF\x83\x96", "\xEF\x88\x99", "\xEF\x83\x83", "\xEF\x80\x93",
                            "\xEF\x81\xBA", "\xEF\x84\xB5"}; // cash, relics, science, settings, store, astronauts
    for (int i = 0; i < 6; ++i)
    {
        Node& cell = Panel(icons, "Icon" + std::to_string(i), {0, 0}, {140, 140}, card);
        Text(cell, "Glyph", glyphs[i], 80, {0, 0}, {140, 140}).SetColor(rowColors[i % 4]);
    }
    icons.Child(5).AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);

    // Tutorial-style cut-out: a dim veil over the lower right with a round hole in it.
    Node& hole = Panel(*canvasNode, "Hole", {380, -390}, {120, 120}, Color::Clear);
    hole.GetComponent<engine::UiImage>()->SetCornerRadius(60);
    hole.GetComponent<engine::UiImage>()->SetStencilOverride(engine::StencilState::Write(1, false));
    Node& veil = Panel(*canvasNode, "Veil", {380, -390}, {280, 280}, Color(0, 0, 0, 0.6f));
    veil.GetComponent<engine::UiImage>()->SetStencilOverride(engine::StencilState::TestNot(1));

    // A 9-sliced frame from a 16 x 16 texture (4-texel blue border, yellow inside) and a wide sprite kept at its
    // aspect in a square.
    std::vector<std::uint8_t> framed;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // Texels 4 to 11 in each direction are yellow, an 8 x 8 centre. The pattern is
            // symmetric, so the order of the texture's rows has no effect on the result.
            bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
            framed.insert(framed.end(),
                          {static_cast<std::uint8_t>(border ? 0 : 255), static_cast<std::uint8_t>(border ? 0 : 255),
                           static_cast<std::uint8_t>(border ? 255 : 0), 255});
        }
    }
    engine::TextureId frameTexture = renderer->CreateTexture(16, 16, engine::TextureFormat::Rgba8, framed.data());
    ASSERT_NE(frameTexture, 0u);
    Node& frame = Panel(*canvasNode, "Frame", {-380, 250}, {240, 160});
    auto& frameImage = *frame.GetComponent<engine::UiImage>();
    frameImage.SetSprite(engine::Sprite{frameTexture, {0, 0, 1, 1}, {16, 16}, {4, 4, 4, 4}});
    frameImage.SetType(engine::ImageType::Sliced);
    frameImage.SetBorderScale(4); // 16 canvas units, 8 pixels
    Node& wide = Panel(*canvasNode, "Wide", {-80, 250}, {160, 160}, warning);
    // This sprite has texture 0, and the probe expects the panel's plain colour. Its 2 x 1 size
    // only supplies the aspect: in the 160 square it becomes 160 x 80, covering y from 210 to 290,
    // so the probe at 280 hits it and the one at 310 sees the background.
    wide.GetComponent<engine::UiImage>()->SetSprite(engine::Sprite{0, {0, 0, 1, 1}, {2, 1}, {}});
    wide.GetComponent<engine::UiImage>()->SetPreserveAspect(true);

    engine::Image shot = Draw();
    // Safe to release only now: the frame has been drawn and its pixels copied into shot.
    renderer->DestroyTexture(frameTexture);
    // Stops before the probes, which read pixels at fixed positions and need a real image. A
    // failed PNG write below does not stop them.
    ASSERT_FALSE(shot.Empty());
    std::string path = std::string(OREBIT_TEST_BUILD_DIR) + "/ui_widgets.png";
    EXPECT_TRUE(shot.WritePng(path)) << path;

    struct Probe
    {
        const char* what;
        glm::vec2 at; // canvas units from the centre
        glm::ivec3 expected;
    };
    // The third argument is the weight of the second colour: 0.6 of black over the background
    // leaves 40 % of it.
    auto mix = [](const Color& a, const Color& b, float t) { return Rgb(Color::Lerp(a, b, t)); };
    // The header card is drawn at full alpha; the disabled button gets the 40 % tint over the card.
    const Probe probes[] = {
        {"background", {-500, 900}, Rgb(space)},
        {"header card", {-440, 560}, Rgb(card)},
        {"primary button, left of its label", {-380, 620}, Rgb(cash)},
        {"disabled button at 40 %", {80, 580}, mix(card, relic, 0.4f)},
        {"toggle graphic while on", {-340, 450}, Rgb(cash)},
        {"toggle frame around it", {-378, 450}, Rgb(Hex("#AAB4D4"))},
        {"slider fill below the value", {-150, 450}, Rgb(cash)},
        {"slider track past the value", {300, 450}, Rgb(Hex("#AAB4D4"))},
        {"slider handle at the value", {80 - 280 + 0.6f * 560, 450}, Rgb(Color::White)},
        {"radial timer, filled quarter", {440, 290}, Rgb(science)},
        {"radial timer, empty quarter", {360, 290}, Rgb(space)},
        {"first row inside the mask", {-400, -20}, Rgb(cash)},
        {"fourth row cut off below the mask", {-400, -500}, Rgb(space)},
        {"last row still inside the mask", {-400, -400}, Rgb(science)},
        {"list card between rows", {-100, -115}, Rgb(card)},
        {"icon cell under a 50 % group", {380, -740}, mix(space, card, 0.5f)},
        {"sliced frame's border keeps its width", {-380 - 120 + 10, 250}, {0, 0, 255}},
        {"sliced frame's centre starts right after the 8-pixel border", {-380 - 120 + 40, 250}, {255, 255, 0}},
        {"wide sprite at its aspect", {-80, 250 + 30}, Rgb(warning)},
        {"above the wide sprite", {-80, 250 + 60}, Rgb(space)},
        {"inside the cut-out hole", {380, -390}, Rgb(space)},
        {"veil around the hole", {480, -470}, mix(space, Color::Black, 0.6f)},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(At(shot, Px(p.at)), p.expected)) << "at canvas " << p.at.x << "," << p.at.y;
    }
    // Text and icon glyphs leave ink inside their rectangles.
    EXPECT_GT(BrightPixels(shot, title, 150), 300) << "title";
    EXPECT_GT(BrightPixels(shot, icons.Child(0), 100), 100) << "cash icon";
}
} // namespace ui_test

namespace ui_test
{
TEST_F(WidgetScreenTest, WorldTextFacesTheCameraUprightAndCentred)
{
    // Must stay alive across the step below, since the drawing happens through its hook.
    engine::RenderSystem system(driver.GetEngine(), *renderer, {540, 960});
    Node& eye = driver.GetScene().CreateNode("Eye");
    eye.SetPosition({0, 0, 10});
    eye.AddComponent<engine::Camera>().isMain = true;
    Node& label = driver.GetScene().CreateNode("Label");
    // Placed off the centre of the view, so text drawn at the middle of the screen or mirrored
    // sideways would miss the expected position.
    label.SetPosition({1, 0, 0});
    auto& text = label.AddComponent<engine::WorldText>();
    text.text = "T";
    text.fontSize = 2.0f;
    driver.Step(); // draws through the render system's hook
    engine::Image shot = renderer->ReadPixels();
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(shot.WritePng(std::string(OREBIT_TEST_BUILD_DIR) + "/ui_world_text.png"));

    glm::vec3 at = eye.GetComponent<engine::Camera>()->WorldToScreenPoint({1, 0, 0});
    // Ink rows of the "T": the bar on top is much wider than the stem below it.
    int topWidth = 0;
    int bottomWidth = 0;
    double sumX = 0.0;
    int ink = 0;
    for (int y = 0; y < shot.height; ++y)
    {
        int width = 0;
        for (int x = 0; x < shot.width; ++x)
        {
            glm::ivec3 c = At(shot, {x, y});
            // Red alone decides what is ink, which relies on a backdrop with little red in it.
            if (c.r > 128)
            {
                ++width;
                sumX += x;
                ++ink;
            }
        }
        // Rows are read from the bottom up, so a larger y is higher on the screen. The node's own
        // height divides the glyph: with the text centred on it, the bar falls in the upper half
        // and part of the stem in the lower.
        if (y > at.y)
        {
            topWidth = std::max(topWidth, width);
        }
        else
        {
            bottomWidth = std::max(bottomWidth, width);
        }
    }
    // Ends the test before the division by ink below when nothing was drawn.
    ASSERT_GT(ink, 50) << "the text drew nothing";
    EXPECT_GT(topWidth, 2 * bottomWidth) << "the bar must be on top: the text is upright";
    // A "T" is symmetric about its stem, so the mean x of its ink is the middle of the glyph.
    EXPECT_NEAR(sumX / ink, at.x, 8.0) << "centred on its node";
}
} // namespace ui_test
