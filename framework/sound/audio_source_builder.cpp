/*
 * Turns the builder's optional settings into a configured SoundSource on an audio object.
 * BuildSoundEffect deals with the record and the object's name, then passes the object to
 * PrepareAudioSourceAndObject, which also works alone on a node that has no record.
 */
#include "framework/sound/audio_source_builder.h"

#include "engine/core/node.h"
#include "framework/sound/sound_source.h"
#include "framework/sound/temporary_audio_source.h"

#include <string>

namespace SoundSystem
{
SoundSource& AudioSourceBuilder::BuildSoundEffect(TemporaryAudioSource& unusedAudio, SoundEnum soundType) const
{
    engine::Node& object = *unusedAudio.GetAudioObject();
    unusedAudio.SetStopOnSceneChange(stopOnSceneChange.value_or(defaultStopOnSceneChange)).SetObjectAttached(father);
    object.SetName(std::string(soundType.Name()) + "Audio");
    return PrepareAudioSourceAndObject(object);
}

SoundSource& AudioSourceBuilder::PrepareAudioSourceAndObject(engine::Node& object) const
{
    object.SetPosition(initPosition.value_or(glm::vec3(0.0f)));
    object.SetParent(father, true);
    SoundSource* source = object.GetComponent<SoundSource>();
    // A reused object keeps its source. Every setting below is written again, with the default
    // where unset, so no pitch, volume or loop flag from an earlier sound carries over.
    if (source == nullptr)
    {
        source = &object.AddComponent<SoundSource>();
    }
    source->SetPitch(pitch.value_or(defaultPitch));
    source->SetVolume(volume.value_or(defaultVolume));
    source->SetMaxDistance(effectArea.value_or(defaultEffectArea));
    source->SetSpatialBlend(spatialBlend.value_or(defaultSpatialBlend));
    source->SetLoop(isLoop.value_or(defaultIsLoop));
    source->SetRolloffMode(AudioRolloffMode::Linear);
    return *source;
}
} // namespace SoundSystem
