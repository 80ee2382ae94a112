// The engine's audio service: one device, the mixer and the source pool, stepped once a frame.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source_pool.h"

#include <memory>

namespace engine
{
class Engine;

class AudioSystem
{
public:
    // Throws MissingArgumentError for a null device or mixer.
    AudioSystem(std::unique_ptr<AudioDevice> device, std::unique_ptr<AudioMixer> mixer);
    // AudioDevice::Open() and the default mixer.
    static std::unique_ptr<AudioSystem> CreateDefault();
    // Makes `audio` the engine's AudioSystem service (the engine owns it) and updates it after LateUpdate every
    // frame with the unscaled delta: sound runs in real time whatever the time scale.
    static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioSystem> audio);

    AudioDevice& Device() { return *_device; }
    AudioMixer& Mixer() { return *_mixer; }
    AudioSourcePool& Pool() { return *_pool; }

    // Advances the device clock, frees finished pooled sources and applies mixer changes.
    void Update(float deltaSeconds);

private:
    std::unique_ptr<AudioDevice> _device;
    std::unique_ptr<AudioMixer> _mixer;
    // Declared last: its sources stop their voices before the device goes.
    std::unique_ptr<AudioSourcePool> _pool;
};
} // namespace engine
