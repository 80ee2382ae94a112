#include "engine/core/scene_object.h"

#include "engine/core/lifecycle_access.h"

namespace engine
{
SceneObject::~SceneObject() { LifecycleAccess::MarkDead(*this); }

detail::LifeToken* SceneObject::Token() const
{
    if (_token == nullptr)
    {
        _token = new detail::LifeToken();
        if (_dead)
        {
            // Handles made while the object is being freed must not see it alive; the handle frees this token.
            detail::LifeToken* token = _token;
            token->alive = false;
            _token = nullptr;
            return token;
        }
    }
    return _token;
}

void LifecycleAccess::MarkDead(SceneObject& object)
{
    object._dead = true;
    if (object._token != nullptr)
    {
        object._token->alive = false;
        if (object._token->refs == 0)
        {
            delete object._token;
        }
        object._token = nullptr;
    }
}
} // namespace engine
