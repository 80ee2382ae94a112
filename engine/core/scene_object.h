// Base of everything a Handle<T> can point at (nodes and components): owns the liveness token handles share.
#pragma once

#include <cstdint>

namespace engine
{
namespace detail
{
// Shared between an object and the handles to it; outlives the object while handles remain.
// Not atomic: scene objects and their handles belong to the main thread.
struct LifeToken
{
    std::uint32_t refs = 0;
    bool alive = true;
};
} // namespace detail

class SceneObject
{
public:
    virtual ~SceneObject();
    SceneObject& operator=(const SceneObject&) = delete;

    // True from the Destroy request until the object is gone (handles still test true meanwhile).
    bool IsDestroying() const { return _destroying; }

protected:
    SceneObject() = default;
    // A copy is a new object: it gets its own token and is not destroying.
    SceneObject(const SceneObject&) {}

private:
    template <class T> friend class Handle;
    friend struct LifecycleAccess;
    detail::LifeToken* Token() const;

    mutable detail::LifeToken* _token = nullptr; // made on the first handle
    bool _destroying = false;
    bool _dead = false; // handles already invalidated
};
} // namespace engine
