/*
 * Owns the device, mixer and pool, and builds the pool last because its sources keep a reference
 * to the device.
 */
#include "engine/audio/audio_system.h"

#include "engine/core/errors.h"

namespace engine
{
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, std::unique_ptr<AudioMixer> mixer)
    : _device(std::move(device)), _mixer(std::move(mixer))
{
    if (!_device || !_mixer)
    {
        throw MissingArgumentError("Audio system needs a device and a mixer");
    }
    _pool = std::make_unique<AudioSourcePool>(*_device);
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault()
{
    return std::make_unique<AudioSystem>(AudioDevice::Open(), AudioMixer::CreateDefault());
}

void AudioSystem::Update(float deltaSeconds)
{
    // The device goes first, so a voice that ends in this step is already over when the pool looks
    // for finished sources.
    _device->Update(deltaSeconds);
    _pool->Update();
}
} // namespace engine
