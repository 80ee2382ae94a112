// The game's sound player: plays a sound asked for by enumeration value on a pooled source, unless the player's
// settings mute that enumeration, and returns every one-shot source to the pool once its clip has played out.
// Registers itself in the service registry when created; everything else finds it there.
//
//   sound->PlayAudio(UISoundType::CannotPurchase, false, true, std::nullopt);
//   sound->PlayAudio(GeneralSoundType::BackgroundMusic, true, true, std::nullopt);   // looped until stopped
//   sound->StopLoopingAudio(GeneralSoundType::BackgroundMusic);
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/handle.h"
#include "framework/sound/sound_enum.h"
#include "framework/sound/temporary_audio_source.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine
{
class AudioMixer;
class Node;
} // namespace engine

namespace SoundSystem
{
class ISoundSettings;
class SoundSource;
class SoundType;

class SoundSystemBankManager : public engine::Component
{
public:
    struct Setup
    {
        // Free sources wait under it; its children at creation are the first pooled sources. Required.
        engine::Node* unusedAudioParent = nullptr;
        // Missing entries are dropped at creation.
        std::vector<const SoundType*> listSoundType;
        // Read at every request; null mutes nothing.
        const ISoundSettings* settings = nullptr;
        // The mixer whose groups the banks name; null takes the engine's AudioSystem mixer.
        engine::AudioMixer* audioMixerMaster = nullptr;
    };

    explicit SoundSystemBankManager(Setup setup);
    ~SoundSystemBankManager() override;

    // Plays the value on a pooled source; volume is the given one, else the bank's default for the value. A
    // looped sound plays until StopLoopingAudio. The stop-on-scene-change flag is only recorded.
    void PlayAudio(SoundEnum enumType, bool loop, bool stopOnSceneChange, std::optional<float> volume);
    // Plays on the given source, or (null) on a pooled source left with its reset values.
    void PlayAudio(SoundEnum enumType, bool stopOnSceneChange, SoundSource* target);
    // Stops every playing source of that value and returns it to the pool.
    void StopLoopingAudio(SoundEnum enumType);
    // A UISoundType value when interface sounds are off, a GeneralSoundType value when the atmosphere sound is
    // off; never another enumeration.
    bool IsMuted(SoundEnum soundType) const;

    // Every option explicit; the father, when given, carries the sound along.
    void PlaySoundIsolated(SoundEnum enumType, float pitch, float volume, float effectArea, float spatialBlend,
                           std::optional<glm::vec3> initPosition, engine::Node* father, bool isLoop);
    // One value picked uniformly at random (the engine's random source).
    void PlayAudioRandom(std::span<const SoundEnum> soundsToPlay, bool stopOnSceneChange);
    // Stops every playing source, or only those flagged stop-on-scene-change.
    void StopAudios(bool isOnlyStopOnSceneChange);
    void OnSceneWasUnloaded() { StopAudios(true); }
    // Stops the playing sources among the owner's direct children.
    void StopAllAudiosOfObject(engine::Node& owner);
    void SetUnusedAudioSource(engine::Node& object);
    // Sets the mixer parameter named like the mixer group of the bank whose asset name (up to its first blank)
    // is the value's name; logs "Sound not found" when no bank has that name.
    void ChangeVolume(SoundEnum soundType, float volume);

    bool IsTypingSoundPlaying() const { return isTypingSoundPlaying; }
    const std::vector<TemporaryAudioSource*>& TotalUnusedAudioList() const { return totalUnusedAudioList; }
    const std::vector<TemporaryAudioSource*>& UnusedAudioList() const { return unusedAudioList; }
    const std::vector<TemporaryAudioSource*>& UsedAudioList() const { return usedAudioList; }
    const std::vector<const SoundType*>& ListSoundType() const { return listSoundType; }
    engine::Node* UnusedAudioParent() const { return unusedAudioParent.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitTemporaryAudioList();
    void RefressListSoundType();
    TemporaryAudioSource& GetUnusedAudioSource();
    void InstantiateNewTemporaryAudioSource();
    TemporaryAudioSource& PrepareAudioObject(engine::Node& object);
    void UnattachAudioObject(engine::Node& object);
    static void ResetAudioSourceValues(SoundSource& source);
    engine::FrameRoutine StopAudioWhenFinish(engine::Handle<SoundSource> source);

    const SoundType* FindBank(SoundEnum enumType) const;
    void PlayOnSource(SoundEnum enumType, bool stopOnSceneChange, SoundSource* target);
    TemporaryAudioSource* RecordOf(const engine::Node* object) const;
    // Stops and frees the chosen used records (steps shared by every stop operation).
    template <class Select> void StopRecords(Select select);
    void ForgetLostRecords();

    bool isTypingSoundPlaying = false;
    engine::AudioMixer* audioMixerMaster = nullptr;
    engine::Handle<engine::Node> unusedAudioParent;
    std::vector<const SoundType*> listSoundType;
    std::vector<TemporaryAudioSource*> totalUnusedAudioList;
    std::vector<TemporaryAudioSource*> unusedAudioList;
    std::vector<TemporaryAudioSource*> usedAudioList;
    const ISoundSettings* settings = nullptr;

    std::vector<std::unique_ptr<TemporaryAudioSource>> _records; // owns every record the lists point at
    bool _registered = false;
};
} // namespace SoundSystem
