// The pool and the playing list behind a TweenRunner, shared with the handles so that a handle outliving its
// runner stays safe. Internal.
#pragma once

#include "engine/core/random.h"
#include "engine/tween/tween_base.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::detail
{
class TweenWorld
{
public:
    explicit TweenWorld(std::uint32_t seed) : random(seed) {}

    // A reset pool object of type T, in the playing list.
    template <class T> T& Acquire()
    {
        std::vector<TweenBase*>& free = _free[std::type_index(typeid(T))];
        T* tween;
        if (free.empty())
        {
            auto made = std::make_unique<T>();
            tween = made.get();
            _all.push_back(std::move(made));
        }
        else
        {
            tween = static_cast<T*>(free.back());
            free.pop_back();
        }
        tween->world = this;
        tween->state = TweenBase::State::Playing;
        tween->inActiveList = true;
        ++tween->generation;
        _playing.push_back(tween);
        return *tween;
    }

    void Step(float deltaTime, float unscaledDeltaTime);
    // Ends the tween (killed): no callbacks. A tween in a sequence cannot be killed on its own: the sequence is.
    void Kill(TweenBase& tween, bool complete);
    int KillTweensOf(const SceneObject* target, bool complete);
    void KillAll();
    // Back to the pool once it has ended, is in no list or sequence and no handle points at it.
    void ReleaseIfUnused(TweenBase& tween);
    // Takes the tween out of the playing list for a sequence.
    void Adopt(TweenBase& child, TweenBase& sequence);

    std::size_t PlayingCount() const;
    std::size_t PooledCount() const { return _all.size(); }

    Random random;
    bool alive = true; // false once the runner is gone

private:
    void Compact();
    void Free(TweenBase& tween);

    std::vector<std::unique_ptr<TweenBase>> _all;
    std::unordered_map<std::type_index, std::vector<TweenBase*>> _free;
    std::vector<TweenBase*> _playing;
    std::vector<TweenBase*> _ended;
    int _stepping = 0;
};
} // namespace engine::detail
