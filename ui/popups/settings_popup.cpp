/*
 * Builds the settings popup and keeps its rows in step with the settings data. Three containers
 * fill the same area: the settings, the help text and the language list, and the open and close
 * methods switch between them. A toggle changes the data, plays a sound and calls DrawUI, which
 * reads the values back instead of tracking them itself. OnMenuLoaded draws the first state and
 * subscribes to locale changes; the destructor ends that subscription.
 */
#include "ui/popups/settings_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/application_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/device/remote_config.h"
#include "engine/device/settings.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/remote_defaults.h"
#include "game/core/settings_data.h"
#include "ui/popups/i_link_opener.h"
#include "ui/popups/language_choice.h"
#include "ui/popups/link_check.h"
#include "ui/popups/popup_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

// A row of the settings panel: a caption on the left, a switch button with its value on the right.
engine::Label& SwitchRow(engine::Node& panel, const char* name, float y0, float y1, const char* caption,
                         const char* glyph, SettingsPopup& menu, void (SettingsPopup::*toggle)())
{
    // The row spans the panel's full width between y0 and y1. Only the switch on the right can be
    // pressed, and its value label is returned so that DrawUI can bind the current state to it.
    engine::Node& row = Kit::Box(panel, name, {0.0f, y0}, {1.0f, y1}, 4.0f);
    Kit::Icon(row, "_glyph", {0.0f, 0.0f}, {0.12f, 1.0f}, glyph, "textSecondary", "body");
    engine::Label& label = Kit::Text(row, "_caption", {0.13f, 0.0f}, {0.6f, 1.0f}, "body", "text");
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    label.SetBestFit(true, 16.0f, label.FontSize());
    PopupTexts::Bind(label, caption);
    engine::Node& button = Kit::Box(row, "_switch", {0.62f, 0.08f}, {1.0f, 0.92f});
    Kit::Panel(button, "bar", "pill");
    engine::Label& value = Kit::Text(button, "_value", {0.05f, 0.0f}, {0.95f, 1.0f}, "body", "accent", true);
    value.SetBestFit(true, 16.0f, value.FontSize());
    Kit::Press(button).OnClick().AddListener(&menu, toggle);
    return value;
}

// Takes finished text rather than a table key, so the caption stays the same in every locale. It
// suits names that are not translated, such as those of the community links.
engine::Button& TextButton(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, std::string_view text)
{
    engine::Node& node = Kit::Box(parent, name, min, max, 6.0f);
    Kit::Panel(node, "bar", "pill");
    engine::Label& label = Kit::Text(node, "_text", {0.04f, 0.0f}, {0.96f, 1.0f}, "small", "text", true);
    label.SetBestFit(true, 14.0f, label.FontSize());
    label.SetText(text);
    return Kit::Press(node);
}
} // namespace

void SettingsPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

// The listeners keep the address of the menu component, so it is added before any button is made.
// The labels that change later are collected in parts and handed over at the end.
engine::Node* SettingsPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    engine::RequireRect(root).SetAnchors({0.04f, 0.12f}, {0.96f, 0.72f}); // below the HUD's mission bar
    auto& menu = root.AddComponent<SettingsPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "settings");
    engine::Node& header = *root.FindChild("Header");
    PopupTexts::Bind(*header.FindChild("_titleText")->GetComponent<engine::Label>(), "Settings Title");
    auto* cross = header.FindChild("_closeButton")->GetComponent<engine::Button>();
    // Whatever the frame attached to the cross is dropped first, so one press runs ClosePopup
    // alone and not a second close beside it.
    cross->OnClick().RemoveAllListeners();
    cross->OnClick().AddListener(&menu, &SettingsPopup::ClosePopup);
    engine::Node& content = Menus::ScreenFrame::Content(menu);
    Parts parts;

    engine::Node& settings = Kit::Box(content, "SettingsContainer", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.SettingsContainer = &settings;
    parts.uiSoundText = &SwitchRow(settings, "UISound", 0.86f, 1.0f, "Sound Effects", "sound", menu,
                                   &SettingsPopup::ToggleUISound);
    parts.atmosphereSoundText = &SwitchRow(settings, "AtmosphereSound", 0.72f, 0.86f, "Music", "music", menu,
                                           &SettingsPopup::ToggleBackgroundSound);
    parts.gfxText = &SwitchRow(settings, "Graphics", 0.58f, 0.72f, "Graphics", "star", menu,
                               &SettingsPopup::ToggleGraphics);
    PopupTexts::CaptionButton(settings, "_languageButton", {0.0f, 0.44f}, {0.5f, 0.57f}, "Language", "bar")
        .OnClick()
        .AddListener([&menu] { menu.OpenLanguageContainer(true); });
    PopupTexts::CaptionButton(settings, "_helpButton", {0.5f, 0.44f}, {1.0f, 0.57f}, "Help", "bar")
        .OnClick()
        .AddListener([&menu] { menu.OpenFAQ(true); });
    engine::Label& community = Kit::Text(settings, "CommunityCaption", {0.0f, 0.33f}, {1.0f, 0.43f}, "small",
                                         "textSecondary");
    PopupTexts::Bind(community, "Community");
    // Paired by position with LinkKeys, so a change of order or number here must be made there
    // too, and in the loop's limit.
    const char* names[] = {"Discord", "Reddit", "Facebook", "Instagram"};
    for (int i = 0; i < 4; ++i)
    {
        // Four buttons of a quarter width each: the third, i = 2, runs from 0.5 to 0.75.
        const float x = 0.25f * static_cast<float>(i);
        // The listener keeps its own copy of the key, because this one is gone after the loop's
        // round.
        const std::string key = LinkKeys[i];
        TextButton(settings, (std::string("_link") + names[i]).c_str(), {x, 0.2f}, {x + 0.25f, 0.33f}, names[i])
            .OnClick()
            .AddListener([&menu, key] { menu.OpenLink(key); });
    }
    parts.versionNumText = &Kit::Text(settings, "_versionNumText", {0.0f, 0.02f}, {1.0f, 0.14f}, "small",
                                      "textSecondary");

    engine::Node& faq = Kit::Box(content, "FAQContainer", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.FAQContainer = &faq;
    engine::Label& help = Kit::Text(faq, "_helpText", {0.02f, 0.2f}, {0.98f, 1.0f}, "small", "text");
    help.SetWrap(true);
    help.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    help.SetBestFit(true, 14.0f, help.FontSize());
    PopupTexts::Bind(help, "Help Text");
    PopupTexts::CaptionButton(faq, "_backButton", {0.25f, 0.02f}, {0.75f, 0.16f}, "Back", "bar")
        .OnClick()
        .AddListener([&menu] { menu.OpenFAQ(false); });

    engine::Node& languages = Kit::Box(content, "LangaugeContainer", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.LangaugeContainer = &languages;
    // The rows are made once, from the locales the tables list at build time; a locale added later
    // gets no button in this popup.
    const std::vector<std::string>& locales = PopupTexts::Tables().Locales();
    for (std::size_t i = 0; i < locales.size(); ++i)
    {
        // Rows are 0.14 high with a gap of 0.01, counted down from the top: the first covers 0.86
        // to 1.0, the second 0.71 to 0.85. Five fit above the back button, whose top is at 0.16,
        // since the fifth ends at 0.26 and a sixth would reach 0.11.
        const float y1 = 1.0f - 0.15f * static_cast<float>(i);
        const std::string locale = locales[i];
        // Each listed locale needs its own caption entry in the popup table, for example "Language
        // en" for "en".
        PopupTexts::CaptionButton(languages, ("_language_" + locale).c_str(), {0.1f, y1 - 0.14f}, {0.9f, y1},
                                  "Language " + locale, "bar")
            .OnClick()
            .AddListener([&menu, locale] { menu.SelectLanguage(locale); });
    }
    PopupTexts::CaptionButton(languages, "_backButton", {0.25f, 0.02f}, {0.75f, 0.16f}, "Back", "bar")
        .OnClick()
        .AddListener([&menu] { menu.OpenLanguageContainer(false); });

    menu.SetParts(parts);
    // Hidden only after they are fully built, so the popup starts with the settings container
    // alone on view.
    faq.SetActive(false);
    languages.SetActive(false);
    return &root;
}

// The subscribed callback holds this popup's address, so it must be removed before the popup is
// gone. The tables are looked up afresh, so they must be the same ones that gave out the
// subscription.
SettingsPopup::~SettingsPopup()
{
    if (_subscribed)
    {
        PopupTexts::Tables().UnsubscribeLocaleChanged(_localeSubscription);
    }
}

void SettingsPopup::OnMenuLoaded()
{
    // Kept in a member and passed as the argument of the "Version" entry, so the number stays in
    // the line when the locale changes.
    version = std::string(engine::ApplicationVersion());
    if (_parts.versionNumText != nullptr)
    {
        PopupTexts::Bind(*_parts.versionNumText, "Version", {version});
    }
    if (_parts.SettingsContainer != nullptr)
    {
        _parts.SettingsContainer->SetActive(true);
    }
    DrawUI();
    // Guards against a second subscription if the menu is loaded again; the destructor could only
    // remove the last one.
    if (!_subscribed)
    {
        _localeSubscription = PopupTexts::Tables().SubscribeLocaleChanged([this](const std::string&) { DrawUI(); });
        _subscribed = true;
    }
}

// Looked up at each use and not cached, so the popup works without the service: it then gives
// nullptr, the toggles change nothing and DrawUI leaves the labels alone.
Data::Settings::SettingsData* SettingsPopup::Settings() const
{
    return Registry().Resolve<Data::Settings::SettingsData>();
}

void SettingsPopup::PlayBtnSound() { PopupTexts::Play(UISoundType::GeneralButton); }

// Binds table entries instead of writing plain words, so the values are shown in the selected
// language. It may be called at any time, as Bind reuses the binding a label already has.
void SettingsPopup::DrawUI()
{
    const Data::Settings::SettingsData* settings = Settings();
    if (settings == nullptr)
    {
        return;
    }
    if (_parts.uiSoundText != nullptr)
    {
        PopupTexts::Bind(*_parts.uiSoundText, settings->UISoundOn() ? "on" : "off");
    }
    if (_parts.atmosphereSoundText != nullptr)
    {
        PopupTexts::Bind(*_parts.atmosphereSoundText, settings->AtmosphereSoundOn() ? "on" : "off");
    }
    if (_parts.gfxText != nullptr)
    {
        // Indexed by the number behind the quality value, so the order must match that type: 0 is
        // low, 1 medium, 2 high. A further quality level needs a name here before it can be drawn.
        const char* names[] = {"low", "medium", "high"};
        PopupTexts::Bind(*_parts.gfxText, names[static_cast<int>(settings->GraphicsQuality())]);
    }
}

void SettingsPopup::ToggleUISound()
{
    if (auto* settings = Settings())
    {
        settings->ToggleUISound();
    }
    PlayBtnSound(); // after the switch: muted when the sounds were just turned off
    DrawUI();
}

void SettingsPopup::ToggleBackgroundSound()
{
    if (auto* settings = Settings())
    {
        settings->ToggleBackgroundMusic(); // flips the flag once and starts or stops the music for the new value
    }
    // The sound and the redraw come after the change, so DrawUI reads the new value.
    PlayBtnSound();
    DrawUI();
}

void SettingsPopup::ToggleGraphics()
{
    if (auto* settings = Settings())
    {
        settings->ToggleGraphics();
    }
    PlayBtnSound();
    DrawUI();
}

// Shows the help in place of the settings, or the settings again when open is false. The language
// list is closed either way, so no two containers overlap.
void SettingsPopup::OpenFAQ(bool open)
{
    PlayBtnSound();
    if (_parts.FAQContainer != nullptr)
    {
        _parts.FAQContainer->SetActive(open);
    }
    if (_parts.SettingsContainer != nullptr)
    {
        _parts.SettingsContainer->SetActive(!open);
    }
    if (_parts.LangaugeContainer != nullptr)
    {
        _parts.LangaugeContainer->SetActive(false);
    }
}

// The counterpart of OpenFAQ, with the help closed either way. It plays the button sound itself,
// so callers need not.
void SettingsPopup::OpenLanguageContainer(bool open)
{
    PlayBtnSound();
    if (_parts.LangaugeContainer != nullptr)
    {
        _parts.LangaugeContainer->SetActive(open);
    }
    if (_parts.SettingsContainer != nullptr)
    {
        _parts.SettingsContainer->SetActive(!open);
    }
    if (_parts.FAQContainer != nullptr)
    {
        _parts.FAQContainer->SetActive(false);
    }
}

// The list closes whether or not the locale was accepted, since the result of Choose is not used.
// Without an engine the choice is applied but not stored. The rows are not redrawn here; that is
// left to the locale subscription.
void SettingsPopup::SelectLanguage(const std::string& locale)
{
    engine::Engine* engine = GetEngine();
    LanguageChoice::Choose(PopupTexts::Tables(), engine != nullptr ? engine->Get<engine::Settings>() : nullptr,
                           locale);
    OpenLanguageContainer(false);
}

// The argument is a configuration key, not an address. The result is false when the address is
// refused or no opener is set, and otherwise whatever the opener reports.
bool SettingsPopup::OpenLink(const std::string& link)
{
    const std::string url =
        Data::RemoteDefaults::EnsureInstalled(Registry()).GetString(link);
    // The address comes from configuration that can change outside the program, so it is checked
    // at each press and not just once when the popup is built.
    if (!IsOpenableLink(url))
    {
        engine::Log::Warning("Link " + link + " refused: only https addresses with a host are opened");
        return false;
    }
    engine::Engine* engine = GetEngine();
    ILinkOpener* opener = engine != nullptr ? engine->Get<ILinkOpener>() : nullptr;
    if (opener == nullptr)
    {
        engine::Log::Warning("No way to open links here: " + url);
        return false;
    }
    return opener->Open(url);
}

// The containers are switched directly because OpenFAQ and OpenLanguageContainer would each add
// the button sound to the back sound. This is done before hiding, so the popup never reopens on
// the help or the language list.
void SettingsPopup::ClosePopup()
{
    PopupTexts::Play(UISoundType::Back);
    // Back to the settings panel for the next showing, without a second sound.
    if (_parts.FAQContainer != nullptr)
    {
        _parts.FAQContainer->SetActive(false);
    }
    if (_parts.LangaugeContainer != nullptr)
    {
        _parts.LangaugeContainer->SetActive(false);
    }
    if (_parts.SettingsContainer != nullptr)
    {
        _parts.SettingsContainer->SetActive(true);
    }
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    // Does nothing if the tint is already inactive, or if the popup has no manager.
    PopupTexts::HideTint(*this);
}
} // namespace Dravik::UI::Popups
