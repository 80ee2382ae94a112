// Plays every tween of an engine: pooled tween objects, stepped once per frame after the Update calls (and after
// frame routines), by scaled or unscaled time per tween.
//
// Any module adds tweens of its own properties with To, Punch and Shake on a getter and setter; the target is a
// Node or Component, held by Handle, so destroying it kills its tweens. The UI module, for instance:
//
//   TweenHandle TweenAnchoredPosition(RectTransform& rect, const glm::vec2& to, float duration)
//   {
//       return TweenRunner::For(rect).To<glm::vec2>(
//           rect, [](RectTransform& r) { return r.AnchoredPosition(); },
//           [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }, to, duration);
//   }
//   TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration)   // images and labels alike
//   {
//       return TweenRunner::For(group).To<float>(
//           group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to,
//           duration);
//   }
//   TweenHandle PunchAnchoredPosition(RectTransform& rect, const glm::vec2& strength, float duration)
//   {
//       return TweenRunner::For(rect).Punch<glm::vec2>(rect, getter, setter, strength, duration);
//   }
//
// Value types: float, glm::vec2, glm::vec3, glm::vec4, Color, glm::quat (specialize TweenTraits for more; punch
// and shake take float, vec2 and vec3). Main thread only.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/offset_path_tween.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_world.h"
#include "engine/tween/value_tween.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine
{
class TweenRunner
{
public:
    // Stand-alone (tests, tools): step it by hand with Step.
    explicit TweenRunner(std::uint32_t seed = 1);
    // Kills every tween; handles that remain answer as killed.
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The engine's runner: made on first use, owned by the engine as its TweenRunner service, stepped by an
    // AfterUpdate frame hook, seeded from the engine's random source.
    static TweenRunner& For(Engine& engine);
    // The runner of the engine the object's scene runs in. InvalidOperationError for an object outside one.
    template <class Target> static TweenRunner& For(const Target& target)
    {
        Engine* engine = target.GetEngine();
        if (engine == nullptr)
        {
            throw InvalidOperationError("cannot tween an object that is not in a scene of an engine");
        }
        return For(*engine);
    }

    void Step(float deltaTime, float unscaledDeltaTime);

    // Tweens the value from what `get(target)` answers when the tween starts (after its delay) to `end`.
    template <class T, class Target, class Getter, class Setter>
    TweenHandle To(Target& target, Getter get, Setter set, const T& end, float duration)
    {
        static_assert(std::is_base_of_v<SceneObject, Target>, "a tween target is a Node or a Component");
        auto& tween = _world->Acquire<detail::ValueTween<T>>();
        Bind(tween, target, std::move(get), std::move(set));
        tween.given = end;
        tween.duration = ValidDuration(duration);
        return TweenHandle(_world, &tween);
    }

    // Pushes the value toward `strength` and springs back to the start in vibrato x duration swings; elasticity
    // 0..1 is how far each swing goes past the start (0: never). Ends exactly at the start.
    template <class T, class Target, class Getter, class Setter>
    TweenHandle Punch(Target& target, Getter get, Setter set, const T& strength, float duration, int vibrato = 10,
                      float elasticity = 1.0f)
    {
        auto& tween = MakePath<T>(target, std::move(get), std::move(set), duration);
        detail::BuildPunchPath(tween.points, TweenTraits<T>::ToOffset(strength), tween.duration, vibrato, elasticity);
        return TweenHandle(_world, &tween);
    }

    // Shakes the value around its start up to `strength` (per axis), in vibrato x duration swings whose turns are
    // random up to `randomness` degrees (0..180), from this runner's random source. snapping rounds every value to
    // whole units; fadeOut weakens the swings to nothing. vec2 and float shake in their plane. Ends at the start.
    template <class T, class Target, class Getter, class Setter>
    TweenHandle Shake(Target& target, Getter get, Setter set, const T& strength, float duration, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true)
    {
        auto& tween = MakePath<T>(target, std::move(get), std::move(set), duration);
        tween.snap = snapping;
        detail::BuildShakePath(tween.points, TweenTraits<T>::ToOffset(strength), tween.duration, vibrato, randomness,
                               fadeOut, !std::is_same_v<T, glm::vec3>, _world->random);
        return TweenHandle(_world, &tween);
    }

    // An empty sequence, playing (it completes at once unless items are added in this frame).
    Sequence CreateSequence();

    // Kills (or completes) every playing tween of this object, and every sequence with a tween of it.
    // Returns how many top-level tweens ended.
    int KillTweensOf(const SceneObject& target, bool complete = false);
    void KillAll();

    std::size_t PlayingCount() const { return _world->PlayingCount(); }
    // The source of shake directions; seed it for repeatable shakes.
    Random& GetRandom() { return _world->random; }

private:
    static float ValidDuration(float duration)
    {
        if (!(duration >= 0.0f))
        {
            throw InvalidArgumentError("a tween's duration must be zero or more");
        }
        return duration;
    }

    template <class Tween, class Target, class Getter, class Setter>
    static void Bind(Tween& tween, Target& target, Getter get, Setter set)
    {
        Target* object = &target;
        tween.target = Handle<SceneObject>(static_cast<SceneObject*>(object));
        tween.get = [object, get = std::move(get)]() { return get(*object); };
        tween.set = [object, set = std::move(set)](const auto& value) { set(*object, value); };
    }

    template <class T, class Target, class Getter, class Setter>
    detail::OffsetPathTween<T>& MakePath(Target& target, Getter get, Setter set, float duration)
    {
        static_assert(std::is_base_of_v<SceneObject, Target>, "a tween target is a Node or a Component");
        auto& tween = _world->Acquire<detail::OffsetPathTween<T>>();
        Bind(tween, target, std::move(get), std::move(set));
        tween.duration = ValidDuration(duration);
        tween.ease = Ease::Linear; // the path itself carries the shape
        return tween;
    }

    std::shared_ptr<detail::TweenWorld> _world;
};
} // namespace engine
