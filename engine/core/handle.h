// Weak reference to a scene object: tests false once its target has been destroyed. Cheap to copy (one counter).
#pragma once

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

#include <concepts>
#include <cstddef>

namespace engine
{
// Main thread only, like the objects it points at. A handle to an object that is being destroyed (Destroy was
// called, the end of the frame has not come) still tests true; ask IsDestroying() for that.
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _token(target ? static_cast<const SceneObject*>(target)->Token() : nullptr)
    {
        Retain();
    }
    Handle(T& target) : Handle(&target) {}
    Handle(const Handle& other) : _target(other._target), _token(other._token) { Retain(); }
    Handle(Handle&& other) noexcept : _target(other._target), _token(other._token)
    {
        other._target = nullptr;
        other._token = nullptr;
    }
    // Upcasts: Handle<Derived> converts to Handle<Base>.
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : _target(other._target), _token(other._token)
    {
        Retain();
    }
    ~Handle() { Release(); }

    Handle& operator=(const Handle& other)
    {
        Handle copy(other);
        Swap(copy);
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept
    {
        Handle moved(static_cast<Handle&&>(other));
        Swap(moved);
        return *this;
    }

    // The target, or nullptr once it is destroyed.
    T* Get() const { return _token && _token->alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws InvalidOperationError on a destroyed or empty handle instead of touching freed memory.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = Handle(); }

    // Same target (both destroyed or empty handles compare equal to nullptr).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U> friend class Handle;

    T& Checked() const
    {
        T* target = Get();
        if (target == nullptr)
        {
            throw InvalidOperationError("the object behind this handle has been destroyed");
        }
        return *target;
    }
    void Retain()
    {
        if (_token)
        {
            ++_token->refs;
        }
    }
    void Release()
    {
        if (_token && --_token->refs == 0 && !_token->alive)
        {
            delete _token;
        }
        _token = nullptr;
        _target = nullptr;
    }
    void Swap(Handle& other) noexcept
    {
        T* target = _target;
        detail::LifeToken* token = _token;
        _target = other._target;
        _token = other._token;
        other._target = target;
        other._token = token;
    }

    T* _target = nullptr;
    detail::LifeToken* _token = nullptr;
};
} // namespace engine
