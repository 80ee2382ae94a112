/*
 * Builds the start scene's node tree in code and wires it to one TermOfService component. The
 * splash, the terms panel and the loading bar are siblings under that component's node, so each
 * can be switched on and off by itself. Pointers to them are gathered in a Parts value while the
 * tree grows and handed over at the end. The panel and the bar start switched off and the logos
 * start invisible; TermOfService brings them up in turn.
 */
#include "ui/splash/first_scene.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "ui/splash/term_of_service.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

#include <string>

namespace TermsOfService
{
namespace Kit = Dravik::UI::Kit;

namespace
{
// The label follows the entry of the table "Splash" through locale changes; written at once as well.
engine::Label& Bind(engine::Label& label, const char* key)
{
    // Without a Localization service nothing is written here, and the label only gets its
    // LocalizedLabel.
    if (auto* texts = label.GetNode().GetScene()->GetEngine().Get<engine::Localization>())
    {
        label.SetText(texts->GetEntry(FirstScene::Table, key));
    }
    label.GetNode().AddComponent<engine::LocalizedLabel>().SetEntry(FirstScene::Table, key);
    return label;
}

engine::Button& CaptionButton(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, const char* key,
                              const char* color)
{
    engine::Node& node = Kit::Box(parent, name, min, max, 8.0f);
    Kit::Panel(node, color, "pill");
    engine::Label& caption = Kit::Text(node, "_text", {0.04f, 0.0f}, {0.96f, 1.0f}, "body", "text", true);
    // A caption stays on one line and shrinks instead of wrapping: best fit runs from 18 up to the
    // size the "body" style gave it, so a long translation still fits the button.
    caption.SetWrap(false);
    caption.SetBestFit(true, 18.0f, caption.FontSize());
    Bind(caption, key);
    return Kit::Press(node);
}

// A logo: its parts fade together through the group on its node, starting invisible.
engine::CanvasGroup& Logo(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max)
{
    engine::CanvasGroup& group = Kit::Box(parent, name, min, max).AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    // A logo is decoration, so its group lets touches through whatever its alpha is.
    group.SetBlocksRaycasts(false);
    return group;
}
} // namespace

TermOfService& FirstScene::Build(engine::Scene& scene)
{
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
    // Created before the "TermOfService" node, so it is the earlier sibling and is drawn behind
    // it.
    Kit::Picture(Kit::Box(canvasNode, "Background", {0.0f, 0.0f}, {1.0f, 1.0f}),
                 Dravik::UI::Theme::Default().Color("spaceBottom"))
        .SetRaycastTarget(false);

    engine::Node& root = Kit::Box(canvasNode, "TermOfService", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Added before its parts exist because the buttons below need its address for their listeners.
    // Awake and OnEnable use no parts, but the routines begun in Start do, so SetParts must run
    // before Start.
    TermOfService& splash = root.AddComponent<TermOfService>();
    TermOfService::Parts parts;

    // Both logos hang under this one node, so ShowSplash ends the splash by switching off a single
    // node.
    engine::Node& splashNode = Kit::Box(root, "SplashContainer", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.splashContainer = &splashNode;
    // The three pieces inside share the logo's height without overlap: tagline from 0 to 0.18,
    // title from 0.18 to 0.45, glyph from 0.45 to 1.
    engine::CanvasGroup& logo = Logo(splashNode, "SplashLogo", {0.1f, 0.45f}, {0.9f, 0.8f});
    engine::Label& glyph = Kit::Icon(logo.GetNode(), "_glyph", {0.0f, 0.45f}, {1.0f, 1.0f}, "astronauts", "accent");
    glyph.SetFontSize(200.0f);
    Bind(Kit::Text(logo.GetNode(), "_title", {0.0f, 0.18f}, {1.0f, 0.45f}, 130.0f, true), "Splash Title");
    Bind(Kit::Text(logo.GetNode(), "_tagline", {0.0f, 0.0f}, {1.0f, 0.18f}, "body", "textSecondary"),
         "Splash Tagline");
    parts.splashLogo = &logo;
    engine::CanvasGroup& credit = Logo(splashNode, "SplashCreditLogo", {0.15f, 0.1f}, {0.85f, 0.25f});
    Kit::Icon(credit.GetNode(), "_glyph", {0.0f, 0.5f}, {1.0f, 1.0f}, "production", "cash").SetFontSize(80.0f);
    Bind(Kit::Text(credit.GetNode(), "_credit", {0.0f, 0.0f}, {1.0f, 0.5f}, "small", "textSecondary"),
         "Splash Credit");
    parts.splashCreditLogo = &credit;

    engine::Node& terms = Kit::Box(root, "TermsContainer", {0.06f, 0.22f}, {0.94f, 0.78f});
    Kit::Panel(terms, "panel");
    parts.termsContainer = &terms;
    Bind(Kit::Text(terms, "_titleText", {0.05f, 0.84f}, {0.95f, 0.97f}, "title", "text", true), "Terms Title");
    engine::Label& body = Kit::Text(terms, "_bodyText", {0.07f, 0.42f}, {0.93f, 0.83f}, "body", "text");
    body.SetWrap(true);
    body.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    // The size the style gave is the upper limit and 20 the lower one, so a longer translation of
    // the terms shrinks within its box above the buttons.
    body.SetBestFit(true, 20.0f, body.FontSize());
    Bind(body, "Terms Text");
    CaptionButton(terms, "_termsButton", {0.05f, 0.27f}, {0.5f, 0.4f}, "Terms Of Service", "bar")
        .OnClick()
        .AddListener(&splash, &TermOfService::B_OpenTermsOfService);
    CaptionButton(terms, "_privacyButton", {0.5f, 0.27f}, {0.95f, 0.4f}, "Privacy Policy", "bar")
        .OnClick()
        .AddListener(&splash, &TermOfService::B_OpenPrivacyPolicy);
    CaptionButton(terms, "_okButton", {0.2f, 0.05f}, {0.8f, 0.22f}, "Accept", "cashButton")
        .OnClick()
        .AddListener(&splash, &TermOfService::B_OK);
    // WaitForInitialization holds the game scene back while this node is active, so it is switched
    // on only when AcceptTOS finds no valid acceptance.
    terms.SetActive(false);

    engine::Node& bar = Kit::Box(root, "LoadingBar", {0.1f, 0.06f}, {0.9f, 0.12f});
    Bind(Kit::Text(bar, "_caption", {0.0f, 0.5f}, {1.0f, 1.0f}, "small", "textSecondary"), "Loading");
    engine::Node& track = Kit::Box(bar, "Track", {0.0f, 0.0f}, {1.0f, 0.4f});
    Kit::Panel(track, "progressBack", "small");
    engine::Node& fill = Kit::Box(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Panel(fill, "progressFill", "small");
    // The slider sits on the bar's own node, not on the track: ShowLoadingBar switches the
    // slider's node, and that takes the caption and the track with it.
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    slider.SetFillRect(&engine::RequireRect(fill));
    // For display only: the value comes from TermOfService, and the player cannot drag it.
    slider.SetInteractable(false);
    slider.SetValue(0.0f);
    parts.loadingSlider = &slider;
    bar.SetActive(false);

    // SetParts takes a copy, so every field has to be filled in by now.
    splash.SetParts(parts);
    return splash;
}
} // namespace TermsOfService
