/*
 * Tells a returning player how long they were away, charges that time to the idle allowance and
 * shows a progress bar while the absence is replayed. ShowWelcomeBack is the entry point: it fills
 * the texts through SetOfflineTime, which also subscribes to the offline progress event, and then
 * shows the menu. Update copies the reported progress to the bar and swaps it for the close button
 * when the replay is finished. ClosePopup ends the subscription and opens at most one follow-up
 * popup. GameState supplies both the allowance, IdleTime in hours, and the AdvanceTime flag that
 * marks a running replay.
 */
#include "ui/popups/welcome_back_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_loader.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"
#include "ui/popups/i_offer_popups.h"
#include "ui/popups/popup_texts.h"
#include "ui/popups/seven_days_away_reward_popup.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

std::string Format(const char* pattern, long a, long b)
{
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
} // namespace

void WelcomeBackPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* WelcomeBackPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    auto& menu = root.AddComponent<WelcomeBackPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "ships");
    engine::Node& header = *root.FindChild("Header");
    PopupTexts::Bind(*header.FindChild("_titleText")->GetComponent<engine::Label>(), "Welcome Back Title");
    engine::Node& content = Menus::ScreenFrame::Content(menu);
    Parts parts;
    engine::Label& caption = Kit::Text(content, "TimeAwayCaption", {0.0f, 0.78f}, {1.0f, 1.0f}, "body",
                                       "textSecondary");
    PopupTexts::Bind(caption, "Time Away");
    parts.offlineTime = &Kit::Text(content, "_offlineTime", {0.0f, 0.5f}, {1.0f, 0.8f}, "title", "text", true);
    parts.maxIdleTime = &Kit::Text(content, "_maxIdleTime", {0.0f, 0.32f}, {1.0f, 0.5f}, "body", "accent");
    parts.maxIdleTime->SetBestFit(true, 18.0f, parts.maxIdleTime->FontSize());
    PopupTexts::Bind(*parts.maxIdleTime, "Idle Time Left", {""});

    engine::Node& bar = Kit::Box(content, "_progressBar", {0.08f, 0.06f}, {0.92f, 0.22f});
    // The slider sits on this track, and ShowProgressBar reaches the whole bar through the track's
    // parent. Putting another node between them would leave the caption visible when the bar is
    // hidden.
    engine::Node& track = Kit::Box(bar, "Track", {0.0f, 0.55f}, {1.0f, 1.0f});
    Kit::Panel(track, "progressBack", "small");
    engine::Node& fill = Kit::Box(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Panel(fill, "progressFill", "small");
    engine::Label& replaying = Kit::Text(bar, "Replaying", {0.0f, 0.0f}, {1.0f, 0.5f}, "small", "textSecondary");
    PopupTexts::Bind(replaying, "Replaying");
    parts.progressBar = &track.AddComponent<engine::Slider>();
    parts.progressBar->SetRange(0.0f, 1.0f);
    parts.progressBar->SetFillRect(&engine::RequireRect(fill));
    parts.progressBar->SetInteractable(false);

    // This button overlaps the area of the progress bar, which works because ShowProgressBar shows
    // only one of the two.
    engine::Button& close = PopupTexts::CaptionButton(content, "_closeButton", {0.25f, 0.02f}, {0.75f, 0.26f}, "Close");
    parts.closeButton = &close.GetNode();
    close.OnClick().AddListener(&menu, &WelcomeBackPopup::ClosePopup);
    // The header's cross stands for the same button.
    header.FindChild("_closeButton")->SetActive(false);
    menu.SetParts(parts);
    // Has to follow SetParts: before it the part pointers are null and nothing would be switched.
    menu.ShowProgressBar(true);
    return &root;
}

WelcomeBackPopup::~WelcomeBackPopup() = default;

void WelcomeBackPopup::OnMenuLoaded()
{
    _gameState = Registry().Resolve<State::GameState>();
    Registry().RegisterInstance<IWelcomeBackPresenter>(static_cast<IWelcomeBackPresenter*>(this));
}

void WelcomeBackPopup::OnDestroy()
{
    Unsubscribe();
    // Removes the registration only while it still points to this popup, so that a presenter
    // registered later is not lost.
    if (Registry().Resolve<IWelcomeBackPresenter>() == static_cast<IWelcomeBackPresenter*>(this))
    {
        Registry().Remove<IWelcomeBackPresenter>();
    }
    Menu::OnDestroy();
}

void WelcomeBackPopup::OnMenuShowStarted() { PopupTexts::Play(UISoundType::TimeAwayPopUp); }

void WelcomeBackPopup::ShowWelcomeBack(int minutes, bool capped, bool sevenDaysAway)
{
    if (sevenDaysAway)
    {
        SetShowSevenDaysAwayPopup();
    }
    // The texts are filled in before the menu is shown. If the popup is already open, only its
    // contents change.
    SetOfflineTime(minutes, capped);
    if (!IsActive() && Manager() != nullptr)
    {
        Manager()->ShowMenu(*this, true);
    }
}

// Writes the time away and subtracts it from the allowance, so it must run once per absence; a
// second call would charge the same time again. With 8 hours of IdleTime and 125 minutes away, the
// label reads "2H 05M", IdleTime drops by about 2.08 hours, and 355 minutes remain, shown as "5h
// 55m". If that absence were capped, the label would read ">8H 00M".
void WelcomeBackPopup::SetOfflineTime(long minutes, bool max)
{
    if (_gameState == nullptr)
    {
        _gameState = Registry().Resolve<State::GameState>();
    }
    if (_gameState != nullptr)
    {
        // Spans in whole minutes: the allowance is shown instead of the time away when the absence was capped.
        const long allowanceMinutes = std::lround(static_cast<double>(_gameState->IdleTime) * 60.0);
        const long shown = max ? allowanceMinutes : minutes;
        engine::Label* label = _parts.offlineTime;
        engine::LocalizedLabel* binding = label != nullptr ? label->GetNode().GetComponent<engine::LocalizedLabel>()
                                                           : nullptr;
        if (minutes < 60)
        {
            awayTime = (max ? ">" : "") + std::to_string(minutes);
            if (label != nullptr)
            {
                binding = &PopupTexts::Bind(*label, "Away Time Value", {awayTime});
                // An earlier absence of an hour or more may have left this binding disabled.
                binding->SetEnabled(true);
                binding->RefreshString();
            }
        }
        else if (label != nullptr)
        {
            // The hours text is written directly, so a binding left from a shorter absence is
            // switched off to keep it from putting its minutes back.
            if (binding != nullptr)
            {
                binding->SetEnabled(false);
            }
            label->SetText(Format(max ? ">%ldH %02ldM" : "%ldH %02ldM", shown / 60, shown % 60));
        }

        const float awayHours = static_cast<float>(minutes) / 60.0f;
        // The allowance never drops below 2 hours here, however long the absence. It has to be
        // reduced after allowanceMinutes was taken above, or a capped absence would show the
        // remainder instead of the full allowance.
        _gameState->IdleTime = std::max(_gameState->IdleTime - awayHours, 2.0f);
        const long left = std::lround(static_cast<double>(_gameState->IdleTime) * 60.0);
        // Full hours are written without minutes, so 120 gives "2h" and 125 gives "2h 05m".
        maxIdleTime = left % 60 > 0 ? Format("%ldh %02ldm", left / 60, left % 60) : Format("%ldh", left / 60, 0);
        if (_parts.maxIdleTime != nullptr)
        {
            PopupTexts::Bind(*_parts.maxIdleTime, "Idle Time Left", {maxIdleTime}).RefreshString();
        }
    }
    // One progress handler per absence, dropped when the popup closes.
    if (!_progressSubscribed)
    {
        if (auto* events = Registry().Resolve<Events::GameEvents>())
        {
            // Reset before subscribing, so that a value reported by the handler cannot be
            // overwritten with zero. The events object is remembered so that Unsubscribe addresses
            // the same one.
            _progress.store(0.0f);
            _progressEvents = events;
            events->OfflineSystem.Progress.Subscribe<&WelcomeBackPopup::OfflineSystem_Progress>(this);
            _progressSubscribed = true;
        }
    }
    ShowProgressBar(true);
}

void WelcomeBackPopup::ShowProgressBar(bool show)
{
    // Update reads this flag to stop working once the bar is gone. The close button appears only
    // when the bar is hidden, which keeps the player from closing the popup through it during the
    // replay.
    isProgressBarShown = show;
    if (_parts.closeButton != nullptr)
    {
        _parts.closeButton->SetActive(!show);
    }
    if (_parts.progressBar != nullptr)
    {
        // The bar's object is the track's parent.
        _parts.progressBar->GetNode().Parent()->SetActive(show);
    }
}

// Can be called repeatedly: the flag and pointer are cleared, so later calls do nothing. That
// matters because Update, ClosePopup and OnDestroy each call it.
void WelcomeBackPopup::Unsubscribe()
{
    if (_progressSubscribed && _progressEvents != nullptr)
    {
        _progressEvents->OfflineSystem.Progress.Unsubscribe<&WelcomeBackPopup::OfflineSystem_Progress>(this);
    }
    _progressSubscribed = false;
    _progressEvents = nullptr;
}

void WelcomeBackPopup::Update()
{
    if (!isProgressBarShown)
    {
        return;
    }
    const bool replaying = _gameState != nullptr && _gameState->AdvanceTime.load();
    const float progress = _progress.load();
    if (replaying)
    {
        // The bar is touched only when the value has changed. Anything above 0.99 counts as
        // finished, so the close button does not depend on an exact 1.0 arriving.
        if (_parts.progressBar != nullptr && _parts.progressBar->Value() != progress)
        {
            _parts.progressBar->SetValueWithoutNotify(progress);
            if (progress > 0.99f)
            {
                Unsubscribe();
                ShowProgressBar(false);
            }
        }
        return;
    }
    // No replay is running, whether it has ended or never began, so the close button must appear
    // even if no final progress value came in.
    ShowProgressBar(false);
}

void WelcomeBackPopup::ClosePopup()
{
    PopupTexts::Play(UISoundType::ConfirmButtom);
    Unsubscribe();
    Halbrook::UI::MenuManager* manager = Manager();
    if (manager != nullptr)
    {
        manager->HideMenu(*this, true);
    }
    // At most one follow-up opens per closing, in the order seven-days reward, SLA offer, package
    // offer. Each flag is cleared before its popup is requested, so a popup that cannot be opened
    // is not tried again. Flags further down the order stay set for a later closing.
    if (showSevenDaysAwayRewardPopup)
    {
        showSevenDaysAwayRewardPopup = false;
        if (manager != nullptr && manager->Loader().IsMenuLoaded(typeid(SevenDaysAwayRewardPopup)))
        {
            manager->ShowMenu<SevenDaysAwayRewardPopup>(true);
        }
        return;
    }
    if (showSLAOfferPopup)
    {
        showSLAOfferPopup = false;
        if (auto* offers = Registry().Resolve<IOfferPopups>())
        {
            offers->ShowSLAOfferPopup();
        }
        return;
    }
    if (showOfferPopup)
    {
        showOfferPopup = false;
        if (auto* offers = Registry().Resolve<IOfferPopups>())
        {
            offers->ShowPackageOfferPopup();
        }
    }
}
} // namespace Dravik::UI::Popups
