// The pool record of one reusable sound source.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/routine_handle.h"

namespace SoundSystem
{
class TemporaryAudioSource
{
public:
    TemporaryAudioSource& SetObjectAttached(engine::Node* owner)
    {
        objectAttached = owner;
        return *this;
    }
    engine::Node* GetObjectAttached() const { return objectAttached.Get(); }
    TemporaryAudioSource& SetAudioObject(engine::Node* object)
    {
        audioObject = object;
        return *this;
    }
    // Null once the object is gone (destroyed together with an owner it was attached to).
    engine::Node* GetAudioObject() const { return audioObject.Get(); }
    TemporaryAudioSource& SetStopRoutine(engine::RoutineHandle routine)
    {
        stopRoutine = routine;
        return *this;
    }
    const engine::RoutineHandle& GetStopRoutine() const { return stopRoutine; }
    TemporaryAudioSource& SetStopOnSceneChange(bool stop)
    {
        stopOnSceneChange = stop;
        return *this;
    }
    bool GetStopOnSceneChange() const { return stopOnSceneChange; }

private:
    engine::Handle<engine::Node> objectAttached;
    engine::Handle<engine::Node> audioObject;
    engine::RoutineHandle stopRoutine;
    bool stopOnSceneChange = false;
};
} // namespace SoundSystem
