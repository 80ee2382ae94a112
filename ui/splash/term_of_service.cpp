/*
 * Takes the player from the splash into the game with two routines started together. ShowSplash
 * plays the logos and then calls AcceptTOS, which shows either the terms or the loading bar and
 * begins the held scene load. WaitForInitialization checks the shared state once a frame and
 * releases the scene when nothing holds it back. The routines never call each other: they meet
 * through the splash flag, the panel's active state, the waiting time and the load operation.
 */
#include "ui/splash/term_of_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_load_operation.h"
#include "engine/device/settings.h"
#include "engine/math/ease.h"
#include "engine/text/localization.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "framework/services/service_locator.h"
#include "game/online/online_services_controller.h"
#include "game/online/remote_fetch_wait.h"
#include "ui/popups/i_link_opener.h"
#include "ui/popups/language_choice.h"
#include "ui/splash/screen_awake.h"

namespace TermsOfService
{
void TermOfService::Awake()
{
    ScreenAwake::Keep(*GetEngine());
    // The service may turn up after this component is gone, so the callback holds a handle and
    // drops the controller when the handle is empty.
    engine::Handle<TermOfService> self(this);
    Corvane::Services::ServiceLocator::Instance().WaitForService<OnlineServicesController>(
        [self](OnlineServicesController* controller)
        {
            if (TermOfService* splash = self.Get())
            {
                splash->_onlineServicesController = controller;
            }
        });
}

void TermOfService::OnEnable() { RestoreLanguage(); }

void TermOfService::Start()
{
    StartRoutine(ShowSplash());
    // This loop cannot end early, whatever the splash flag says: IsGameSceneReady stays false
    // until LoadGameSceneAsync has made an operation.
    StartRoutine(WaitForInitialization());
}

void TermOfService::RestoreLanguage()
{
    engine::Engine& engine = *GetEngine();
    auto* texts = engine.Get<engine::Localization>();
    const auto* settings = engine.Get<engine::Settings>();
    // Only a stored choice changes anything; the stored value is the locale's name, so a list that grows or is
    // reordered between versions still finds the same language.
    if (texts == nullptr || settings == nullptr || !settings->HasKey(Dravik::UI::Popups::LanguageChoice::SettingKey))
    {
        return;
    }
    Dravik::UI::Popups::LanguageChoice::Restore(*texts, *settings);
}

double TermOfService::Now() const { return GetEngine()->GetTime().TimeSinceStart(); }

engine::FrameRoutine TermOfService::ShowSplash()
{
    _showingSplashScreen = true;
    if (_parts.splashContainer != nullptr)
    {
        _parts.splashContainer->SetActive(true);
    }
    if (_parts.splashLogo != nullptr)
    {
        engine::TweenAlpha(*_parts.splashLogo, 1.0f, LogoFadeSeconds).SetEase(engine::Ease::OutSine);
    }
    // The first fade is not awaited, so the two overlap: the logo fades from 0 to 1.5 seconds, the
    // credit from 0.25 to 1.75, and the splash ends at 1.75.
    co_await engine::WaitSeconds(CreditDelaySeconds);
    if (_parts.splashCreditLogo != nullptr)
    {
        engine::TweenHandle credit =
            engine::TweenAlpha(*_parts.splashCreditLogo, 1.0f, LogoFadeSeconds).SetEase(engine::Ease::OutSine);
        co_await credit;
    }
    else
    {
        // Waits as long as the missing credit's fade, so the splash keeps its length.
        co_await engine::WaitSeconds(LogoFadeSeconds);
    }
    if (_parts.splashContainer != nullptr)
    {
        _parts.splashContainer->SetActive(false);
    }
    _showingSplashScreen = false;
    AcceptTOS();
}

bool TermOfService::IsAccepted() const
{
    const auto* settings = GetEngine()->Get<engine::Settings>();
    // Without a Settings service nothing counts as accepted and the terms are shown. A stored 1
    // passes while TermsVersion is 1 and fails once it is 2.
    return settings != nullptr && settings->HasKey(AcceptedKey) && settings->GetInt(AcceptedKey) >= TermsVersion;
}

void TermOfService::AcceptTOS()
{
    const bool accepted = IsAccepted();
    ShowTOS(!accepted);
    ShowLoadingBar(accepted);
    // Starts whether or not the terms are accepted, so the scene loads while the player reads
    // them.
    LoadGameSceneAsync();
}

void TermOfService::ShowLoadingBar(bool show)
{
    // Restarts the remote fetch's time-out even when the bar is being hidden. B_OK comes through
    // here again, so 20 seconds spent reading the terms do not use up the 3 seconds allowed for
    // the fetch.
    _waitingTime = Now();
    if (_parts.loadingSlider != nullptr)
    {
        _parts.loadingSlider->GetNode().SetActive(show);
    }
}

void TermOfService::LoadGameSceneAsync()
{
    // One load per component: a second call must not replace the operation that
    // WaitForInitialization is going to release.
    if (asyncOperation)
    {
        return;
    }
    asyncOperation = GetEngine()->Scenes().LoadAsync(GameSceneName);
    asyncOperation->SetAllowSceneActivation(false);
}

void TermOfService::ShowTOS(bool show)
{
    if (_parts.termsContainer != nullptr)
    {
        _parts.termsContainer->SetActive(show);
    }
}

void TermOfService::OpenLink(const char* url)
{
    if (auto* links = GetEngine()->Get<Dravik::UI::Popups::ILinkOpener>())
    {
        links->Open(url);
        return;
    }
    engine::Log::Warning(std::string("No link opener for ") + url);
}

void TermOfService::B_OpenTermsOfService() { OpenLink(TermsOfServiceUrl); }

void TermOfService::B_OpenPrivacyPolicy() { OpenLink(PrivacyPolicyUrl); }

void TermOfService::B_OK()
{
    if (auto* settings = GetEngine()->Get<engine::Settings>())
    {
        settings->SetInt(AcceptedKey, TermsVersion);
        // Written at once: a game killed on its first scene must not ask again.
        if (const engine::FileResult saved = settings->Save(); !saved)
        {
            engine::Log::Error("Cannot store the terms acceptance: " + saved.error);
        }
    }
    // Closing the panel is also what lets WaitForInitialization continue, since it reads the
    // panel's active state.
    ShowTOS(false);
    ShowLoadingBar(true);
}

bool TermOfService::IsTimeout() const { return RemoteFetchWait::IsTimeout(remoteConfigTimeout, Now() - _waitingTime); }

bool TermOfService::IsRemoteConfigReady() const
{
    return _onlineServicesController != nullptr && _onlineServicesController->isRemoteConfigFetched;
}

// With activation held, 0.9 counts as loaded; waiting for 1 would keep the loop from ever
// releasing the scene.
bool TermOfService::IsGameSceneReady() const { return asyncOperation && asyncOperation->Progress() >= 0.9f; }

float TermOfService::GetSceneLoadProgress() const { return asyncOperation ? asyncOperation->Progress() : 0.0f; }

engine::FrameRoutine TermOfService::WaitForInitialization()
{
    const auto termsShowing = [this] { return _parts.termsContainer != nullptr && _parts.termsContainer->IsActiveSelf(); };
    // The remote fetch is the only condition with a time-out. With no controller
    // IsRemoteConfigReady stays false and the time-out alone lets the game in; the scene load is
    // waited for however long it takes.
    while (_showingSplashScreen || termsShowing() || (!IsRemoteConfigReady() && !IsTimeout()) || !IsGameSceneReady())
    {
        if (_parts.loadingSlider != nullptr)
        {
            _parts.loadingSlider->SetValue(
                RemoteFetchWait::Progress(GetSceneLoadProgress(), remoteConfigTimeout, Now() - _waitingTime));
        }
        co_await engine::NextFrame();
    }
    if (_parts.loadingSlider != nullptr)
    {
        _parts.loadingSlider->SetValue(1.0f);
    }
    // Gives the full bar one frame on screen before the scene changes.
    co_await engine::NextFrame();
    // Not null here: the loop ends only when IsGameSceneReady is true, and that needs an
    // operation.
    asyncOperation->SetAllowSceneActivation(true);
}
} // namespace TermsOfService
