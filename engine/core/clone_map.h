// Original-to-copy table of one Instantiate, handed to the copies so they can repoint references into the copy.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

#include <unordered_map>

namespace engine
{
class CloneMap
{
public:
    // The copy of `original` (a node or component of the copied subtree), else nullptr.
    template <class T> T* Find(const T* original) const
    {
        auto it = _copies.find(static_cast<const SceneObject*>(original));
        return it == _copies.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // The copy if `reference` points into the copied subtree, else `reference` unchanged.
    template <class T> T* Remap(T* reference) const
    {
        T* copy = Find<T>(reference);
        return copy ? copy : reference;
    }
    template <class T> Handle<T> Remap(const Handle<T>& reference) const { return Handle<T>(Remap(reference.Get())); }

    void Add(const SceneObject& original, SceneObject& copy) { _copies[&original] = &copy; }

private:
    std::unordered_map<const SceneObject*, SceneObject*> _copies;
};
} // namespace engine
