/*
 * Drives a sound manager through a running engine whose audio device records what it is asked to
 * play, so the tests read gains, loops and voices instead of listening. A request is checked
 * against the settings, finds its clip and default volume in a bank, takes a source object from
 * the free pool, and gives it back when the clip ends or is stopped. The fixture owns clips, banks
 * and settings; Boot builds the pool first, then the manager that uses it, and must run before a
 * sound is requested. Clips play out only as a test advances the driver.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "framework/services/service_locator.h"
#include "framework/sound/general_sound.h"
#include "framework/sound/i_sound_settings.h"
#include "framework/sound/sound_listener.h"
#include "framework/sound/sound_source.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using SoundSystem::GeneralSound;
using SoundSystem::SoundClip;
using SoundSystem::SoundSource;
using SoundSystem::SoundSystemBankManager;
using SoundSystem::UISound;

// A third enumeration that no setting mutes.
enum class OtherSound
{
    Ping,
};
// Gives the enumeration the name that SoundEnum::Name returns; the mute test picks this case out
// by comparing with "Ping".
std::string_view SoundEnumName(OtherSound) { return "Ping"; }

// The manager is given a pointer to this object, so changing a field between two requests changes
// the answer to the next one.
struct Switches : SoundSystem::ISoundSettings
{
    bool ui = true;
    bool atmosphere = true;
    bool UISoundOn() const override { return ui; }
    bool AtmosphereSoundOn() const override { return atmosphere; }
};

// A mono clip of zeros at 1000 samples per second, so 0.5 seconds is 500 samples. Silence is
// enough because the tests look at playing time, gain and the device's records, not at the
// samples.
std::unique_ptr<SoundClip> Silence(const std::string& name, float seconds)
{
    const int rate = 1000;
    auto clip = std::make_unique<engine::AudioClip>(name, rate, 1,
                                                    std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
    return std::make_unique<SoundClip>(std::move(clip));
}

class SoundSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Corvane::Services::ServiceLocator::Reset();
        auto device = std::make_unique<engine::NullAudioDevice>();
        // Taken before the device is moved into the audio system, which owns it from then on; the
        // pointer is valid only as long as that system keeps the device.
        device_ = device.get();
        engine::AudioSystem::Install(driver_.GetEngine(), std::make_unique<engine::AudioSystem>(
                                                              std::move(device), engine::AudioMixer::CreateDefault()));

        button_ = Silence("button", 0.5f);
        typing_ = Silence("typing", 0.2f);
        music_ = Silence("music", 2.0f);
        ui_.SetAudioMixerGroup("UI");
        ui_.uISoundList = {
            {UISoundType::GeneralButton, engine::AssetRef<SoundClip>("button", button_.get()), 0.8f},
            {UISoundType::TutorialTextTyping, engine::AssetRef<SoundClip>("typing", typing_.get()), 1.0f},
            {UISoundType::Back, engine::AssetRef<SoundClip>(), 1.0f}, // an entry without a clip
        };
        general_.SetAudioMixerGroup("Music");
        general_.generalSoundList = {
            {GeneralSoundType::BackgroundMusic, engine::AssetRef<SoundClip>("music", music_.get()), 0.6f}};
    }
    void TearDown() override { Corvane::Services::ServiceLocator::Reset(); }

    // A manager whose pool starts with `sources` free objects.
    SoundSystemBankManager& Boot(int sources = 2, std::vector<const SoundSystem::SoundType*> banks = {})
    {
        if (banks.empty())
        {
            // The null entry makes every test with the default list also cover a missing bank,
            // which the manager drops at creation.
            banks = {&ui_, nullptr, &general_};
        }
        engine::Scene& scene = driver_.Boot([](engine::Scene&) {});
        engine::Node& root = scene.CreateNode("Sound");
        engine::Node& pool = root.AddChild("Pool");
        // The children must exist before the component is added, because the manager collects its
        // free sources when it is created. They are bare nodes here; the SoundSource on them comes
        // later.
        for (int i = 0; i < sources; ++i)
        {
            pool.AddChild("Source" + std::to_string(i));
        }
        SoundSystemBankManager::Setup setup;
        setup.unusedAudioParent = &pool;
        setup.listSoundType = std::move(banks);
        setup.settings = &switches_;
        return root.AddComponent<SoundSystemBankManager>(std::move(setup));
    }

    // Counts the recorded starts, including sounds that have ended since, so a test with several
    // steps compares running totals or differences.
    size_t Plays() const { return device_->Plays().size(); }

    engine::testing::Driver driver_;
    engine::NullAudioDevice* device_ = nullptr;
    Switches switches_;
    std::unique_ptr<SoundClip> button_, typing_, music_;
    UISound ui_;
    GeneralSound general_;
};

TEST_F(SoundSystemTest, RegistersItselfAndDropsMissingBanks)
{
    SoundSystemBankManager& sound = Boot();
    EXPECT_EQ(Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystemBankManager>(), &sound);
    EXPECT_EQ(sound.ListSoundType().size(), 2u);
    EXPECT_EQ(sound.TotalUnusedAudioList().size(), 2u);
    EXPECT_EQ(sound.UnusedAudioList().size(), 2u);
}

TEST_F(SoundSystemTest, EachRequestChecksTheSettingOfItsOwnEnumeration)
{
    struct Case
    {
        bool ui;
        bool atmosphere;
        SoundSystem::SoundEnum sound;
        bool plays;
    };
    const Case cases[] = {
        {false, true, UISoundType::GeneralButton, false},
        {false, true, GeneralSoundType::BackgroundMusic, true},
        {true, false, GeneralSoundType::BackgroundMusic, false},
        {true, false, UISoundType::GeneralButton, true},
        {false, false, OtherSound::Ping, false}, // never muted, but no bank serves it: nothing plays either
    };
    // One manager serves all cases, which shows that the settings are read at each request and not
    // kept from creation.
    SoundSystemBankManager& sound = Boot();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.sound.Name()) + " ui " + std::to_string(c.ui) + " atmosphere " +
                     std::to_string(c.atmosphere));
        switches_.ui = c.ui;
        switches_.atmosphere = c.atmosphere;
        const size_t before = Plays();
        const size_t free = sound.UnusedAudioList().size();
        // Ping counts as unmuted even though it does not play: having no bank is a different
        // refusal from being muted.
        EXPECT_EQ(sound.IsMuted(c.sound), c.sound.Name() != "Ping" && !c.plays);
        sound.PlayAudio(c.sound, false, true, std::nullopt);
        EXPECT_EQ(Plays() - before, c.plays ? 1u : 0u);
        EXPECT_EQ(sound.UnusedAudioList().size(), c.plays ? free - 1 : free) << "a refused request takes no source";
        // With false, sounds are stopped whatever their scene flag, so the next case starts with
        // the full pool.
        sound.StopAudios(false);
    }
}

TEST_F(SoundSystemTest, OneShotReturnsToThePoolWhenItsClipHasPlayedOut)
{
    SoundSystemBankManager& sound = Boot(1);
    engine::Node& object = *sound.UnusedAudioList().front()->GetAudioObject();
    // The arguments after the sound are loop, stop on scene change, and volume, where nullopt asks
    // for the bank's default, 0.8 for this entry.
    sound.PlayAudio(UISoundType::GeneralButton, false, true, std::nullopt);

    SoundSource& source = *object.GetComponent<SoundSource>();
    EXPECT_EQ(object.Name(), "GeneralButtonAudio");
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(object.Parent(), nullptr) << "a playing source is detached from the pool";
    EXPECT_FLOAT_EQ(source.MaxDistance(), 200.0f);
    EXPECT_TRUE(sound.UsedAudioList().front()->GetStopOnSceneChange());
    ASSERT_EQ(Plays(), 1u);
    EXPECT_FLOAT_EQ(device_->Plays()[0].gain, 0.8f) << "the bank's default volume";
    EXPECT_FALSE(device_->Plays()[0].loop);

    // The clip lasts 0.5 seconds: at 0.4 it still plays, at 0.6 it is over.
    driver_.Advance(0.4);
    EXPECT_EQ(sound.UsedAudioList().size(), 1u) << "still playing before the clip's end";
    driver_.Advance(0.2);
    EXPECT_TRUE(sound.UsedAudioList().empty());
    ASSERT_EQ(sound.UnusedAudioList().size(), 1u);
    // What the playback changed is put back, so the next user of the source does not inherit it:
    // the maximum distance, for instance, goes from 200 back to 500.
    EXPECT_EQ(object.Name(), "UnusedAudio");
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(object.Parent(), sound.UnusedAudioParent());
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_FLOAT_EQ(source.MaxDistance(), 500.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.SpatialBlend(), 1.0f);
}

TEST_F(SoundSystemTest, GivenVolumeReplacesTheDefaultAndAClipLessEntryReturnsAtOnce)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(UISoundType::GeneralButton, false, false, 0.3f);
    ASSERT_EQ(Plays(), 1u);
    EXPECT_FLOAT_EQ(device_->Plays()[0].gain, 0.3f);

    sound.PlayAudio(UISoundType::Back, false, false, std::nullopt);
    EXPECT_EQ(Plays(), 1u) << "no clip, nothing sounds";
    EXPECT_EQ(sound.UsedAudioList().size(), 1u) << "the clip-less source went straight back";
}

TEST_F(SoundSystemTest, MoreSoundsThanThePoolHoldsGrowThePoolWhichNeverShrinks)
{
    SoundSystemBankManager& sound = Boot(2);
    // Two requests empty the pool and the third makes a new source. After 1.0 seconds all three
    // 0.5-second clips have ended, leaving three free sources while the creation list still holds
    // two.
    for (int i = 0; i < 3; ++i)
    {
        sound.PlayAudio(UISoundType::GeneralButton, false, false, std::nullopt);
    }
    EXPECT_EQ(sound.UsedAudioList().size(), 3u);
    EXPECT_EQ(sound.UnusedAudioParent()->ChildCount(), 0u) << "every source is out playing";
    driver_.Advance(1.0);
    EXPECT_EQ(sound.UnusedAudioList().size(), 3u);
    EXPECT_EQ(sound.TotalUnusedAudioList().size(), 2u) << "only the sources found at creation are listed there";
    EXPECT_EQ(sound.UnusedAudioParent()->ChildCount(), 3u);
    for (engine::Node& child : sound.UnusedAudioParent()->Children())
    {
        EXPECT_EQ(child.Name(), "UnusedAudio");
    }
}

TEST_F(SoundSystemTest, LoopPlaysUntilStoppedAndFreedSourcesAreReusedFirstInFirstOut)
{
    SoundSystemBankManager& sound = Boot(2);
    {
        SoundSystem::TemporaryAudioSource* first = sound.UnusedAudioList()[0];
        sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, true, std::nullopt);
        // 5.0 seconds is two and a half times the 2-second clip, so a one-shot would have gone
        // back by now.
        driver_.Advance(5.0);
        ASSERT_EQ(sound.UsedAudioList().size(), 1u) << "a loop keeps its source past its clip's length";
        EXPECT_TRUE(first->GetAudioObject()->GetComponent<SoundSource>()->IsPlaying());
        EXPECT_TRUE(device_->Plays().back().loop);

        sound.StopLoopingAudio(GeneralSoundType::BackgroundMusic);
        EXPECT_TRUE(sound.UsedAudioList().empty());
        EXPECT_TRUE(device_->PlayingVoices().empty());
        // Sources are taken from the front and returned to the back, so after this play and stop
        // the second source is next in line and the first waits behind it.
        EXPECT_EQ(sound.UnusedAudioList().back(), first) << "returned to the back of the free list";
    }
}

TEST_F(SoundSystemTest, TypingLoopStartsOnceAndOnlyItsOwnStopClearsTheFlag)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    // The typing loop is already marked as playing, so this request does nothing and the device
    // sees no second start.
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_TRUE(sound.IsTypingSoundPlaying());

    sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, true, std::nullopt);
    sound.StopLoopingAudio(GeneralSoundType::BackgroundMusic);
    EXPECT_TRUE(sound.IsTypingSoundPlaying()) << "stopping the music must not forget the typing loop";
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    EXPECT_EQ(Plays(), 2u) << "typing once, music once: no second typing loop";

    sound.StopLoopingAudio(UISoundType::TutorialTextTyping);
    EXPECT_FALSE(sound.IsTypingSoundPlaying());
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    EXPECT_EQ(Plays(), 3u);

    // Stopping everything releases the typing loop too, so it can start again.
    sound.StopAudios(false);
    EXPECT_FALSE(sound.IsTypingSoundPlaying());
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    EXPECT_EQ(Plays(), 4u);
}

TEST_F(SoundSystemTest, StoppingATypingLoopThatIsNotPlayingOnlyClearsTheFlag)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, false, std::nullopt);
    // Typing is not playing, so this stop finds nothing to end and must leave the music loop, the
    // only used source, alone.
    sound.StopLoopingAudio(UISoundType::TutorialTextTyping);
    EXPECT_EQ(sound.UsedAudioList().size(), 1u);
    EXPECT_FALSE(sound.IsTypingSoundPlaying());
}

TEST_F(SoundSystemTest, StopAudiosCanKeepTheSoundsThatOutliveTheScene)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, false, std::nullopt);
    sound.PlayAudio(UISoundType::TutorialTextTyping, true, true, std::nullopt);
    // Keeps the music, started with its scene flag false, and stops the typing loop, started with
    // true.
    sound.OnSceneWasUnloaded();
    ASSERT_EQ(sound.UsedAudioList().size(), 1u);
    EXPECT_EQ(sound.UsedAudioList()[0]->GetAudioObject()->Name(), "BackgroundMusicAudio");
}

TEST_F(SoundSystemTest, InterfaceSoundsPlayAtFullVolumeWhereverTheListenerStands)
{
    SoundSystemBankManager& sound = Boot();
    engine::Node& camera = driver_.GetScene().CreateNode("Camera");
    camera.AddComponent<SoundSystem::SoundListener>();
    camera.SetPosition({0.0f, 0.0f, 1000.0f});

    sound.PlayAudio(UISoundType::GeneralButton, false, true, 1.0f);
    // The fourth argument is the maximum distance, and the listener is 1000 away. Beyond a maximum
    // of 200 the gain is 0; with 2000 it is (2000 - 1000) / (2000 - 1), about 0.5.
    sound.PlaySoundIsolated(UISoundType::GeneralButton, 1.0f, 1.0f, 200.0f, 1.0f, glm::vec3(0.0f), nullptr, false);
    sound.PlaySoundIsolated(UISoundType::GeneralButton, 1.0f, 1.0f, 2000.0f, 1.0f, glm::vec3(0.0f), nullptr, false);
    ASSERT_EQ(Plays(), 3u);
    EXPECT_FLOAT_EQ(device_->Plays()[0].gain, 1.0f) << "interface sounds are not positional";
    EXPECT_FLOAT_EQ(device_->Plays()[1].gain, 0.0f) << "a positional sound out of hearing range";
    EXPECT_NEAR(device_->Plays()[2].gain, 1000.0f / 1999.0f, 1e-4f)
        << "linear roll-off halfway to the maximum distance";
}

TEST_F(SoundSystemTest, PositionalSoundFollowsItsOwnerAndLeavesWithIt)
{
    SoundSystemBankManager& sound = Boot(1);
    engine::Node& ship = driver_.GetScene().CreateNode("Ship");
    // With an owner and no position, the source is hung under the owner's node and so moves with
    // it.
    sound.PlaySoundIsolated(UISoundType::GeneralButton, 1.0f, 1.0f, 200.0f, 1.0f, std::nullopt, &ship, true);
    ASSERT_EQ(ship.ChildCount(), 1u);
    EXPECT_EQ(ship.Child(0).Name(), "GeneralButtonAudio");

    sound.StopAllAudiosOfObject(ship);
    EXPECT_EQ(ship.ChildCount(), 0u);
    EXPECT_EQ(sound.UnusedAudioList().size(), 1u);

    // An owner destroyed while its sound plays takes the source with it; the pool forgets the lost record.
    sound.PlaySoundIsolated(UISoundType::GeneralButton, 1.0f, 1.0f, 200.0f, 1.0f, std::nullopt, &ship, false);
    // The pool had a single source and it is now a child of the ship, so it dies with it. After
    // the advance the manager has dropped its record, and the next request has to create a source.
    engine::Destroy(ship);
    driver_.Advance(1.0);
    EXPECT_TRUE(sound.UsedAudioList().empty());
    sound.PlayAudio(UISoundType::GeneralButton, false, false, std::nullopt);
    EXPECT_EQ(sound.UsedAudioList().size(), 1u) << "a fresh source replaces the lost one";
}

TEST_F(SoundSystemTest, MissingMixerGroupIsLoggedAndTheSoundStillPlays)
{
    ui_.SetAudioMixerGroup("NoSuchGroup");
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(UISoundType::GeneralButton, false, false, std::nullopt);
    EXPECT_TRUE(driver_.Log().Contains(engine::LogLevel::Error,
                                       "AudioMixerGroup NoSuchGroup don't exist inside of AudioMixer"));
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(sound.UsedAudioList()[0]->GetAudioObject()->GetComponent<SoundSource>()->OutputAudioMixerGroup(),
              nullptr);
}

TEST_F(SoundSystemTest, MusicIsRoutedToItsBanksGroup)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, false, std::nullopt);
    auto* group = sound.UsedAudioList()[0]->GetAudioObject()->GetComponent<SoundSource>()->OutputAudioMixerGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Path(), "Master/Music");
}

TEST_F(SoundSystemTest, MixerVolumeReachesASoundingLoop)
{
    SoundSystemBankManager& sound = Boot();
    sound.PlayAudio(GeneralSoundType::BackgroundMusic, true, false, std::nullopt);
    // The voice id is used to ask for the same sound's gain before and after the mixer change.
    const engine::VoiceId voice = device_->Plays().back().voice;
    EXPECT_FLOAT_EQ(device_->Gain(voice), 0.6f);
    // At -80 the gain has to be exactly 0: the usual decibel formula would leave 0.6 * 0.0001 =
    // 0.00006, which EXPECT_FLOAT_EQ does not accept as 0.
    driver_.GetEngine().Require<engine::AudioSystem>().Mixer().SetFloat("MusicVolume", -80.0f);
    // The new mixer volume is given one step to reach the voice before the gain is read again.
    driver_.Step();
    EXPECT_FLOAT_EQ(device_->Gain(voice), 0.0f);
}

TEST_F(SoundSystemTest, ABankAskedForAnotherEnumerationLogsAndAnswersNothing)
{
    // No manager is booted here, since a bank answers by itself. A wrong enumeration gives null
    // for the clip and 1 for the volume, and logs both times; a value the bank does not list gives
    // the same two answers.
    EXPECT_EQ(ui_.GetAudioClip(GeneralSoundType::BackgroundMusic), nullptr);
    EXPECT_FLOAT_EQ(ui_.GetDefaultVolume(GeneralSoundType::BackgroundMusic), 1.0f);
    EXPECT_TRUE(driver_.Log().Contains(engine::LogLevel::Error, "Incorrect Type in GetAudioClip() method"));
    EXPECT_TRUE(driver_.Log().Contains(engine::LogLevel::Error, "Incorrect Type in GetDefaultVolume() method"));
    EXPECT_FLOAT_EQ(ui_.GetDefaultVolume(UISoundType::CrateTick), 1.0f) << "a value the bank lacks";
    EXPECT_EQ(ui_.GetAudioClip(UISoundType::CrateTick), nullptr);
}
} // namespace
