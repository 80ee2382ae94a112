/*
 * Checks the shape of the sample data and gives each constructed clip its own id from a
 * process-wide counter.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/errors.h"

#include <atomic>

namespace engine
{
namespace
{
std::uint64_t NextClipId()
{
    // Atomic, so clips made on different threads get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)),
      _id(NextClipId())
{
    if (sampleRate < 1 || channels < 1)
    {
        throw InvalidArgumentError("Audio clip needs a sample rate and at least one channel");
    }
    // The channel check must come first, or this could divide by zero. Seven samples in two
    // channels are rejected.
    if (_samples.size() % static_cast<size_t>(channels) != 0)
    {
        throw InvalidArgumentError("Audio clip samples are not a whole number of frames");
    }
}
} // namespace engine
