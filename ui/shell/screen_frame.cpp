/*
 * Builds the common frame of main screens and popups: an inactive root, then a header with title
 * and close button above an empty content area. A root function creates the node, and the matching
 * set-up function then configures the menu on it and adds the frame. The content helpers come
 * after that, because they look up or fill the area the set-up created. Main screens and popups
 * share the header but close by different routes.
 */
#include "ui/shell/screen_frame.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "ui/shell/menu_service.h"
#include "ui/shell/menu_with_custom_animation.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
// The close button keeps a pointer to the menu, so the menu must outlive the button, which sits
// under the menu's own node.
void Header(Halbrook::UI::Menu& menu, std::string_view title, std::string_view glyph, bool popup)
{
    engine::Node& root = menu.GetNode();
    // Opaque: the HUD's buttons and timers stand behind an open screen.
    Kit::Panel(root, "sheet");
    engine::Node& edge = Kit::Box(root, "_edge", {0.0f, 1.0f}, {1.0f, 1.0f});
    // Both anchors lie on the top edge, so the offsets alone give the size: 2 units high and 24
    // short of each side.
    engine::RequireRect(edge).SetOffsetMin({24.0f, -2.0f});
    engine::RequireRect(edge).SetOffsetMax({-24.0f, 0.0f});
    Kit::Panel(edge, "panelEdge", "");
    engine::Node& header = Kit::Fixed(root, "Header", {0.5f, 1.0f}, {0.0f, 140.0f});
    engine::RequireRect(header).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Kit::Icon(header, "_icon", {0.03f, 0.0f}, {0.15f, 1.0f}, glyph, "accent");
    engine::Label& titleText = Kit::Text(header, "_titleText", {0.15f, 0.0f}, {0.8f, 1.0f}, "title", "text", true);
    titleText.SetText(title);
    // A title with an entry in the screens' table follows the selected language.
    auto* texts = Corvane::Services::ServiceLocator::Instance().Resolve<engine::Localization>();
    // The title doubles as the lookup key; one without an entry stays as the literal text set
    // above.
    if (!title.empty() && texts != nullptr && texts->HasEntry("Screens", title))
    {
        titleText.GetNode().AddComponent<engine::LocalizedLabel>("Screens", std::string(title));
    }
    engine::Node& close = Kit::Fixed(header, "_closeButton", {1.0f, 0.5f}, {110.0f, 110.0f}, {-24.0f, 0.0f});
    Kit::Panel(close, "bar", "pill");
    Kit::Icon(close, "_glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, "close", "textSecondary");
    Halbrook::UI::Menu* target = &menu;
    Kit::Press(close).OnClick().AddListener(
        [target, popup]
        {
            // A popup is hidden through its own manager and plays the back sound here. A main
            // screen goes through the menu service, which keeps track of the current screen.
            // Services are resolved at the press, so the header can be built before they are
            // registered.
            if (popup)
            {
                if (target->Manager() != nullptr)
                {
                    target->Manager()->HideMenu(*target, true);
                }
                if (auto* sound =
                        Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystem::SoundSystemBankManager>())
                {
                    sound->PlayAudio(UISoundType::Back, false, true, std::nullopt);
                }
                return;
            }
            if (auto* service = Corvane::Services::ServiceLocator::Instance().Resolve<MenuService>())
            {
                service->ToggleMenu(*target);
            }
        });
    engine::Node& content = Kit::Box(root, "Content", {0.0f, 0.0f}, {1.0f, 1.0f}, 32.0f);
    // The top inset of 150 clears the header's 140 units and leaves a gap of 10.
    engine::RequireRect(content).SetOffsetMax({-32.0f, -150.0f});
}
} // namespace

// Anchored and pivoted at the bottom, so the anchored height is the distance of the screen's lower
// edge from the parent's. It starts at the opening curve's height at time 0, where the first
// opening begins.
engine::Node& ScreenFrame::MainRoot(engine::Node& parent)
{
    engine::Node& root = parent.AddChild("MainScreen");
    engine::RectTransform& rect = engine::RequireRect(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, ScreenHeight});
    rect.SetAnchoredPosition({0.0f, Theme::Default().MenuOpenAnimation().Evaluate(0.0f)});
    root.SetActive(false);
    return root;
}

void ScreenFrame::SetUpMainScreen(MenuWithCustomAnimation& menu, std::string_view title, std::string_view glyph)
{
    menu.SetLayer("GameMenus");
    // Both types must be Custom before OnMenuLoaded runs, or it installs no actions. The theme's
    // curves set below remain unless the menu asks for the configuration's.
    menu.SetShowAnimType(Halbrook::UI::Menu::AnimType::Custom);
    menu.SetHideAnimType(Halbrook::UI::Menu::AnimType::Custom);
    menu.menuOpenAnimation = Theme::Default().MenuOpenAnimation();
    menu.menuCloseAnimation = Theme::Default().MenuCloseAnimation();
    Header(menu, title, glyph, false);
}

engine::Node& ScreenFrame::PopupRoot(engine::Node& parent)
{
    engine::Node& root = parent.AddChild("Popup");
    engine::RectTransform& rect = engine::RequireRect(root);
    // With zero offsets the popup follows its anchors: 88% of the parent's width and 40% of its
    // height, so 880 by 800 in a parent of 1000 by 2000.
    rect.SetAnchors({0.06f, 0.3f}, {0.94f, 0.7f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    root.SetActive(false);
    return root;
}

// Leaves the animation types alone, so a popup keeps whatever show and hide the menu already has.
void ScreenFrame::SetUpPopup(Halbrook::UI::Menu& menu, std::string_view title, std::string_view glyph)
{
    menu.SetLayer("Popups");
    menu.SetShouldSwallowFocus(true);
    Header(menu, title, glyph, true);
}

// Valid only after one of the set-up functions has run, since the header step creates this child
// and the result is dereferenced unchecked.
engine::Node& ScreenFrame::Content(Halbrook::UI::Menu& menu) { return *menu.GetNode().FindChild("Content"); }

void ScreenFrame::Placeholder(Halbrook::UI::Menu& menu, std::string_view glyph, std::string_view line)
{
    engine::Node& content = Content(menu);
    engine::Node& box = Kit::Box(content, "_placeholder", {0.1f, 0.25f}, {0.9f, 0.8f});
    engine::Label& icon = Kit::Text(box, "_icon", {0.0f, 0.3f}, {1.0f, 1.0f}, 220.0f);
    icon.SetText(Theme::Default().Glyph(glyph));
    engine::Color faint = Theme::Default().Color("panelEdge");
    icon.SetColor(faint);
    // Neither label is a raycast target, so the placeholder does not catch touches meant for what
    // lies behind it.
    icon.SetRaycastTarget(false);
    engine::Label& text = Kit::Text(box, "_line", {0.0f, 0.05f}, {1.0f, 0.28f}, "body", "textSecondary");
    text.SetText(line);
    text.SetRaycastTarget(false);
}
// Rows belong in the returned container, not in the viewport, which only clips and scrolls it.
engine::Node& ScreenFrame::ScrollingColumn(engine::Node& viewport, std::string_view name, float spacing)
{
    viewport.AddComponent<engine::RectMask2D>();
    engine::Node& container = viewport.AddChild(std::string(name));
    engine::RectTransform& content = engine::RequireRect(container);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot at the top, the column grows downward and its first row stays in place as
    // rows are added.
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovement(engine::ScrollRect::MovementType::Clamped);
    // The fitter takes the height from the layout group below: three rows of 100 with a spacing of
    // 10 make 320.
    container.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& layout = container.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(spacing);
    // Width is controlled and height is not, so rows fill the column's width but must bring their
    // own height.
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    return container;
}
} // namespace Dravik::UI::Menus
