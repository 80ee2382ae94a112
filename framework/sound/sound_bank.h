// What the two banks share: a list of (value, clip, default volume) entries searched first-match.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/core/log.h"
#include "framework/sound/sound_clip.h"
#include "framework/sound/sound_type.h"

#include <vector>

namespace SoundSystem::Detail
{
// E is the bank's enumeration, Element its entry type. A derived bank supplies the storage through
// Entries(), and both lookups go through Find.
template <class E, class Element> class SoundBank : public SoundType
{
public:
    std::type_index EnumType() const override { return typeid(E); }

    const engine::AudioClip* GetAudioClip(SoundEnum soundType) const override
    {
        // Must come before As<E>(), which just casts the stored int: value 0 of another
        // enumeration would otherwise match this bank's value 0.
        if (!soundType.Is<E>())
        {
            engine::Log::Error("Incorrect Type in GetAudioClip() method");
            return nullptr;
        }
        const Element* entry = Find(soundType.As<E>());
        // The first Clip() yields the asset, the second its audio, so looking up a recipe for the
        // first time also renders it. A missing entry or clip gives null.
        return entry != nullptr && entry->Clip() ? &entry->Clip()->Clip() : nullptr;
    }

    float GetDefaultVolume(SoundEnum soundType) const override
    {
        if (!soundType.Is<E>())
        {
            engine::Log::Error("Incorrect Type in GetDefaultVolume() method");
            return 1.0f;
        }
        const Element* entry = Find(soundType.As<E>());
        return entry != nullptr ? entry->defaultVolume : 1.0f;
    }

protected:
    // The result points into the bank's own vector, so changing that list can invalidate it.
    const Element* Find(E value) const
    {
        for (const Element& entry : Entries())
        {
            if (entry.Value() == value)
            {
                return &entry;
            }
        }
        return nullptr;
    }
    virtual const std::vector<Element>& Entries() const = 0;
};
} // namespace SoundSystem::Detail
