/*
 * Drives the settings popup and the rate-me popup through their buttons and checks what reaches
 * the stored settings, the labels, the sound list and the link opener. The fixture builds the
 * settings over an in-memory store, loads the locale files from the source tree and replaces the
 * link opener with a recorder, then hands them to the registry and the engine before a test calls
 * StartPopups. A restart is imitated by building a second settings object, or restoring a
 * language, from a store that already holds values.
 */
#include "engine/device/memory_settings.h"
#include "engine/device/remote_config_memory.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/config/remote_defaults.h"
#include "game/core/settings_data.h"
#include "game/missions/mission_state.h"
#include "popup_fixture.h"
#include "ui/hud/quest.h"
#include "ui/popups/i_link_opener.h"
#include "ui/popups/language_choice.h"
#include "ui/popups/link_check.h"
#include "ui/popups/rate_me_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/screens/store/store_menu.h"

namespace
{
using namespace PopupTests;
using Dravik::Data::Settings::GFX;
using Dravik::Data::Settings::SettingsData;
using Dravik::UI::Popups::RateMePopup;
using Dravik::UI::Popups::SettingsPopup;

// Keeps the links it is given and reports success, so no browser is started and a test can tell a
// refused link from an opened one.
class RecordingLinks : public Dravik::UI::Popups::ILinkOpener
{
public:
    bool Open(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class SettingsPopupTest : public PopupFixture
{
protected:
    SettingsPopupTest()
    {
        settings_ = std::make_unique<SettingsData>(store_);
        // Loaded before the music switch is attached, so music_ holds just the changes made by a
        // test and not the starting value.
        settings_->LoadSettings();
        settings_->SetMusicSwitch([this](bool on) { music_.push_back(on); });
        // Lets the fixture's sound code read the same settings object that the popup changes. The
        // muting test depends on this.
        soundSettings_ = settings_.get();
        Registry().RegisterInstance<SettingsData>(settings_.get());
        Registry().RegisterInstance<engine::Localization>(&texts_);
        driver_.GetEngine().Set<engine::Localization>(&texts_);
        driver_.GetEngine().Set<engine::Settings>(&store_);
        driver_.GetEngine().Set<Dravik::UI::Popups::ILinkOpener>(&links_);
    }
    ~SettingsPopupTest() override
    {
        // The scene goes first, while the services its nodes may use still exist. The engine
        // pointers are then reset because the objects behind them are members of this class and
        // are destroyed before the base fixture that owns the driver.
        driver_.GetScene().Clear();
        driver_.GetEngine().Set<engine::Localization>(nullptr);
        driver_.GetEngine().Set<engine::Settings>(nullptr);
        driver_.GetEngine().Set<Dravik::UI::Popups::ILinkOpener>(nullptr);
    }

    SettingsPopup& Popup() { return Menu<SettingsPopup>(); }
    // Finds the switch by the name of its row on each call. Both lookups must succeed, as the
    // results are dereferenced directly.
    engine::Node& Switch(const char* row)
    {
        return *Popup().GetParts().SettingsContainer->FindChild(row)->FindChild("_switch");
    }
    void Open()
    {
        // The step after ShowMenu lets the popup finish opening before a test reads it.
        service_->ShowMenu<SettingsPopup>(false);
        driver_.Step();
    }
    // Marks the current missions as done, so that a rank-up can go ahead without playing through
    // them.
    void CompleteMissions()
    {
        for (const auto& mission : missions_->Missions())
        {
            mission->Completed = true;
        }
    }

    // Declared before settings_, which is built on this store. Members are destroyed in reverse
    // order, so the store outlives the settings.
    engine::MemorySettings store_;
    std::unique_ptr<SettingsData> settings_;
    engine::Localization texts_{OREBIT_SOURCE_DIR "/data/locales"};
    RecordingLinks links_;
    std::vector<bool> music_;
};

TEST_F(SettingsPopupTest, EachSwitchIsStoredAtOnceAndReadBackAfterARestart)
{
    struct Case
    {
        const char* row;
        std::function<std::string(const SettingsData&)> value;
        std::vector<std::string> shown; // after one, two and three presses
    };
    auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
    // The switches start at On and the graphics at High, so the first press gives Off or Low.
    // Three presses take the graphics through Low and Medium back to High.
    const Case cases[] = {
        {"UISound", [&](const SettingsData& s) { return flag(s.UISoundOn()); }, {"Off", "On", "Off"}},
        {"AtmosphereSound", [&](const SettingsData& s) { return flag(s.AtmosphereSoundOn()); }, {"Off", "On", "Off"}},
        {"Graphics",
         [](const SettingsData& s) { return std::to_string(static_cast<int>(s.GraphicsQuality())); },
         {"Low", "Medium", "High"}},
    };
    StartPopups();
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        for (const std::string& shown : c.shown)
        {
            Press(Switch(c.row));
            EXPECT_EQ(Switch(c.row).FindChild("_value")->GetComponent<engine::Label>()->Text(), shown);
            // A new object on the same store sees just what was written there. If a press changed
            // settings_ without storing it, the two values would differ here.
            SettingsData restarted(store_);
            restarted.LoadSettings();
            EXPECT_EQ(c.value(restarted), c.value(*settings_)) << "stored at once";
        }
    }
    EXPECT_EQ(settings_->GraphicsQuality(), GFX::HIGH) << "three presses come back round";
    // The three entries come from the three presses in the AtmosphereSound row. The interface
    // switch and the graphics switch add none.
    EXPECT_EQ(music_, (std::vector<bool>{false, true, false})) << "the music follows the new value once a press";
}

TEST_F(SettingsPopupTest, ButtonSoundsFollowTheInterfaceSwitchAndClosingPlaysOneSound)
{
    StartPopups();
    Open();
    // Drops the sounds of opening the popup, so that the next check sees the click alone.
    TakeSounds();
    // The new value takes effect before the click is played: switching off is silent, and
    // switching on again below is heard once.
    Press(Switch("UISound"));
    EXPECT_TRUE(TakeSounds().empty()) << "switched off: its own click is muted";
    Press(Switch("Graphics"));
    EXPECT_TRUE(TakeSounds().empty());
    Press(Switch("UISound"));
    EXPECT_EQ(Count(TakeSounds(), "GeneralButton"), 1);

    Press(*Popup().GetParts().SettingsContainer->FindChild("_helpButton"));
    EXPECT_TRUE(Popup().GetParts().FAQContainer->IsActiveSelf());
    EXPECT_FALSE(Popup().GetParts().SettingsContainer->IsActiveSelf());
    TakeSounds();
    Press(*Popup().GetNode().FindChild("Header")->FindChild("_closeButton"));
    // Compares the whole list and not a count, so an ordinary button click played along with
    // "Back" would fail the test.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Back"});
    driver_.Advance(1.0);
    EXPECT_FALSE(Popup().IsActive());
    // The popup was closed on the help panel. Opening it again must not bring that panel back.
    Open();
    EXPECT_TRUE(Popup().GetParts().SettingsContainer->IsActiveSelf()) << "back on the settings panel";
    EXPECT_FALSE(Popup().GetParts().FAQContainer->IsActiveSelf());
}

TEST_F(SettingsPopupTest, OnlyHttpsLinksWithAHostAreOpened)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://discord.gg/orebit", true},
        {"https://www.reddit.com/r/orebit/?sort=new#top", true},
        {"https://example.org:8443/path", true},
        {"http://discord.gg/orebit", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://disc ord.gg/x", false},
        {"https://discord.gg/a b", false},
        {"https://discord.gg/\n--flag", false},
        {"https://user@evil.example/", false},
        {"instagram://user?username=orebit.game", false},
        {"HTTPS://discord.gg/orebit", false},
    };
    StartPopups();
    auto& remote = Dravik::Data::RemoteDefaults::EnsureInstalled(Registry());
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Dravik::UI::Popups::IsOpenableLink(c.url), c.opened);
        // The cast to a reference throws if another implementation is installed, so the test fails
        // at once instead of going on with the default links.
        auto& memory = dynamic_cast<engine::RemoteConfigMemory&>(remote);
        memory.SetFetched({{"DiscordLink", engine::RemoteConfigValue(std::string(c.url))}});
        memory.Activate(); // a fetched value wins over the in-app default
        // Link list and log are cleared for each row, because the checks below expect exactly this
        // row's link or this row's warning.
        links_.opened.clear();
        driver_.Log().Clear();
        Press(*Popup().GetParts().SettingsContainer->FindChild("_linkDiscord"));
        // The press must agree with IsOpenableLink above: an accepted link arrives unchanged, a
        // refused one never reaches the opener and leaves a warning.
        EXPECT_EQ(links_.opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(driver_.Log().Contains(engine::LogLevel::Warning, "refused"), !c.opened);
    }
}

TEST_F(SettingsPopupTest, ChoosingALanguageRelabelsTheOpenScreensAndIsStored)
{
    state_.Wallet.SoftCurrency = 0.0;
    StartPopups();
    driver_.Advance(1.0);
    Open();
    // The labels are looked up once, before the change, and read again afterwards. This shows that
    // the existing screens are relabelled and not rebuilt.
    engine::Label* caption = nullptr;
    for (engine::Label* label : hud_->GetNode().GetComponentsInChildren<engine::Label>(true))
    {
        if (label->GetNode().Name() == "_rankUpText")
        {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    engine::Label* storeTitle = Menu<Corvane::UI::Menus::StoreMenu>()
                                    .GetNode()
                                    .FindChild("Header")
                                    ->FindChild("_titleText")
                                    ->GetComponent<engine::Label>();
    engine::Label* mission = Parts().questsList[0]->GetParts().missionText;
    ASSERT_EQ(caption->Text(), "Rank");
    ASSERT_EQ(storeTitle->Text(), "Store");
    // Kept for comparison, so the test can show that the mission text itself has changed.
    const std::string englishMission = mission->Text();
    ASSERT_NE(englishMission.find("Buy your first deposit"), std::string::npos) << englishMission;

    Press(*Popup().GetParts().SettingsContainer->FindChild("_languageButton"));
    ASSERT_TRUE(Popup().GetParts().LangaugeContainer->IsActiveSelf());
    Press(*Popup().GetParts().LangaugeContainer->FindChild("_language_de"));
    driver_.Step();
    // The choice must reach both the running texts and the store; the store is what a later start
    // reads.
    EXPECT_EQ(texts_.SelectedLocale(), "de");
    EXPECT_EQ(store_.GetString("SelectedLocale"), "de");
    EXPECT_EQ(caption->Text(), "Rang");
    // The store menu was not open during the change, so its title is checked after it has been
    // shown.
    service_->ToggleMenu<Corvane::UI::Menus::StoreMenu>();
    driver_.Advance(1.0);
    EXPECT_EQ(storeTitle->Text(), "Shop") << "a screen shown after the change reads the new language";
    EXPECT_NE(mission->Text(), englishMission);
    EXPECT_NE(mission->Text().find("Kauf dein erstes Vorkommen"), std::string::npos) << mission->Text();
    // The switch values are translated too: "On" has become "An". Choosing a language also leads
    // back from the language panel to the settings panel.
    EXPECT_EQ(Switch("UISound").FindChild("_value")->GetComponent<engine::Label>()->Text(), "An");
    EXPECT_TRUE(Popup().GetParts().SettingsContainer->IsActiveSelf());
}

TEST_F(SettingsPopupTest, AStoredLanguageThatIsNotShippedFallsBackToEnglishWithOneWarning)
{
    struct Case
    {
        const char* stored;
        const char* selected;
        std::size_t warnings;
    };
    // A known locale is taken as it is. "xx" and "../en" match no shipped locale, so each falls
    // back to "en" with one warning.
    const Case cases[] = {{"de", "de", 0}, {"xx", "en", 1}, {"../en", "en", 1}, {"", "en", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Store and texts are new for each row, so a language selected in one row cannot hide a
        // failed fallback in the next.
        engine::MemorySettings stored;
        stored.SetString("SelectedLocale", c.stored);
        engine::Localization texts(OREBIT_SOURCE_DIR "/data/locales");
        driver_.Log().Clear();
        Dravik::UI::Popups::LanguageChoice::Restore(texts, stored);
        EXPECT_EQ(texts.SelectedLocale(), c.selected);
        EXPECT_EQ(driver_.Log().Count(engine::LogLevel::Warning), c.warnings);
    }
}

TEST_F(SettingsPopupTest, RateMeComesAtTheConfiguredRanksUntilTheYesButton)
{
    struct Step
    {
        int rankBefore;
        bool shown;
        bool answerYes;
    };
    // Rate-us ranks 4, 7 and 11 by default.
    const Step steps[] = {{2, false, false}, {3, true, false}, {5, false, false}, {6, true, true}, {10, false, false}};
    StartPopups();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.rankBefore + 1);
        // The rank is set directly to skip the ranks in between. OnRankUp must then raise it by
        // exactly one for the row to test the rank it names.
        state_.Rank = s.rankBefore;
        CompleteMissions();
        hud_->OnRankUp();
        ASSERT_EQ(state_.Rank, s.rankBefore + 1);
        // 2.5 s is still short of the three-second delay, and one more second makes 3.5 s. Both
        // checks together pin the delay between those two points.
        driver_.Advance(2.5);
        EXPECT_FALSE(Menu<RateMePopup>().IsActive()) << "three seconds after the rank-up";
        driver_.Advance(1.0);
        EXPECT_EQ(Menu<RateMePopup>().IsActive(), s.shown);
        if (s.shown)
        {
            links_.opened.clear();
            Press(*Menu<RateMePopup>().GetNode().FindChild("Content")->FindChild(s.answerYes ? "_yesButton"
                                                                                             : "_noButton"));
            driver_.Advance(1.0);
            EXPECT_FALSE(Menu<RateMePopup>().IsActive());
            // No leaves ShowRateMe on and opens nothing. Yes turns it off for the later ranks and
            // opens one link.
            EXPECT_EQ(state_.ShowRateMe, !s.answerYes);
            EXPECT_EQ(links_.opened.size(), s.answerYes ? 1u : 0u);
        }
    }
}
} // namespace
