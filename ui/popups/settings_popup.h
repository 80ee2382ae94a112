// The settings popup: interface sounds, atmosphere music and graphics quality switches, the language choice among
// the shipped locales, a help page, the community links from the remote configuration and the version. Every
// choice is stored at once. Registered as the prefab "SettingsPopup".
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Label;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Data::Settings
{
class SettingsData;
}

namespace Dravik::UI::Popups
{
class SettingsPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    static constexpr const char* PrefabName = "SettingsPopup";
    // The remote-configuration keys of the community buttons, in button order.
    static constexpr const char* LinkKeys[] = {"DiscordLink", "RedditLink", "FacebookLink", "InstaLink"};
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    struct Parts
    {
        engine::Label* uiSoundText = nullptr;
        engine::Label* atmosphereSoundText = nullptr;
        engine::Label* gfxText = nullptr;
        engine::Label* versionNumText = nullptr;
        engine::Node* FAQContainer = nullptr;
        engine::Node* SettingsContainer = nullptr;
        engine::Node* LangaugeContainer = nullptr;
    };
    SettingsPopup() = default;
    ~SettingsPopup() override;
    void SetParts(Parts parts) { _parts = parts; }

    void OnMenuLoaded() override;

    void ToggleUISound();
    void ToggleBackgroundSound();
    void ToggleGraphics();
    void OpenFAQ(bool open);
    void OpenLanguageContainer(bool open);
    // Opens the link stored in the remote configuration under `link`; false (logged) when it is refused.
    bool OpenLink(const std::string& link);
    void SelectLanguage(const std::string& locale);
    void ClosePopup();
    void DrawUI();

    const Parts& GetParts() const { return _parts; }
    std::string version;

private:
    void PlayBtnSound();
    Data::Settings::SettingsData* Settings() const;

    Parts _parts;
    std::uint64_t _localeSubscription = 0;
    bool _subscribed = false;
};
} // namespace Dravik::UI::Popups
