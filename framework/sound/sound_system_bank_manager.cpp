/*
 * Runs a pool of reusable sound objects: a play request passes a mute check and a bank lookup,
 * gets a source, and is sent to the bank's mixer group. A record moves from unusedAudioList to
 * usedAudioList when a request takes it, and goes back when a one-shot's timer routine ends or a
 * stop operation picks it. Awake must run before the first request, because it fills the pool and
 * drops null banks. Pooled objects can be destroyed along with a node they hang under, so lost
 * records are purged before one is taken or stopped.
 */
#include "framework/sound/sound_system_bank_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/services/service_locator.h"
#include "framework/sound/audio_source_builder.h"
#include "framework/sound/general_sound_type.h"
#include "framework/sound/i_sound_settings.h"
#include "framework/sound/sound_source.h"
#include "framework/sound/sound_type.h"
#include "framework/sound/ui_sound_type.h"

#include <algorithm>
#include <string>

namespace SoundSystem
{
namespace
{
// Given to sources created here and to those coming back to the pool; the parent's initial
// children keep their own names until their first return.
constexpr std::string_view kUnusedAudioName = "UnusedAudio";
// Compared as text with the requested value's name, so it must match the enumerator's spelling
// exactly.
constexpr std::string_view kTypingName = "TutorialTextTyping";

// CrateTick becomes "CrateTickAudio". StopLoopingAudio finds playing sources by this name alone,
// so a source in use has to carry it.
std::string SourceName(SoundEnum value) { return std::string(value.Name()) + "Audio"; }

// Keeps the order of the remaining records, and does nothing when the record is not in the list.
void Erase(std::vector<TemporaryAudioSource*>& list, const TemporaryAudioSource* record)
{
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}
} // namespace

SoundSystemBankManager::SoundSystemBankManager(Setup setup)
    : audioMixerMaster(setup.audioMixerMaster), unusedAudioParent(setup.unusedAudioParent),
      listSoundType(std::move(setup.listSoundType)), settings(setup.settings)
{
    // Checked here because Awake and every later return to the pool dereference this parent
    // without a test.
    if (setup.unusedAudioParent == nullptr)
    {
        throw engine::MissingArgumentError("SoundSystemBankManager needs an unusedAudioParent");
    }
}

SoundSystemBankManager::~SoundSystemBankManager() = default;

// A mixer passed in the setup wins over the engine's. If neither exists the pointer stays null and
// sounds play without a group being assigned. Registration comes last, so whoever resolves the
// instance finds its pool already filled.
void SoundSystemBankManager::Awake()
{
    if (audioMixerMaster == nullptr)
    {
        if (engine::Engine* engine = GetEngine())
        {
            if (auto* audio = engine->Get<engine::AudioSystem>())
            {
                audioMixerMaster = &audio->Mixer();
            }
        }
    }
    InitTemporaryAudioList();
    RefressListSoundType();
    _registered = Corvane::Services::ServiceLocator::Instance().RegisterInstance<SoundSystemBankManager>(this);
}

void SoundSystemBankManager::OnDestroy()
{
    auto& registry = Corvane::Services::ServiceLocator::Instance();
    // Another instance may have taken the registry entry since; removing it blindly would
    // unregister that one.
    if (_registered && registry.Resolve<SoundSystemBankManager>() == this)
    {
        registry.Remove<SoundSystemBankManager>();
    }
    _registered = false;
}

void SoundSystemBankManager::InitTemporaryAudioList()
{
    totalUnusedAudioList.clear();
    unusedAudioList.clear();
    usedAudioList.clear();
    for (engine::Node* child : unusedAudioParent->ChildList())
    {
        TemporaryAudioSource& record = PrepareAudioObject(*child);
        totalUnusedAudioList.push_back(&record);
        unusedAudioList.push_back(&record);
    }
}

// FindBank and ChangeVolume dereference every entry unchecked, so nulls have to go before the
// first request.
void SoundSystemBankManager::RefressListSoundType() { std::erase(listSoundType, nullptr); }

// The record is owned by _records through a unique_ptr, so its address stays valid when that
// vector grows, and the lists can hold plain pointers. The caller decides which list it enters.
TemporaryAudioSource& SoundSystemBankManager::PrepareAudioObject(engine::Node& object)
{
    auto& record = *_records.emplace_back(std::make_unique<TemporaryAudioSource>());
    record.SetAudioObject(&object);
    SoundSource* source = object.GetComponent<SoundSource>();
    if (source == nullptr)
    {
        source = &object.AddComponent<SoundSource>();
    }
    ResetAudioSourceValues(*source);
    return record;
}

void SoundSystemBankManager::InstantiateNewTemporaryAudioSource()
{
    engine::Node& object = unusedAudioParent->AddChild(std::string(kUnusedAudioName));
    unusedAudioList.push_back(&PrepareAudioObject(object));
}

// Takes the source that has been free longest, since returns are appended at the back, and creates
// one only when none is free. Purging first guarantees that the front record still has its object.
TemporaryAudioSource& SoundSystemBankManager::GetUnusedAudioSource()
{
    ForgetLostRecords();
    if (unusedAudioList.empty())
    {
        InstantiateNewTemporaryAudioSource();
    }
    TemporaryAudioSource* record = unusedAudioList.front();
    unusedAudioList.erase(unusedAudioList.begin());
    // Must be in the used list before playback starts, because RecordOf searches only there.
    usedAudioList.push_back(record);
    record->GetAudioObject()->SetActive(true);
    return *record;
}

// Changes only the node; the caller moves the record between the lists. The rename removes the old
// sound's name, and GetUnusedAudioSource activates the object again on its next use.
void SoundSystemBankManager::UnattachAudioObject(engine::Node& object)
{
    object.SetParent(unusedAudioParent.Get(), true);
    object.SetPosition(glm::vec3(0.0f));
    object.SetName(std::string(kUnusedAudioName));
    object.SetActive(false);
}

// These values equal the initial fields of SoundSource. The blend returns to 1, so each
// non-positional request has to set 0 again.
void SoundSystemBankManager::ResetAudioSourceValues(SoundSource& source)
{
    source.SetClip(nullptr);
    source.SetPitch(1.0f);
    source.SetVolume(1.0f);
    source.SetMaxDistance(500.0f);
    source.SetSpatialBlend(1.0f);
    source.SetLoop(false);
    source.SetRolloffMode(AudioRolloffMode::Linear);
}

bool SoundSystemBankManager::IsMuted(SoundEnum soundType) const
{
    if (settings == nullptr)
    {
        return false;
    }
    if (soundType.Is<UISoundType>())
    {
        return !settings->UISoundOn();
    }
    if (soundType.Is<GeneralSoundType>())
    {
        return !settings->AtmosphereSoundOn();
    }
    return false;
}

// The first bank serving the enumeration wins; later ones for the same type are not reached.
const SoundType* SoundSystemBankManager::FindBank(SoundEnum enumType) const
{
    for (const SoundType* bank : listSoundType)
    {
        if (bank->EnumType() == enumType.Type())
        {
            return bank;
        }
    }
    return nullptr;
}

void SoundSystemBankManager::PlayAudio(SoundEnum enumType, bool loop, bool stopOnSceneChange,
                                       std::optional<float> volume)
{
    // Has to come before the typing flag is set: a muted request would otherwise mark the typing
    // sound as playing although nothing was started.
    if (IsMuted(enumType))
    {
        return;
    }
    if (enumType.Name() == kTypingName)
    {
        if (isTypingSoundPlaying)
        {
            return; // the typing loop never plays twice
        }
        isTypingSoundPlaying = true;
    }
    const SoundType* bank = FindBank(enumType);
    if (bank == nullptr)
    {
        return;
    }
    // Taken only once a bank is known, so that a request without one does not use up a pooled
    // source.
    TemporaryAudioSource& record = GetUnusedAudioSource();
    // Only an absent volume falls back to the bank's default; an explicit 0 is kept.
    AudioSourceBuilder builder;
    // A request without a position or owner is an interface or music sound: it must not fade with the distance
    // between the world origin and wherever the listener (the camera) happens to stand.
    builder.SetEnumType(enumType)
        .SetIsLoop(loop)
        .SetVolume(volume.value_or(bank->GetDefaultVolume(enumType)))
        .SetStopOnSceneChange(stopOnSceneChange)
        .SetSpatialBlend(0.0f);
    SoundSource& source = builder.BuildSoundEffect(record, enumType);
    PlayOnSource(enumType, stopOnSceneChange, &source);
}

void SoundSystemBankManager::PlayAudio(SoundEnum enumType, bool stopOnSceneChange, SoundSource* target)
{
    PlayOnSource(enumType, stopOnSceneChange, target);
}

void SoundSystemBankManager::PlayOnSource(SoundEnum enumType, bool stopOnSceneChange, SoundSource* target)
{
    // Tested again because the overload with a target arrives here directly, and before a source
    // is taken, so a muted request leaves the pool unchanged.
    if (IsMuted(enumType))
    {
        return;
    }
    if (target == nullptr)
    {
        TemporaryAudioSource& record = GetUnusedAudioSource();
        engine::Node& object = *record.GetAudioObject();
        object.SetName(SourceName(enumType));
        object.SetParent(nullptr, true);
        target = object.GetComponent<SoundSource>();
        if (target == nullptr)
        {
            target = &object.AddComponent<SoundSource>();
        }
        target->SetSpatialBlend(0.0f); // no position given: not positional, as above
        record.SetStopOnSceneChange(stopOnSceneChange);
    }
    const SoundType* bank = FindBank(enumType);
    // Without a bank the clip is null, and for a source that does not loop StopAudioWhenFinish
    // then skips its wait and frees it.
    target->SetClip(bank != nullptr ? bank->GetAudioClip(enumType) : nullptr);

    const std::string groupName = bank != nullptr ? bank->AudioMixerGroup() : std::string();
    std::vector<engine::AudioMixerGroup*> groups;
    if (audioMixerMaster != nullptr)
    {
        groups = audioMixerMaster->FindMatchingGroups(groupName);
    }
    // Several groups may match the name; the first is used. Finding none is logged but does not
    // prevent playback.
    if (!groups.empty())
    {
        target->SetOutputAudioMixerGroup(groups.front());
    }
    else
    {
        engine::Log::Error("AudioMixerGroup " + groupName + " don't exist inside of AudioMixer");
    }

    target->Play();
    if (target->Loop())
    {
        return; // a loop plays until it is stopped
    }
    engine::RoutineHandle routine = StartRoutine(StopAudioWhenFinish(engine::Handle<SoundSource>(target)));
    // The handle is kept so that StopRecords can cancel the wait. A caller's own source outside
    // the pool has no record, and its routine simply runs to the end.
    if (TemporaryAudioSource* record = RecordOf(&target->GetNode()))
    {
        record->SetStopRoutine(routine);
    }
}

// Takes a handle because the source may be destroyed during the wait, which is why it is tested
// again afterwards. A source outside the pool is stopped and reset too, but keeps its parent and
// name.
engine::FrameRoutine SoundSystemBankManager::StopAudioWhenFinish(engine::Handle<SoundSource> source)
{
    if (source && source->Clip() != nullptr)
    {
        co_await engine::WaitSeconds(source->Clip()->Length());
    }
    if (!source)
    {
        ForgetLostRecords(); // destroyed with the owner it was attached to
        co_return;
    }
    source->Stop();
    // The lookup has to precede Erase, since the record is found through usedAudioList.
    if (TemporaryAudioSource* record = RecordOf(&source->GetNode()))
    {
        UnattachAudioObject(source->GetNode());
        Erase(usedAudioList, record);
        unusedAudioList.push_back(record);
    }
    ResetAudioSourceValues(*source);
}

TemporaryAudioSource* SoundSystemBankManager::RecordOf(const engine::Node* object) const
{
    for (TemporaryAudioSource* record : usedAudioList)
    {
        if (record->GetAudioObject() == object)
        {
            return record;
        }
    }
    return nullptr;
}

template <class Select> void SoundSystemBankManager::StopRecords(Select select)
{
    ForgetLostRecords();
    // Collected first because Erase changes usedAudioList, which would invalidate an iteration
    // still running over it.
    std::vector<TemporaryAudioSource*> stopped;
    for (TemporaryAudioSource* record : usedAudioList)
    {
        if (select(*record->GetAudioObject()))
        {
            stopped.push_back(record);
        }
    }
    for (TemporaryAudioSource* record : stopped)
    {
        engine::Node& object = *record->GetAudioObject();
        // The name must be read before UnattachAudioObject overwrites it.
        if (object.Name() == std::string(kTypingName) + "Audio")
        {
            isTypingSoundPlaying = false; // else the typing sound could never start again
        }
        SoundSource* source = object.GetComponent<SoundSource>();
        if (source != nullptr)
        {
            source->Stop();
        }
        engine::RoutineHandle routine = record->GetStopRoutine();
        // A wait left running would later stop whatever new sound had been given this source.
        routine.Stop();
        unusedAudioList.push_back(record);
        UnattachAudioObject(object);
        if (source != nullptr)
        {
            ResetAudioSourceValues(*source);
        }
        Erase(usedAudioList, record);
    }
}

// Matches by name only, so one-shots of the same value are stopped as well as loops.
void SoundSystemBankManager::StopLoopingAudio(SoundEnum enumType)
{
    const std::string name = SourceName(enumType);
    StopRecords([&name](const engine::Node& object) { return object.Name() == name; });
    // Only the typing value owns the typing flag: stopping the music must not let a second typing loop start.
    if (enumType.Name() == kTypingName)
    {
        isTypingSoundPlaying = false;
    }
}

void SoundSystemBankManager::StopAudios(bool isOnlyStopOnSceneChange)
{
    // The flag sits on the record while StopRecords passes only nodes to its selector, so the
    // choice is made here first. A lost record adds a null pointer, which equals no node's
    // address.
    std::vector<const engine::Node*> chosen;
    for (TemporaryAudioSource* record : usedAudioList)
    {
        if (!isOnlyStopOnSceneChange || record->GetStopOnSceneChange())
        {
            chosen.push_back(record->GetAudioObject());
        }
    }
    StopRecords([&chosen](const engine::Node& object)
                { return std::find(chosen.begin(), chosen.end(), &object) != chosen.end(); });
}

// Calling this before the owner is destroyed keeps its attached sources in the pool instead of
// losing them with it.
void SoundSystemBankManager::StopAllAudiosOfObject(engine::Node& owner)
{
    StopRecords([&owner](const engine::Node& object) { return object.Parent() == &owner; });
}

// Only moves the node; no record or list is changed.
void SoundSystemBankManager::SetUnusedAudioSource(engine::Node& object) { object.SetParent(unusedAudioParent.Get()); }

void SoundSystemBankManager::PlaySoundIsolated(SoundEnum enumType, float pitch, float volume, float effectArea,
                                               float spatialBlend, std::optional<glm::vec3> initPosition,
                                               engine::Node* father, bool isLoop)
{
    // Checking the bank here as well keeps the pool untouched when there is nothing to play.
    if (IsMuted(enumType) || FindBank(enumType) == nullptr)
    {
        return;
    }
    TemporaryAudioSource& record = GetUnusedAudioSource();
    AudioSourceBuilder builder;
    builder.SetEnumType(enumType)
        .SetPitch(pitch)
        .SetVolume(volume)
        .SetEffectArea(effectArea)
        .SetSpatialBlend(spatialBlend)
        .SetFather(father)
        .SetIsLoop(isLoop);
    if (initPosition)
    {
        builder.SetInitPosition(*initPosition);
    }
    SoundSource& source = builder.BuildSoundEffect(record, enumType);
    PlayOnSource(enumType, false, &source);
}

void SoundSystemBankManager::PlayAudioRandom(std::span<const SoundEnum> soundsToPlay, bool stopOnSceneChange)
{
    if (soundsToPlay.empty())
    {
        return;
    }
    engine::Engine* engine = GetEngine();
    // The index is used unchecked, so Range must exclude its upper bound: for three sounds only 0,
    // 1 and 2 are valid. Without an engine the first sound is played.
    const int index = engine != nullptr ? engine->GetRandom().Range(0, static_cast<int>(soundsToPlay.size())) : 0;
    PlayAudio(soundsToPlay[static_cast<size_t>(index)], false, stopOnSceneChange, std::nullopt);
}

void SoundSystemBankManager::ChangeVolume(SoundEnum soundType, float volume)
{
    for (const SoundType* bank : listSoundType)
    {
        const std::string& name = bank->Name();
        // A bank named "CrateTick Bank" has its blank at 9, so "CrateTick" is compared. Without a
        // blank, find returns npos and substr keeps the whole name. Only the first matching bank
        // is used.
        if (std::string_view(name).substr(0, name.find(' ')) == soundType.Name())
        {
            if (audioMixerMaster != nullptr)
            {
                audioMixerMaster->SetFloat(bank->AudioMixerGroup(), volume);
            }
            return;
        }
    }
    engine::Log::Warning("Sound not found");
}

void SoundSystemBankManager::ForgetLostRecords()
{
    auto lost = [](const TemporaryAudioSource* record) { return record->GetAudioObject() == nullptr; };
    if (std::none_of(_records.begin(), _records.end(), [&](const auto& record) { return lost(record.get()); }))
    {
        return;
    }
    // The lists must be purged before _records: erasing there destroys the records, and the lists
    // would be left with dangling pointers.
    std::erase_if(usedAudioList, lost);
    std::erase_if(unusedAudioList, lost);
    std::erase_if(totalUnusedAudioList, lost);
    std::erase_if(_records, [&](const auto& record) { return lost(record.get()); });
}
} // namespace SoundSystem
