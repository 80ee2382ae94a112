/*
 * Hands out sources from a list of entries and takes them back, with inUse marking the lent ones
 * and returnsWhenDone those that Update may reclaim. Play and Acquire both draw from Take and
 * differ only in that second flag. Both ways back, Release and Update, reset the source first, so
 * the next user starts from defaults.
 */
#include "engine/audio/audio_source_pool.h"

#include <algorithm>

namespace engine
{
AudioSourcePool::AudioSourcePool(AudioDevice& device, size_t initialSize) : _device(device)
{
    for (size_t i = 0; i < initialSize; ++i)
    {
        _entries.push_back({std::make_unique<AudioSource>(_device)});
    }
}

// The reference is good only until the list next grows; the source itself sits behind a pointer
// and does not move.
AudioSourcePool::Entry& AudioSourcePool::Take()
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.inUse; });
    if (it == _entries.end())
    {
        _entries.push_back({std::make_unique<AudioSource>(_device)});
        it = std::prev(_entries.end());
    }
    it->inUse = true;
    return *it;
}

AudioSource& AudioSourcePool::Play(const AudioClip& clip, const PlayOptions& options)
{
    Entry& entry = Take();
    entry.returnsWhenDone = true;
    AudioSource& source = *entry.source;
    source.SetClip(&clip);
    source.SetVolume(options.volume);
    source.SetPitch(options.pitch);
    source.SetLoop(options.loop);
    source.SetOutputGroup(options.group);
    source.Play();
    return source;
}

AudioSource& AudioSourcePool::Acquire()
{
    Entry& entry = Take();
    entry.returnsWhenDone = false;
    return *entry.source;
}

void AudioSourcePool::Release(AudioSource& source)
{
    for (Entry& entry : _entries)
    {
        if (entry.source.get() == &source && entry.inUse)
        {
            entry.source->Reset();
            entry.inUse = false;
            entry.returnsWhenDone = false;
        }
    }
}

void AudioSourcePool::Update()
{
    for (Entry& entry : _entries)
    {
        if (!entry.inUse)
        {
            continue;
        }
        // A Play that started no voice also reads as finished, so its source comes back here too.
        if (entry.returnsWhenDone && !entry.source->IsPlaying())
        {
            entry.source->Reset();
            entry.inUse = false;
            entry.returnsWhenDone = false;
            continue;
        }
        entry.source->Refresh();
    }
}

size_t AudioSourcePool::FreeCount() const
{
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.inUse; }));
}
} // namespace engine
