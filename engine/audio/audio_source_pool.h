// Reusable sources. Play() takes a free source (making one when none is free; the pool never shrinks) and the
// source comes back by itself once its clip has played out; a looping one stays out until Release(). Acquire()
// lends a source that only Release() brings back.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
class AudioMixerGroup;

class AudioSourcePool
{
public:
    struct PlayOptions
    {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        AudioMixerGroup* group = nullptr;
    };

    explicit AudioSourcePool(AudioDevice& device, size_t initialSize = 0);

    AudioSource& Play(const AudioClip& clip, const PlayOptions& options);
    AudioSource& Acquire();
    // Stops the source, resets it and makes it free. A source from another pool, or one already free,
    // is left alone.
    void Release(AudioSource& source);
    // Frees finished sources played with Play() and pushes mixer changes to the sounding ones; once a frame.
    void Update();

    size_t Size() const { return _entries.size(); }
    size_t FreeCount() const;

private:
    struct Entry
    {
        std::unique_ptr<AudioSource> source;
        bool inUse = false;
        bool returnsWhenDone = false;
    };
    Entry& Take();

    AudioDevice& _device;
    std::vector<Entry> _entries;
};
} // namespace engine
