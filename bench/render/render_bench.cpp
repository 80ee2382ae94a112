// Frame time of a full game-like scene on the software GL driver at 720 x 1280: a noisy planet of 20,480
// triangles, 40 small lit models, 200 UI quads of every kind and 50 labels whose numbers change every frame.
// The frame counts from BeginFrame to the device having finished drawing it (glFinish) and the swap. Heap
// allocations are counted per frame in steady play (target: none).
#include "allocation_counter.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/text/text_block.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int Width = 720;
constexpr int Height = 1280;

// The matrix holds only the placement. Frame adds the spin on a copy, so rounding errors do not
// build up from frame to frame.
struct Model
{
    engine::MeshId mesh;
    glm::mat4 world;
};

// The corner is measured with y growing upwards from the bottom of the screen, while the layout
// inside the block counts downwards from its top. Frame converts between the two.
struct Label
{
    engine::TextBlock block;
    glm::vec2 topLeft;
};

// Owns the window, the renderer and everything drawn with them. Open has to succeed once before
// any other method is called, since the others dereference the renderer or the atlas without a
// check.
class Scene
{
public:
    // Builds the content once, so that Frame has no meshes or labels to create. On failure it
    // returns false with the reason in error, and the scene must not be used.
    bool Open(std::string& error)
    {
        engine::WindowOptions options;
        options.width = Width;
        options.height = Height;
        options.hidden = true;
        options.vsync = false;
        _window = engine::GlWindow::Create(options, error);
        if (!_window)
        {
            return false;
        }
        _renderer = engine::GlRenderer::Create(*_window, error);
        if (!_renderer)
        {
            return false;
        }
        engine::SurfaceNoise surface{0.08f, 1.6f, 4, 11, {0.22f, 0.30f, 0.45f, 1}, {0.75f, 0.62f, 0.45f, 1}};
        _planet = _renderer->CreateMesh(engine::ProceduralMesh::Icosphere(5, 3.0f, surface));
        // An icosahedron has 20 faces and each subdivision splits a triangle in four, so five
        // levels give 20 * 4^5 = 20,480. The number is written by hand and must follow the level
        // passed above.
        _planetTriangles = 20480;
        engine::MeshId shapes[] = {
            _renderer->CreateMesh(engine::ProceduralMesh::Box({0.3f, 0.3f, 0.3f}, {0.8f, 0.5f, 0.4f, 1})),
            _renderer->CreateMesh(engine::ProceduralMesh::Cone(0.15f, 0.4f, 10, {0.4f, 0.8f, 0.5f, 1})),
            _renderer->CreateMesh(engine::ProceduralMesh::Cylinder(0.12f, 0.4f, 12, {0.5f, 0.6f, 0.9f, 1})),
            _renderer->CreateMesh(engine::ProceduralMesh::Torus(0.18f, 0.06f, 16, 8, {0.8f, 0.4f, 0.9f, 1})),
        };
        for (int i = 0; i < 40; ++i)
        {
            // Over 40 models the doubled angle runs through about 4 pi, two turns around the
            // planet at radius 3.3, while the tripled one makes three waves in height. Model 10
            // has a = 1.57 and lands near (-3.3, -1.8, 0).
            float a = static_cast<float>(i) * 0.157f;
            glm::vec3 p(std::cos(a * 2.0f) * 3.3f, std::sin(a * 3.0f) * 1.8f, std::sin(a * 2.0f) * 3.3f);
            _models.push_back({shapes[i % 4], glm::translate(glm::mat4(1.0f), p)});
        }
        std::vector<std::uint8_t> panel(32 * 32 * 4, 255);
        _panelTexture = _renderer->CreateTexture(32, 32, engine::TextureFormat::Rgba8, panel.data());

        _glyphs = std::make_unique<engine::SdlGlyphSource>();
        _atlas = std::make_unique<engine::GlyphAtlas>(*_glyphs, 1024);
        for (int i = 0; i < 50; ++i)
        {
            Label label;
            engine::TextSettings settings;
            settings.fontSize = 26.0f;
            settings.wrap = false;
            label.block.SetSettings(settings);
            label.block.SetRectSize({300, 40});
            // Two columns of 25 rows, 48 units apart. Label 0 starts at (20, 1260) and label 49 at
            // (380, 108), so all of them begin inside the screen.
            label.topLeft = {static_cast<float>(20 + (i % 2) * 360), static_cast<float>(Height - 20 - (i / 2) * 48)};
            _labels.push_back(std::move(label));
        }
        engine::ParticleSettings trail;
        trail.looping = true;
        // At 120 particles a second living 0.8 seconds, about 96 are alive in steady play, which
        // stays below the limit of 128.
        trail.rate = 120;
        trail.lifetime = 0.8f;
        trail.maxParticles = 128;
        _trail = engine::ParticleSystem(trail);
        _trail.Play();
        _camera.position = {0, 4, 9};
        _camera.fieldOfView = 50;
        _camera.viewport = {Width, Height};
        _camera.LookAt({0, 0, 0});
        return true;
    }

    // Draws one complete picture. Apart from the trail, which moves on by one step per call, the
    // content depends only on the frame number.
    void Frame(int frame, engine::Image* capture = nullptr)
    {
        engine::Renderer& r = *_renderer;
        r.BeginFrame(Width, Height, {0, 0, 0, 1});
        r.DrawBackground({0.043f, 0.063f, 0.149f, 1}, {0.106f, 0.137f, 0.314f, 1});
        r.SetCamera(_camera);
        float spin = static_cast<float>(frame) * 0.01f;
        r.DrawMesh(_planet, {}, glm::rotate(glm::mat4(1.0f), spin, glm::vec3(0, 1, 0)));
        for (const Model& m : _models)
        {
            // The rotation is multiplied on the right of the placement, so each model turns about
            // its own centre and does not circle the planet.
            r.DrawMesh(m.mesh, {}, glm::rotate(m.world, spin * 3.0f, glm::vec3(0, 1, 0)));
        }
        _trail.Update(1.0f / 60.0f, {std::cos(spin) * 4.0f, 1.0f, std::sin(spin) * 4.0f});
        // Clearing a vector keeps its capacity, so once it has grown to the longest trail,
        // refilling it needs no new memory.
        _billboards.clear();
        _trail.AppendBillboards(_billboards);
        r.DrawBillboards(_billboards, 0, engine::BlendMode::Additive);

        for (int i = 0; i < 200; ++i)
        {
            engine::Quad2D q;
            float x = static_cast<float>((i % 10) * 70 + 10);
            // Twenty rows of ten quads. The last one, i = 199, sits at (640, 590) and ends at
            // (704, 616), still inside the 720 units of width.
            float y = static_cast<float>((i / 10) * 30 + 20);
            q.rect = {x, y, 64, 26};
            q.color = {0.12f, 0.16f, 0.29f, 0.94f};
            // The remainder picks one of four kinds, 50 quads each: rounded, sliced, radially
            // filled and plain.
            switch (i % 4)
            {
            case 0:
                q.cornerRadius = 10;
                break;
            case 1:
                q.texture = _panelTexture;
                q.type = engine::ImageType::Sliced;
                q.border = {8, 8, 8, 8};
                break;
            case 2:
                q.type = engine::ImageType::Filled;
                q.fillMethod = engine::FillMethod::Radial360;
                // The fill runs from 0 to 0.99 and starts over. In frame 160, quad 2 gives 162 %
                // 100 = 62 and so 0.62.
                q.fillAmount = static_cast<float>((frame + i) % 100) / 100.0f;
                break;
            default:
                break;
            }
            r.DrawQuad(q);
        }
        char text[64];
        for (std::size_t i = 0; i < _labels.size(); ++i)
        {
            Label& label = _labels[i];
            std::snprintf(text, sizeof(text), "Ore %zu: %d.%02dK", i, frame % 1000, static_cast<int>(i) % 100);
            label.block.SetText(text);
            const engine::TextLayoutResult& layout = label.block.Layout(*_atlas);
            // Laying out the text can put new glyphs on the atlas pages, so the upload comes after
            // it. It also comes before the quads, which need a texture for each page they name.
            UploadAtlas();
            for (const engine::GlyphQuad& g : layout.quads)
            {
                engine::Quad2D q;
                // Turns the downward layout position into the lower edge of an upward rectangle.
                // With a top of 1260, no offset, a glyph at 5 and a height of 20, the edge is 1260
                // - 5 - 20 = 1235.
                q.rect = {label.topLeft.x + layout.offset.x + g.position.x,
                          label.topLeft.y - layout.offset.y - g.position.y - g.size.y, g.size.x, g.size.y};
                q.texture = PageTexture(g.page);
                // The glyph stores two opposite corners and the quad takes a corner and a size:
                // corners (0.25, 0.5) and (0.375, 0.75) become a size of (0.125, 0.25).
                q.uv = {g.uv.x, g.uv.y, g.uv.z - g.uv.x, g.uv.w - g.uv.y};
                q.color = g.color;
                r.DrawQuad(q);
            }
        }
        r.EndFrame();
        // The pixels must be read before the swap, because GL leaves the content of the back
        // buffer undefined after it.
        if (capture != nullptr)
        {
            *capture = r.ReadPixels();
        }
        _renderer->Finish();
        _window->Swap();
    }

    std::uint64_t RasterizedGlyphs() const { return _atlas->RasterizedCount(); }
    const engine::RenderStats& Stats() const { return _renderer->Stats(); }
    int PlanetTriangles() const { return _planetTriangles; }

private:
    engine::TextureId PageTexture(int page) const
    {
        // A page without a texture yields 0 instead of an index past the end of the list.
        return page >= 0 && static_cast<std::size_t>(page) < _pages.size() ? _pages[page] : 0;
    }

    // Keeps the texture list parallel to the atlas pages, index for index. It runs once per label,
    // and a page with nothing new costs only the check of its dirty rectangle.
    void UploadAtlas()
    {
        for (std::size_t i = 0; i < _atlas->PageCount(); ++i)
        {
            const engine::AtlasPage& page = _atlas->Page(i);
            if (i >= _pages.size())
            {
                // Pages are visited in ascending order, so the new id lands exactly at index i.
                // The whole page is sent, which makes its dirty rectangle obsolete.
                _pages.push_back(_renderer->CreateTexture(page.width, page.height, engine::TextureFormat::Alpha8,
                                                          page.pixels.data()));
                _atlas->ClearDirty(i);
                continue;
            }
            if (page.dirty.width > 0 && page.dirty.height > 0)
            {
                // Points at the first changed byte; the full page width is passed on as the row
                // length. With one byte per pixel, a page width of 1024 and a rectangle at (10,
                // 3), the offset is 3 * 1024 + 10 = 3082.
                const std::uint8_t* first =
                    page.pixels.data() + static_cast<std::size_t>(page.dirty.y) * page.width + page.dirty.x;
                _renderer->UpdateTexture(_pages[i], page.dirty.x, page.dirty.y, page.dirty.width, page.dirty.height,
                                         first, page.width);
                _atlas->ClearDirty(i);
            }
        }
    }

    // Members are destroyed in reverse order, so the window outlives the renderer created on it,
    // and the glyph source below outlives the atlas that was built from it.
    std::unique_ptr<engine::GlWindow> _window;
    std::unique_ptr<engine::GlRenderer> _renderer;
    engine::MeshId _planet = 0;
    int _planetTriangles = 0;
    std::vector<Model> _models;
    engine::TextureId _panelTexture = 0;
    std::unique_ptr<engine::SdlGlyphSource> _glyphs;
    std::unique_ptr<engine::GlyphAtlas> _atlas;
    std::vector<engine::TextureId> _pages;
    std::vector<Label> _labels;
    engine::ParticleSystem _trail;
    std::vector<engine::Billboard> _billboards;
    engine::PerspectiveCamera _camera;
};

void BM_GameSceneFrame(benchmark::State& state)
{
    Scene scene;
    std::string error;
    if (!scene.Open(error))
    {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // The first frames pay for shader compilation, glyph rasterization and buffers growing to the longest
    // labels (three-digit frame numbers) and the full trail (a second of it); steady play is what counts.
    for (int i = 100; i < 160; ++i)
    {
        scene.Frame(i);
    }
    // OREBIT_BENCH_SCREENSHOT=file.png keeps a picture of the scene that was timed.
    if (const char* path = std::getenv("OREBIT_BENCH_SCREENSHOT"))
    {
        engine::Image image;
        // The picture is taken before the baselines are read, so the memory for reading the pixels
        // back is not counted as steady play.
        scene.Frame(160, &image);
        image.WritePng(path);
    }
    // The numbering goes on from the warm-up. Labels show the frame modulo 1000, so long runs
    // never need more digits than the warm-up has already drawn: frame 1005 prints as 5.
    int frame = 160;
    const std::uint64_t rasterizedBefore = scene.RasterizedGlyphs();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state)
    {
        scene.Frame(frame++);
    }
    // The difference is fixed first, because adding entries to the counters map allocates memory
    // itself.
    const long long allocated = bench::Allocations() - allocationsBefore;
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    if (allocated != 0)
    {
        state.SkipWithError("steady play allocated on the heap");
    }
    // The labels change their numbers every frame; only glyphs never drawn before may be rasterized (none here).
    state.counters["glyphs_rasterized_per_frame"] =
        static_cast<double>(scene.RasterizedGlyphs() - rasterizedBefore) / static_cast<double>(state.iterations());
    const engine::RenderStats& stats = scene.Stats();
    state.counters["triangles"] = stats.triangles;
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
