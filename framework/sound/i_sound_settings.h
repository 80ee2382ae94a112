// The player's stored sound switches as the sound player reads them at every request. The game's settings asset
// implements it; the sound system cannot see the game layer.
#pragma once

namespace SoundSystem
{
class ISoundSettings
{
public:
    virtual ~ISoundSettings() = default;
    // Interface sounds (every UISoundType value).
    virtual bool UISoundOn() const = 0;
    // The background music (every GeneralSoundType value).
    virtual bool AtmosphereSoundOn() const = 0;
};
} // namespace SoundSystem
