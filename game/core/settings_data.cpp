/*
 * Keeps the player's sound switches and graphics quality in memory and in the device's settings
 * store. Each setter of these changes the member first and then writes and saves, so a failed save
 * is logged while the new value stays in effect. LoadSettings reads everything back and applies
 * the graphics through a callback, so the layer masks and that callback have to be in place before
 * it runs.
 */
#include "game/core/settings_data.h"

#include "engine/assets/field_reader.h"
#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "framework/services/service_locator.h"
#include "framework/sound/general_sound_type.h"
#include "framework/sound/sound_system_bank_manager.h"

namespace Dravik::Data::Settings
{
void SettingsData::Read(const engine::FieldReader& in)
{
    // A field left out of the data becomes -1, which as a mask has every bit set.
    highQualityLayers = in.Optional<int>("highQualityLayers", -1);
    mediumQualityLayers = in.Optional<int>("mediumQualityLayers", -1);
    lowQualityLayers = in.Optional<int>("lowQualityLayers", -1);
}

void SettingsData::SetLayerMasks(int high, int medium, int low)
{
    highQualityLayers = high;
    mediumQualityLayers = medium;
    lowQualityLayers = low;
}

void SettingsData::StoreFlag(std::string_view key, bool on)
{
    _store->SetInt(key, on ? 1 : 0);
    const engine::FileResult saved = _store->Save();
    if (!saved)
    {
        engine::Log::Error("Cannot store the setting " + std::string(key) + ": " + saved.error);
    }
}

// A key that was never stored counts as on; a stored number other than 1 reads as off.
bool SettingsData::ReadFlag(std::string_view key) const { return _store->GetInt(key, 1) == 1; }

void SettingsData::SetMusicOn(bool on)
{
    _musicOn = on;
    StoreFlag(MusicOnKey, on);
}

void SettingsData::SetSFXOn(bool on)
{
    _sfxOn = on;
    StoreFlag(SfxOnKey, on);
}

void SettingsData::SetUISoundOn(bool on)
{
    _uiSoundOn = on;
    StoreFlag(UISoundOnKey, on);
}

void SettingsData::SetAtmosphereSoundOn(bool on)
{
    _atmosphereSoundOn = on;
    StoreFlag(AtmosphereSoundOnKey, on);
}

// Only records the choice. ApplyGraphics has to follow for it to take effect, as in
// ToggleGraphics.
void SettingsData::SetGraphicsQuality(GFX quality)
{
    _graphicsQuality = quality;
    _store->SetInt(GraphicsQualityKey, static_cast<int>(quality));
    const engine::FileResult saved = _store->Save();
    if (!saved)
    {
        engine::Log::Error("Cannot store the setting " + std::string(GraphicsQualityKey) + ": " + saved.error);
    }
}

void SettingsData::LoadSettings()
{
    _musicOn = ReadFlag(MusicOnKey);
    _sfxOn = ReadFlag(SfxOnKey);
    _uiSoundOn = ReadFlag(UISoundOnKey);
    _atmosphereSoundOn = ReadFlag(AtmosphereSoundOnKey);
    const int stored = _store->GetInt(GraphicsQualityKey, static_cast<int>(GFX::HIGH));
    // A stored number outside the enumeration would pick no mask at all; it reads as the default.
    _graphicsQuality = stored >= 0 && stored <= 2 ? static_cast<GFX>(stored) : GFX::HIGH;
    ApplyGraphics();
}

// Flips the atmosphere flag, not the music flag, and stores it before playback changes. An
// installed _musicSwitch takes over completely; otherwise the bank manager is used, and without
// one just the setting changes.
void SettingsData::ToggleBackgroundMusic()
{
    SetAtmosphereSoundOn(!_atmosphereSoundOn);
    if (_musicSwitch)
    {
        _musicSwitch(_atmosphereSoundOn);
        return;
    }
    auto* sound = Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystem::SoundSystemBankManager>();
    if (sound == nullptr)
    {
        return;
    }
    if (_atmosphereSoundOn)
    {
        sound->PlayAudio(::GeneralSoundType::BackgroundMusic, true, true, std::nullopt);
    }
    else
    {
        sound->StopLoopingAudio(::GeneralSoundType::BackgroundMusic);
    }
}

GFX SettingsData::GetNextGFXSetting(GFX quality)
{
    switch (quality)
    {
    case GFX::LOW:
        return GFX::MEDIUM;
    case GFX::MEDIUM:
        return GFX::HIGH;
    // HIGH wraps around to LOW through the final return, which also catches a value outside the
    // enumeration.
    case GFX::HIGH:
        break;
    }
    return GFX::LOW;
}

void SettingsData::ToggleGraphics()
{
    SetGraphicsQuality(GetNextGFXSetting(_graphicsQuality));
    ApplyGraphics();
}

void SettingsData::ApplyGraphics()
{
    // Without a callback the request is dropped, not kept for later.
    if (!_applyGraphics)
    {
        return;
    }
    switch (_graphicsQuality)
    {
    case GFX::LOW:
        _applyGraphics(GFX::LOW, lowQualityLayers, 0);
        break;
    case GFX::MEDIUM:
        _applyGraphics(GFX::MEDIUM, mediumQualityLayers, 1);
        break;
    case GFX::HIGH:
        _applyGraphics(GFX::HIGH, highQualityLayers, 2);
        break;
    }
}
} // namespace Dravik::Data::Settings
