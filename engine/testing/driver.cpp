/*
 * Tests drive the engine by hand: Boot loads a scene, then Step and Advance push time through
 * RunFrame, which moves the clock and the engine together. Nothing runs between those calls, so
 * results depend on the deltas and the seed instead of real time.
 */
#include "engine/testing/driver.h"

#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

#include <cmath>
#include <string>

namespace engine::testing
{
Driver::Driver(double frameDelta, std::uint32_t seed) : _engine(std::make_unique<Engine>(_clock))
{
    SetFrameDelta(frameDelta);
    _engine->GetRandom().Seed(seed);
    engine::Log::SetEcho(false);
}

Driver::~Driver()
{
    // The engine goes first, so lines logged during its shutdown are not echoed either.
    _engine.reset();
    engine::Log::SetEcho(true);
}

void Driver::SetFrameDelta(double seconds)
{
    // The negated comparison also rejects NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds))
    {
        throw InvalidArgumentError("the frame delta must be a positive number of seconds");
    }
    _frameDelta = seconds;
}

Scene& Driver::Boot(std::string_view sceneName) { return _engine->Scenes().LoadImmediately(sceneName); }

Scene& Driver::Boot(SceneBuilder builder, std::string sceneName)
{
    Register(sceneName, std::move(builder));
    return Boot(sceneName);
}

void Driver::RunFrame(double delta)
{
    // The clock moves first, so code in the frame already reads the new time.
    _clock.AdvanceSeconds(delta);
    _engine->Frame(delta);
}

void Driver::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        RunFrame(_frameDelta);
    }
}

void Driver::Advance(double seconds)
{
    if (!(seconds > 0.0))
    {
        return;
    }
    // The small slack keeps 1.0 s at 1/60 s per frame at 60 frames instead of 59 plus a sliver.
    auto whole = static_cast<long long>(std::floor(seconds / _frameDelta + 1e-9));
    for (long long i = 0; i < whole; ++i)
    {
        RunFrame(_frameDelta);
    }
    // At 1/60 s, 0.04 s gives two whole frames and a rest of about 0.0067 s. The slack can leave a
    // tiny negative rest, which the test below skips.
    double rest = seconds - static_cast<double>(whole) * _frameDelta;
    if (rest > 1e-9)
    {
        RunFrame(rest);
    }
}

Node* Driver::Find(std::string_view path) const
{
    SceneManager& scenes = _engine->Scenes();
    if (Node* node = scenes.Current().Find(path))
    {
        return node;
    }
    // A node in the current scene hides one with the same path in the persistent scene.
    return scenes.Persistent().Find(path);
}

Node& Driver::Get(std::string_view path) const
{
    Node* node = Find(path);
    if (node == nullptr)
    {
        throw MissingKeyError("no node at '" + std::string(path) + "'");
    }
    return *node;
}
} // namespace engine::testing
