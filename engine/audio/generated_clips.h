// The clips the game makes from code at start-up, so no sound file is needed.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>

namespace engine
{
class GeneratedClips
{
public:
    // A short bright blip for buttons; other frequencies give a family of related blips.
    static std::unique_ptr<AudioClip> UiBlip(float frequency = 1200.0f);
    // A rising four-note chime for a successful purchase.
    static std::unique_ptr<AudioClip> PurchaseChime();
    // Two low falling buzzes for a refused action.
    static std::unique_ptr<AudioClip> RefusalBuzz();
    // Four bars of a calm arpeggio over a pad and bass, made to loop.
    static std::unique_ptr<AudioClip> MusicLoop();
    // A soft wind-like noise bed with a low drone, made to loop.
    static std::unique_ptr<AudioClip> AmbienceLoop();

    static constexpr float kMusicLoopLength = 12.0f;
    static constexpr float kAmbienceLoopLength = 8.0f;
};
} // namespace engine
