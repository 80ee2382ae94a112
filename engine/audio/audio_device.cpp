/*
 * Tries the SDL device first and falls back to the null device, putting the error text of the
 * failed attempt into the warning.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/sdl/sdl_audio_device.h"
#include "engine/core/log.h"

#include <string>

namespace engine
{
std::unique_ptr<AudioDevice> AudioDevice::Open()
{
    std::string error;
    if (std::unique_ptr<AudioDevice> device = SdlAudioDevice::TryOpen(error))
    {
        return device;
    }
    Log::Warning("No audio device (" + error + "); running muted");
    return std::make_unique<NullAudioDevice>();
}
} // namespace engine
