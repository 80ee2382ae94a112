/*
 * Ties a component to its node: scene, engine and routine requests go through _node, and give
 * null, an empty handle or no action while it is unattached.
 */
#include "engine/core/component.h"

#include "engine/core/lifecycle_access.h"
#include "engine/core/node.h"

namespace engine
{
Component::~Component() { LifecycleAccess::MarkDead(*this); }

Scene* Component::GetScene() const { return _node ? _node->GetScene() : nullptr; }

Engine* Component::GetEngine() const { return _node ? _node->GetEngine() : nullptr; }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    // Must follow the assignment, so that Refresh works from the new flag.
    LifecycleAccess::Refresh(*this);
}

RoutineHandle Component::StartRoutine(FrameRoutine routine)
{
    if (_node == nullptr)
    {
        return {};
    }
    return _node->StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines()
{
    if (_node != nullptr)
    {
        _node->StopRoutinesOf(this);
    }
}
} // namespace engine
