// The first scene's conductor: keeps the screen lit, plays the two-logo splash, asks for the terms once per
// installation (and again when their version is raised), restores the player's language by its name, loads the
// scene "Game" in the background with its activation held, and lets it in once the splash is over, the terms are
// accepted, the first remote fetch has ended (or its time-out passed) and the load has reached 0.9.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"

#include <memory>
#include <string_view>

namespace engine
{
class CanvasGroup;
class Node;
class SceneLoadOperation;
class Slider;
} // namespace engine
class OnlineServicesController;

namespace TermsOfService
{
class TermOfService : public engine::Component
{
public:
    // Stored settings. The acceptance holds the version of the terms accepted; raising TermsVersion asks again.
    static constexpr std::string_view AcceptedKey = "TermsOfServiceAccepted";
    static constexpr int TermsVersion = 1;
    static constexpr const char* GameSceneName = "Game";
    static constexpr float LogoFadeSeconds = 1.5f;
    static constexpr float CreditDelaySeconds = 0.25f;
    static constexpr float DefaultRemoteConfigTimeout = 3.0f;
    static constexpr const char* TermsOfServiceUrl = "https://orebit.example.com/terms";
    static constexpr const char* PrivacyPolicyUrl = "https://orebit.example.com/privacy";

    struct Parts
    {
        engine::Node* termsContainer = nullptr;
        engine::Node* splashContainer = nullptr;
        engine::CanvasGroup* splashLogo = nullptr;
        engine::CanvasGroup* splashCreditLogo = nullptr;
        engine::Slider* loadingSlider = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void AcceptTOS();
    void ShowLoadingBar(bool show);
    void LoadGameSceneAsync();
    void ShowTOS(bool show);

    void B_OpenTermsOfService();
    void B_OpenPrivacyPolicy();
    void B_OK();

    bool IsTimeout() const;
    bool IsRemoteConfigReady() const;
    bool IsGameSceneReady() const;
    float GetSceneLoadProgress() const;
    // Whether the stored acceptance covers the current terms.
    bool IsAccepted() const;

    float remoteConfigTimeout = DefaultRemoteConfigTimeout;
    bool ShowingSplashScreen() const { return _showingSplashScreen; }
    const engine::SceneLoadOperation* Operation() const { return asyncOperation.get(); }

private:
    engine::FrameRoutine ShowSplash();
    engine::FrameRoutine WaitForInitialization();
    void RestoreLanguage();
    double Now() const;
    void OpenLink(const char* url);

    Parts _parts;
    OnlineServicesController* _onlineServicesController = nullptr;
    std::shared_ptr<engine::SceneLoadOperation> asyncOperation;
    bool _showingSplashScreen = false;
    double _waitingTime = 0.0;
};
} // namespace TermsOfService
