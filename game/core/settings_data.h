// The stored sound and graphics switches. Each setter writes its stored key at once; a flag reads as on unless
// the stored integer differs from 1.
#pragma once

#include "framework/sound/i_sound_settings.h"

#include <functional>
#include <string_view>

namespace engine
{
class FieldReader;
class Settings;
} // namespace engine

namespace Dravik::Data::Settings
{
enum class GFX
{
    LOW = 0,
    MEDIUM = 1,
    HIGH = 2,
};

// The sound player reads the two switches it mutes by through ISoundSettings.
class SettingsData : public SoundSystem::ISoundSettings
{
public:
    static constexpr std::string_view MusicOnKey = "_musicOn";
    static constexpr std::string_view SfxOnKey = "_sfxOn";
    static constexpr std::string_view UISoundOnKey = "_uiSoundOn";
    static constexpr std::string_view AtmosphereSoundOnKey = "_atmosphereSoundOn";
    static constexpr std::string_view GraphicsQualityKey = "_graphicsQuality";

    // What applying a graphics setting does to the scene: the camera's culling mask and the engine's quality
    // level. Set by the view that owns the camera; without one, applying only records the choice.
    using GraphicsApplier = std::function<void(GFX quality, int cullingMask, int qualityLevel)>;
    // Starts (true) or stops (false) the looping background music. Without one, the registered sound player plays
    // or stops GeneralSoundType.BackgroundMusic (looping, stopped on scene change, the bank's volume).
    using MusicSwitch = std::function<void(bool on)>;

    explicit SettingsData(engine::Settings& store) : _store(&store) {}

    // The three camera layer masks of the asset.
    void Read(const engine::FieldReader& in);
    void SetLayerMasks(int high, int medium, int low);
    void SetGraphicsApplier(GraphicsApplier applier) { _applyGraphics = std::move(applier); }
    void SetMusicSwitch(MusicSwitch musicSwitch) { _musicSwitch = std::move(musicSwitch); }

    bool MusicOn() const { return _musicOn; }
    void SetMusicOn(bool on);
    bool SFXOn() const { return _sfxOn; }
    void SetSFXOn(bool on);
    bool UISoundOn() const override { return _uiSoundOn; }
    void SetUISoundOn(bool on);
    bool AtmosphereSoundOn() const override { return _atmosphereSoundOn; }
    void SetAtmosphereSoundOn(bool on);
    GFX GraphicsQuality() const { return _graphicsQuality; }
    void SetGraphicsQuality(GFX quality);

    // Reads the four flags and the quality (default HIGH), then applies the quality.
    void LoadSettings();
    void ToggleUISound() { SetUISoundOn(!_uiSoundOn); }
    void ToggleUISoundOn() { SetUISoundOn(!_uiSoundOn); }
    // Flips the atmosphere flag, then starts or stops the background music.
    void ToggleBackgroundMusic();
    // LOW, MEDIUM, HIGH, LOW, ...: stored, then applied.
    void ToggleGraphics();
    static GFX GetNextGFXSetting(GFX quality);

    int highQualityLayers = -1;
    int mediumQualityLayers = -1;
    int lowQualityLayers = -1;

private:
    void StoreFlag(std::string_view key, bool on);
    bool ReadFlag(std::string_view key) const;
    void ApplyGraphics();

    engine::Settings* _store;
    GraphicsApplier _applyGraphics;
    MusicSwitch _musicSwitch;
    bool _musicOn = true;
    bool _sfxOn = true;
    bool _uiSoundOn = true;
    bool _atmosphereSoundOn = true;
    GFX _graphicsQuality = GFX::HIGH;
};
} // namespace Dravik::Data::Settings
