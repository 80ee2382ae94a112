// The 2D pass on the offscreen GL driver: one scene with every kind of quad, checked at known pixels.
#include "gl_fixture.h"

#include <glm/glm.hpp>

namespace render_test
{
using engine::Quad2D;
using engine::Rect;
using engine::StencilState;

namespace
{
const glm::vec4 Top{11 / 255.0f, 16 / 255.0f, 38 / 255.0f, 1.0f};
const glm::vec4 Bottom{27 / 255.0f, 35 / 255.0f, 80 / 255.0f, 1.0f};

// Recomputes the vertical gradient on the CPU. The 0.5 samples the pixel's centre, and y counts
// from the bottom, so small values lie near Bottom. For y = 490 the mix factor is 490.5 / 800 =
// 0.613, which gives about (17, 23, 54).
glm::ivec3 BackgroundAt(int y)
{
    glm::vec4 c = glm::mix(Bottom, Top, (static_cast<float>(y) + 0.5f) / static_cast<float>(Height));
    return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

// Fills in only the rectangle (x, y, width, height, with y upwards) and the colour. Everything
// else keeps the Quad2D defaults, so each caller sets just the feature it tests.
Quad2D Solid(Rect rect, glm::vec4 color)
{
    Quad2D q;
    q.rect = rect;
    q.color = color;
    return q;
}

struct Probe
{
    const char* what;
    int x, y;
    glm::ivec3 expected; // {-1,-1,-1}: the background at that height
};

// No real channel is negative, so this marker cannot collide with an expected colour.
constexpr glm::ivec3 Bg{-1, -1, -1};

// Allows 8 levels per channel instead of the default 6 of Near. Failures do not stop the loop, so
// one run reports every wrong probe by name.
void Check(const engine::Image& image, const std::vector<Probe>& probes)
{
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.what);
        glm::ivec3 expected = p.expected == Bg ? BackgroundAt(p.y) : p.expected;
        EXPECT_TRUE(Near(At(image, p.x, p.y), expected, 8)) << "at " << p.x << "," << p.y;
    }
}

class Gl2DTest : public GlFixture
{
protected:
    // The renderer outlives the single test because the whole suite shares it, so textures must be
    // given back here or they would pile up from test to test.
    void TearDown() override
    {
        for (engine::TextureId id : textures)
        {
            renderer->DestroyTexture(id);
        }
    }
    // Creates a texture and records its id for TearDown. An id of 0 counts as failure. Pixels are
    // given row by row, with the first row shown at the top of a quad.
    engine::TextureId Texture(int w, int h, engine::TextureFormat format, const std::vector<std::uint8_t>& pixels)
    {
        engine::TextureId id = renderer->CreateTexture(w, h, format, pixels.data());
        EXPECT_NE(id, 0u);
        textures.push_back(id);
        return id;
    }
    std::vector<engine::TextureId> textures;
};
} // namespace

// Draws all features into one frame, each in its own area, and then probes single pixels. When you
// move or add a quad, keep it clear of the other probes, because later quads paint over earlier
// ones.
TEST_F(Gl2DTest, SceneOfQuadsDrawsEachKindWhereItBelongs)
{
    // 2 x 2: red, green on the first row; blue, white on the second.
    engine::TextureId checker = Texture(2, 2, engine::TextureFormat::Rgba8,
                                        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // 16 x 16: a 4-texel blue border around a yellow centre.
    std::vector<std::uint8_t> framed;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // Texels 0 to 3 and 12 to 15 on each axis are border, which leaves an 8 x 8 centre.
            bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
            framed.insert(framed.end(),
                          {static_cast<std::uint8_t>(border ? 0 : 255), static_cast<std::uint8_t>(border ? 0 : 255),
                           static_cast<std::uint8_t>(border ? 255 : 0), 255});
        }
    }
    engine::TextureId frame = Texture(16, 16, engine::TextureFormat::Rgba8, framed);
    // One byte per texel: the left two are opaque and the right two are clear.
    engine::TextureId halfAlpha = Texture(4, 1, engine::TextureFormat::Alpha8, {255, 255, 0, 0});

    renderer->BeginFrame(Width, Height, {0, 0, 0, 1});
    renderer->DrawBackground(Top, Bottom);
    renderer->DrawQuad(Solid({20, 680, 100, 80}, {1, 0, 0, 1}));
    // The lower-left corner's circle is centred at (170, 710) with radius 30. Pixel (141, 681) is
    // about 40 away from that and must show the background, while (141, 720) is on the straight
    // part of the edge and stays green.
    Quad2D rounded = Solid({140, 680, 100, 80}, {0, 1, 0, 1});
    rounded.cornerRadius = 30;
    renderer->DrawQuad(rounded);
    // Each texel covers 50 x 40 pixels and the probes sit at texel centres, such as (285, 740),
    // where blending between neighbours cannot change the colour.
    Quad2D textured = Solid({260, 680, 100, 80}, {1, 1, 1, 1});
    textured.texture = checker;
    renderer->DrawQuad(textured);

    // Plain stretching would make the 4 of 16 border texels 50 pixels wide on this 200-pixel quad,
    // so the probe at x = 40 would be blue. Sliced, the border ends at x = 28 and that probe is
    // yellow.
    Quad2D sliced = Solid({20, 560, 200, 100}, {1, 1, 1, 1});
    sliced.texture = frame;
    sliced.type = engine::ImageType::Sliced;
    sliced.border = {4, 4, 4, 4};
    sliced.borderScale = 2; // an 8-pixel border on screen
    renderer->DrawQuad(sliced);

    // Fill method and origin stay at their defaults, so this also pins those: horizontal, from the
    // left. Half of 100 pixels ends the fill at x = 290.
    Quad2D horizontal = Solid({240, 560, 100, 100}, {1, 0, 1, 1});
    horizontal.type = engine::ImageType::Filled;
    horizontal.fillAmount = 0.5f;
    renderer->DrawQuad(horizontal);
    // A quarter turn clockwise from the top covers only the top-right quadrant, x from 410 to 460
    // and y from 610 to 660.
    Quad2D radial = Solid({360, 560, 100, 100}, {0, 1, 1, 1});
    radial.type = engine::ImageType::Filled;
    radial.fillMethod = engine::FillMethod::Radial360;
    radial.fillOrigin = engine::FillOrigin::Top;
    radial.fillAmount = 0.25f;
    renderer->DrawQuad(radial);
    // 0.3 of the 100-pixel height fills y from 440 to 470, so the probe at 460 is covered and the
    // one at 520 is not.
    Quad2D vertical = Solid({20, 440, 60, 100}, {1, 0.5f, 0, 1});
    vertical.type = engine::ImageType::Filled;
    vertical.fillMethod = engine::FillMethod::Vertical;
    vertical.fillOrigin = engine::FillOrigin::Bottom;
    vertical.fillAmount = 0.3f;
    renderer->DrawQuad(vertical);

    // The clip spans x from 100 to 150 and the quad x from 90 to 190. The probes at 95 and 170 are
    // inside the quad, so only the clip can keep them empty.
    renderer->SetClipRect(Rect{100, 440, 50, 100});
    renderer->DrawQuad(Solid({90, 440, 100, 100}, {1, 1, 1, 1}));
    // The clip stays in force until it is changed; without this line the quads below would be cut
    // to that small rectangle.
    renderer->SetClipRect(std::nullopt);
    Quad2D glyphs = Solid({200, 440, 100, 100}, {1, 1, 0, 1});
    glyphs.texture = halfAlpha;
    renderer->DrawQuad(glyphs);

    // Cut-out: a dim veil over green content, except inside a rounded hole.
    renderer->DrawQuad(Solid({320, 440, 140, 100}, {0, 1, 0, 1}));
    // The hole's quad has zero alpha and only marks the stencil with 1. It must be drawn before
    // the veil that tests for that mark.
    Quad2D hole = Solid({360, 460, 60, 60}, {1, 1, 1, 0});
    hole.cornerRadius = 12;
    renderer->SetStencil(StencilState::Write(1, false));
    renderer->DrawQuad(hole);
    renderer->SetStencil(StencilState::TestNot(1));
    // Black at 0.6 alpha leaves 0.4 of the green, 0.4 * 255 = 102, as the probe at (330, 450)
    // expects. The mark in the hole is not reset, so the masks below keep to an area that does not
    // touch it.
    renderer->DrawQuad(Solid({300, 420, 180, 140}, {0, 0, 0, 0.6f}));

    // Nested masks: red shows only where both masks overlap; afterwards the stencil is back to 0.
    Rect outer{20, 300, 200, 100};
    Rect inner{120, 320, 200, 60};
    // The outer mask raises the stencil from 0 to 1, then the inner one raises 1 to 2, so 2 exists
    // only in the overlap, x from 120 to 220 and y from 320 to 380. The mask quads are opaque
    // white, yet no white may show: the probes in only one mask expect the background.
    renderer->SetStencil(StencilState::Increment(0, false));
    renderer->DrawQuad(Solid(outer, {1, 1, 1, 1}));
    renderer->SetStencil(StencilState::Increment(1, false));
    renderer->DrawQuad(Solid(inner, {1, 1, 1, 1}));
    renderer->SetStencil(StencilState::Test(2));
    renderer->DrawQuad(Solid({0, 280, 480, 140}, {1, 0, 0, 1}));
    // Masks are undone innermost first: the overlap drops from 2 to 1, then the whole outer area
    // from 1 to 0. In the opposite order the overlap would still be 2 when the outer pass looks
    // for 1, and would end at 1.
    renderer->SetStencil(StencilState::Decrement(2));
    renderer->DrawQuad(Solid(inner, {1, 1, 1, 1}));
    renderer->SetStencil(StencilState::Decrement(1));
    renderer->DrawQuad(Solid(outer, {1, 1, 1, 1}));
    // This blue quad lies inside the former outer mask, so it appears only if the stencil there
    // really returned to 0.
    renderer->SetStencil(StencilState::Test(0));
    renderer->DrawQuad(Solid({20, 300, 40, 20}, {0, 0, 1, 1}));
    renderer->SetStencil(StencilState::Off());
    renderer->EndFrame();
    // Read before the swap, since the back buffer's content is undefined afterwards.
    engine::Image image = renderer->ReadPixels();
    window->Swap();
    // Fatal on purpose: the probes address pixels by these dimensions.
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    EXPECT_TRUE(image.WritePng(OutputPath("render_2d.png")));

    Check(image, {
                     {"background near the top", 240, 790, Bg},
                     {"background near the bottom", 240, 10, Bg},
                     {"solid quad", 70, 720, {255, 0, 0}},
                     {"rounded centre", 190, 720, {0, 255, 0}},
                     {"rounded straight edge", 141, 720, {0, 255, 0}},
                     {"rounded corner cut away", 141, 681, Bg},
                     {"texture first row, first texel at the top-left", 285, 740, {255, 0, 0}},
                     {"texture first row, second texel", 335, 740, {0, 255, 0}},
                     {"texture second row, first texel", 285, 700, {0, 0, 255}},
                     {"texture second row, second texel", 335, 700, {255, 255, 255}},
                     {"sliced border keeps its size", 24, 610, {0, 0, 255}},
                     {"sliced centre starts past the border", 40, 610, {255, 255, 0}},
                     {"sliced top border", 120, 656, {0, 0, 255}},
                     {"horizontal fill covers the left half", 260, 610, {255, 0, 255}},
                     {"horizontal fill leaves the right half", 320, 610, Bg},
                     {"radial quarter from the top, clockwise: top-right", 430, 630, {0, 255, 255}},
                     {"radial quarter leaves top-left", 390, 630, Bg},
                     {"radial quarter leaves bottom-right", 430, 590, Bg},
                     {"vertical fill covers the bottom", 50, 460, {255, 128, 0}},
                     {"vertical fill leaves the top", 50, 520, Bg},
                     {"clip keeps the inside", 120, 490, {255, 255, 255}},
                     {"clip cuts the left", 95, 490, Bg},
                     {"clip cuts the right", 170, 490, Bg},
                     {"alpha texture opaque half", 220, 490, {255, 255, 0}},
                     {"alpha texture clear half", 280, 490, Bg},
                     {"cut-out hole shows the content", 390, 490, {0, 255, 0}},
                     {"veil dims the content around the hole", 330, 450, {0, 102, 0}},
                     {"nested masks: both", 170, 350, {255, 0, 0}},
                     {"nested masks: inner only", 260, 350, Bg},
                     {"nested masks: outer only", 80, 350, Bg},
                     {"stencil restored after the masks", 40, 310, {0, 0, 255}},
                 });
}

// Replaces the clear right half of a small alpha texture with opaque texels. On the 200 x 100 quad
// each texel covers 50 x 50 pixels, so x = 280 falls in the last column and y = 175 in the first
// row.
TEST_F(Gl2DTest, TextureSubRectangleUpdateShowsOnTheNextFrame)
{
    engine::TextureId atlas = Texture(4, 2, engine::TextureFormat::Alpha8, {255, 255, 0, 0, 255, 255, 0, 0});
    Quad2D quad = Solid({100, 100, 200, 100}, {1, 1, 1, 1});
    quad.texture = atlas;
    auto draw = [&]
    {
        renderer->BeginFrame(Width, Height, {0, 0, 0, 1});
        renderer->DrawQuad(quad);
        renderer->EndFrame();
        engine::Image image = renderer->ReadPixels();
        window->Swap();
        return image;
    };
    engine::Image before = draw();
    // Proves the texel starts out clear; otherwise white after the update would say nothing.
    EXPECT_TRUE(Near(At(before, 280, 175), {0, 0, 0}));
    // The new texels come out of a wider CPU image (rows 6 apart), as a glyph page's dirty rectangle does.
    const std::uint8_t page[12] = {0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0};
    // The source starts at page[2], and a row step of 6 takes the second row from page[8]. With
    // tightly packed rows it would be read from page[4], which holds zeros, and the second-row
    // probe would fail.
    renderer->UpdateTexture(atlas, 2, 0, 2, 2, page + 2, 6);
    engine::Image after = draw();
    struct Probe
    {
        const char* what;
        int x, y;
    };
    for (Probe p : {Probe{"updated texel, first row", 280, 175}, Probe{"updated texel, second row", 280, 125},
                    Probe{"untouched texel", 120, 150}})
    {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(At(after, p.x, p.y), {255, 255, 255}));
    }
}
} // namespace render_test
