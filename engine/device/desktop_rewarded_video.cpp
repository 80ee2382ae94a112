/*
 * Plays a rewarded video as a countdown overlay and hands results to listeners through Post, not
 * by direct calls. Show needs an earlier Load, and Load an earlier Initialize, tracked by _loaded
 * and _initialized. Show builds the overlay nodes, RewardedVideoOverlay counts down on them, and
 * its End calls Finish, which posts the result. Service and overlay refer to each other, so
 * whichever ends first must cut the link: End clears _service, the destructor calls Detach.
 */
#include "engine/device/desktop_rewarded_video.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{
// The countdown on the overlay; it tells the service once how the video ended.
class RewardedVideoOverlay : public Component
{
public:
    RewardedVideoOverlay(DesktopRewardedVideo& service, float seconds, Label& countdown)
        : _service(&service), _left(seconds), _countdown(&countdown)
    {
        Write();
    }
    void Close() { End(AdShowCompletionState::SKIPPED); }
    // After this End returns at once, so an overlay that outlives the service never calls through
    // a dangling pointer.
    void Detach() { _service = nullptr; }

protected:
    void Update() override
    {
        // Unscaled time keeps the countdown at real speed when the game's time scale changes, for
        // example to zero for a pause.
        _left -= GetEngine()->GetTime().UnscaledDeltaTime();
        Write();
        if (_left <= 0.0f)
        {
            End(AdShowCompletionState::COMPLETED);
        }
    }
    // Covers a node destroyed from outside. After a normal end _service is already null, so
    // nothing is reported twice.
    void OnDestroy() override { End(AdShowCompletionState::UNKNOWN); }

private:
    void Write()
    {
        // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out. A
        // long last frame can push _left well below zero; max keeps that off the label.
        const int whole = static_cast<int>(std::ceil(std::max(_left, 0.0f)));
        _countdown->SetText(std::to_string(whole));
    }
    void End(AdShowCompletionState state)
    {
        if (_service == nullptr)
        {
            return;
        }
        DesktopRewardedVideo* service = _service;
        // Cleared before Finish and Destroy: destroying the node leads through OnDestroy back into
        // End, which must then do nothing.
        _service = nullptr;
        service->Finish(state);
        Destroy(GetNode());
    }

    DesktopRewardedVideo* _service;
    float _left;
    Label* _countdown;
};

namespace
{
// Zero offsets make the box exactly its anchor area, given in fractions of the parent: the close
// button's 0.78 to 0.96 is 18% of the width at any screen size.
Node& Box(Node& parent, const char* name, glm::vec2 min, glm::vec2 max)
{
    Node& node = parent.AddChild(name);
    RectTransform& rect = RequireRect(node);
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return node;
}

Label& Text(Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, std::string_view text)
{
    Label& label = Box(parent, name, min, max).AddComponent<Label>();
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetColor(Color(1.0f, 1.0f, 1.0f));
    label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    // The "Close" label covers its whole button, so it must not catch the clicks meant for the
    // button.
    label.SetRaycastTarget(false);
    label.SetText(text);
    return label;
}
} // namespace

DesktopRewardedVideo::~DesktopRewardedVideo()
{
    if (Node* overlay = _overlay.Get())
    {
        if (auto* countdown = overlay->GetComponent<RewardedVideoOverlay>())
        {
            countdown->Detach();
        }
    }
}

bool DesktopRewardedVideo::Fails(const char* step) const
{
    const Settings* settings = GetEngine().Get<Settings>();
    return settings != nullptr && settings->GetString(FailureKey) == step;
}

float DesktopRewardedVideo::Seconds() const
{
    const Settings* settings = GetEngine().Get<Settings>();
    const float seconds = settings != nullptr ? settings->GetFloat(SecondsKey, DefaultSeconds) : DefaultSeconds;
    // NaN, infinite, zero and negative values fall back to the default and long ones are capped:
    // -3 gives 5 and 1000 gives 600.
    return std::isfinite(seconds) && seconds > 0.0f ? std::min(seconds, 600.0f) : DefaultSeconds;
}

void DesktopRewardedVideo::Initialize(const std::string&, bool testMode, IRewardedVideoInitializationListener& listener)
{
    _testMode = testMode;
    if (Fails("initialize"))
    {
        Post(Identity(listener),
             [&listener] { listener.OnInitializationFailed(AdError::Disabled, "rewarded videos are turned off"); });
        return;
    }
    Post(Identity(listener),
         [this, &listener]
         {
             // Set when the posted callback runs, not when Initialize returns, so a Load made in
             // between still fails.
             _initialized = true;
             listener.OnInitializationComplete();
         });
}

void DesktopRewardedVideo::Load(const std::string& placementId, IRewardedVideoLoadListener& listener)
{
    if (!_initialized || Fails("load"))
    {
        Post(Identity(listener),
             [&listener, placementId]
             { listener.OnAdFailedToLoad(placementId, AdError::Disabled, "no rewarded video to load"); });
        return;
    }
    Post(Identity(listener),
         [this, &listener, placementId]
         {
             _loaded = true;
             listener.OnAdLoaded(placementId);
         });
}

void DesktopRewardedVideo::Show(const std::string& placementId, IRewardedVideoShowListener& listener)
{
    const bool loaded = _loaded;
    // Cleared before the checks, so one load covers one call of Show, even a refused one. The copy
    // in `loaded` still tells NotLoaded from Disabled in the failure below.
    _loaded = false;
    if (!loaded || _showing != nullptr || Fails("show"))
    {
        Post(Identity(listener),
             [&listener, placementId, loaded]
             {
                 listener.OnAdShowFailure(placementId, loaded ? AdError::Disabled : AdError::NotLoaded,
                                          "the rewarded video cannot be shown");
             });
        return;
    }
    _showing = &listener;
    _showingPlacement = placementId;

    Node& root = GetEngine().Scenes().Current().CreateNode("RewardedVideoOverlay");
    root.AddComponent<Canvas>();
    UiImage& dim = root.AddComponent<UiImage>();
    dim.SetColor(Color(0.02f, 0.02f, 0.05f, 0.96f));
    Text(root, "_title", {0.05f, 0.6f}, {0.95f, 0.7f}, 72.0f, _testMode ? "Rewarded video (test)" : "Rewarded video");
    // Must exist before the overlay component, whose constructor already writes to it.
    Label& countdown = Text(root, "_countdown", {0.3f, 0.4f}, {0.7f, 0.58f}, 160.0f, "");
    Node& close = Box(root, "_closeButton", {0.78f, 0.9f}, {0.96f, 0.97f});
    UiImage& closeBack = close.AddComponent<UiImage>();
    closeBack.SetColor(Color(1.0f, 1.0f, 1.0f, 0.18f));
    closeBack.SetCornerRadius(30.0f);
    Text(close, "_text", {0.0f, 0.0f}, {1.0f, 1.0f}, 44.0f, "Close");
    auto& overlay = root.AddComponent<RewardedVideoOverlay>(*this, Seconds(), countdown);
    close.AddComponent<Button>().OnClick().AddListener([&overlay] { overlay.Close(); });
    _overlay = Handle<Node>(root);
    Post(Identity(listener), [&listener, placementId] { listener.OnAdShowStart(placementId); });
}

void DesktopRewardedVideo::Forget(const void* listener)
{
    RewardedVideoQueue::Forget(listener);
    // The base class cannot see _showing, so the pointer is dropped here; otherwise Finish would
    // later call a listener that asked to be forgotten.
    if (_showing != nullptr && Identity(*_showing) == listener)
    {
        _showing = nullptr;
    }
}

Node* DesktopRewardedVideo::Overlay() const { return _overlay.Get(); }

void DesktopRewardedVideo::Finish(AdShowCompletionState state)
{
    _overlay = nullptr;
    IRewardedVideoShowListener* listener = _showing;
    // Cleared before the result is posted, so a Show made from OnAdShowComplete is not refused on
    // account of the video that just ended.
    _showing = nullptr;
    if (listener == nullptr)
    {
        return;
    }
    Post(Identity(*listener),
         [listener, placement = _showingPlacement, state] { listener->OnAdShowComplete(placement, state); });
}
} // namespace engine
