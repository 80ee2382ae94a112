/*
 * Plays a clip from a scene node, with a gain that depends on the distance to the current
 * listener. Play creates the engine voice on demand, copies the settings into it and starts it.
 * LateUpdate then recomputes the gain while a voice exists, so movement is heard during playback.
 */
#include "framework/sound/sound_source.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "framework/sound/sound_listener.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace SoundSystem
{
SoundSource::SoundSource() = default;

SoundSource::~SoundSource() = default;

engine::AudioSource* SoundSource::Voice()
{
    if (!_voice)
    {
        engine::Engine* engine = GetEngine();
        engine::AudioSystem* audio = engine != nullptr ? engine->Get<engine::AudioSystem>() : nullptr;
        // Nothing is stored on this path, so a later call tries again and succeeds once an audio
        // system is set.
        if (audio == nullptr)
        {
            return nullptr;
        }
        _voice = std::make_unique<engine::AudioSource>(audio->Device());
    }
    return _voice.get();
}

// Mixes a constant part with a distance-based part. With a blend of 0.5 and a rolloff of 0.4 the
// gain is 0.5 + 0.5 * 0.4 = 0.7.
float SoundSource::PositionalGain() const
{
    const float blend = std::clamp(_spatialBlend, 0.0f, 1.0f);
    if (blend == 0.0f)
    {
        return 1.0f;
    }
    SoundListener* listener = SoundListener::Current(GetEngine());
    const glm::vec3 ear = listener != nullptr ? listener->GetNode().Position() : glm::vec3(0.0f);
    const float distance = glm::length(GetNode().Position() - ear);
    float rolloff = 1.0f;
    if (distance > kMinDistance)
    {
        const float range = _maxDistance - kMinDistance;
        // Falls in a straight line from 1 at kMinDistance to 0 at _maxDistance. Without a positive
        // range the division makes no sense, so everything beyond kMinDistance gets rolloff 0.
        rolloff = range > 0.0f ? std::clamp((_maxDistance - distance) / range, 0.0f, 1.0f) : 0.0f;
    }
    return 1.0f - blend + blend * rolloff;
}

void SoundSource::PushGain()
{
    if (_voice)
    {
        _voice->SetVolume(std::clamp(_volume, 0.0f, 1.0f) * PositionalGain());
    }
}

void SoundSource::Play()
{
    engine::AudioSource* voice = Voice();
    if (voice == nullptr)
    {
        return;
    }
    voice->SetClip(_clip);
    voice->SetPitch(_pitch);
    voice->SetLoop(_loop);
    voice->SetOutputGroup(_group);
    // Comes before Play() so the sound does not start with the gain of an earlier playback.
    PushGain();
    voice->Play();
}

void SoundSource::Stop()
{
    if (_voice)
    {
        _voice->Stop();
    }
}

bool SoundSource::IsPlaying() const { return _voice && _voice->IsPlaying(); }

void SoundSource::LateUpdate()
{
    // Follows the listener and the mixer: a volume slider moves a sounding loop too.
    if (_voice)
    {
        PushGain();
        _voice->Refresh();
    }
}

void SoundSource::OnDisable() { Stop(); }
} // namespace SoundSystem
