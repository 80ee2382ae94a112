/*
 * Hands its work to one shared tween world, which the frame hook and the handles also reach. For
 * first looks for a runner in the engine and builds, seeds and hooks one up only when none is
 * there, so repeated calls add no second hook while that runner stays registered.
 */
#include "engine/tween/tween_runner.h"

#include "engine/tween/sequence_tween.h"

#include <limits>

namespace engine
{
TweenRunner::TweenRunner(std::uint32_t seed) : _world(std::make_shared<detail::TweenWorld>(seed)) {}

TweenRunner::~TweenRunner()
{
    _world->KillAll();
    _world->alive = false;
}

TweenRunner& TweenRunner::For(Engine& engine)
{
    if (TweenRunner* runner = engine.Get<TweenRunner>())
    {
        return *runner;
    }
    auto seed = static_cast<std::uint32_t>(engine.GetRandom().Range(0, std::numeric_limits<int>::max()));
    TweenRunner& runner = engine.Emplace(std::make_unique<TweenRunner>(seed));
    // The hook holds the world, not the runner: a runner replaced or gone leaves a hook that does nothing.
    std::weak_ptr<detail::TweenWorld> world = runner._world;
    engine.AddFrameHook(FramePhase::AfterUpdate,
                        [world](Engine& e)
                        {
                            auto live = world.lock();
                            // Locking can succeed after the runner is gone if something else still
                            // shares the world, so the flag is tested too.
                            if (live && live->alive)
                            {
                                live->Step(e.GetTime().DeltaTime(), e.GetTime().UnscaledDeltaTime());
                            }
                        });
    return runner;
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) { _world->Step(deltaTime, unscaledDeltaTime); }

Sequence TweenRunner::CreateSequence()
{
    auto& sequence = _world->Acquire<detail::SequenceTween>();
    sequence.ease = Ease::Linear;
    return Sequence(_world, &sequence);
}

int TweenRunner::KillTweensOf(const SceneObject& target, bool complete)
{
    return _world->KillTweensOf(&target, complete);
}

void TweenRunner::KillAll() { _world->KillAll(); }
} // namespace engine
