// Optional settings for one playback, each setter returning the builder; unset options take the defaults.
#pragma once

#include "framework/sound/sound_enum.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine
{
class Node;
}

namespace SoundSystem
{
class SoundSource;
class TemporaryAudioSource;

class AudioSourceBuilder
{
public:
    static constexpr float defaultPitch = 1.0f;
    static constexpr float defaultVolume = 1.0f;
    static constexpr float defaultEffectArea = 200.0f;
    static constexpr float defaultSpatialBlend = 1.0f;
    static constexpr bool defaultIsLoop = false;
    static constexpr bool defaultStopOnSceneChange = false;

    AudioSourceBuilder& SetEnumType(SoundEnum value)
    {
        enumType = value;
        return *this;
    }
    AudioSourceBuilder& SetPitch(float value)
    {
        pitch = value;
        return *this;
    }
    AudioSourceBuilder& SetVolume(float value)
    {
        volume = value;
        return *this;
    }
    // Maximum hearing distance.
    AudioSourceBuilder& SetEffectArea(float value)
    {
        effectArea = value;
        return *this;
    }
    AudioSourceBuilder& SetSpatialBlend(float value)
    {
        spatialBlend = value;
        return *this;
    }
    AudioSourceBuilder& SetInitPosition(glm::vec3 value)
    {
        initPosition = value;
        return *this;
    }
    AudioSourceBuilder& SetFather(engine::Node* value)
    {
        father = value;
        return *this;
    }
    AudioSourceBuilder& SetIsLoop(bool value)
    {
        isLoop = value;
        return *this;
    }
    AudioSourceBuilder& SetStopOnSceneChange(bool value)
    {
        stopOnSceneChange = value;
        return *this;
    }

    const std::optional<SoundEnum>& GetEnumType() const { return enumType; }
    const std::optional<float>& GetPitch() const { return pitch; }
    const std::optional<float>& GetVolume() const { return volume; }
    const std::optional<float>& GetEffectArea() const { return effectArea; }
    const std::optional<float>& GetSpatialBlend() const { return spatialBlend; }
    const std::optional<glm::vec3>& GetInitPosition() const { return initPosition; }
    engine::Node* GetFather() const { return father; }
    const std::optional<bool>& GetIsLoop() const { return isLoop; }
    const std::optional<bool>& GetStopOnSceneChange() const { return stopOnSceneChange; }

    // Stores the stop-on-scene-change flag and the owner in the record, names its object after the value
    // ("<name>Audio") and prepares it. The record must hold an object.
    SoundSource& BuildSoundEffect(TemporaryAudioSource& unusedAudio, SoundEnum soundType) const;
    // Places the object (start position, else the origin), attaches it to the owner (else to no parent) and sets
    // its source (added when missing): pitch, volume, maximum distance, spatial blend, loop, linear roll-off.
    SoundSource& PrepareAudioSourceAndObject(engine::Node& object) const;

private:
    std::optional<SoundEnum> enumType;
    std::optional<float> pitch;
    std::optional<float> volume;
    std::optional<float> effectArea;
    std::optional<float> spatialBlend;
    std::optional<glm::vec3> initPosition;
    engine::Node* father = nullptr;
    std::optional<bool> isLoop;
    std::optional<bool> stopOnSceneChange;
};
} // namespace SoundSystem
