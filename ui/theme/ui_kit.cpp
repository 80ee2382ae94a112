/*
 * Turns short layout calls into engine nodes and components. Box and Fixed add a named child and
 * set its rect. Panel, Picture and Press add no child but put a component on the node they are
 * given, so a screen makes the box first and dresses it afterwards. The labels build on each
 * other: Text makes a Box and Icon makes a Text, with named colours, sizes and glyphs looked up in
 * the shared default theme.
 */
#include "ui/theme/ui_kit.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/theme/theme.h"

#include <string>

namespace Dravik::UI::Kit
{
engine::Node& Box(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, float pad)
{
    engine::Node& node = parent.AddChild(std::string(name));
    engine::RectTransform& rect = engine::RequireRect(node);
    rect.SetAnchors(min, max);
    // Offsets count from the anchored corners, so the far corner needs the negative pad: with a
    // pad of 8, an area of 100 by 50 shrinks to 84 by 34.
    rect.SetOffsetMin(glm::vec2(pad, pad));
    rect.SetOffsetMax(glm::vec2(-pad, -pad));
    return node;
}

engine::Node& Fixed(engine::Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset)
{
    engine::Node& node = parent.AddChild(std::string(name));
    engine::RectTransform& rect = engine::RequireRect(node);
    rect.SetAnchors(anchor, anchor);
    // With both anchors on one point the size delta is the whole size. The pivot on that same
    // point keeps the box inside the parent: anchor (1, 1) lays the box's own (1, 1) corner on the
    // parent's.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return node;
}

engine::UiImage& Panel(engine::Node& node, std::string_view color, std::string_view radius)
{
    engine::UiImage& image = node.AddComponent<engine::UiImage>();
    image.SetColor(Theme::Default().Color(color));
    // An empty name asks for square corners and skips the lookup, which would log a warning for an
    // unknown name.
    image.SetCornerRadius(radius.empty() ? 0.0f : Theme::Default().Radius(radius));
    return image;
}

engine::Label& Text(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, std::string_view font,
                    std::string_view color, bool bold)
{
    engine::Label& label = Box(parent, name, min, max).AddComponent<engine::Label>();
    label.SetFontSize(Theme::Default().FontSize(font));
    label.SetColor(Theme::Default().Color(color));
    label.SetBold(bold);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // Lets pointer hits pass through the text to the button or panel it lies on.
    label.SetRaycastTarget(false);
    return label;
}

engine::Label& Text(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, float size, bool bold)
{
    engine::Label& label = Box(parent, name, min, max).AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

engine::UiImage& Picture(engine::Node& node, const engine::Color& color)
{
    engine::UiImage& image = node.AddComponent<engine::UiImage>();
    image.SetColor(color);
    return image;
}

engine::Label& Icon(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, std::string_view glyph,
                    std::string_view color, std::string_view font)
{
    engine::Label& label = Text(parent, name, min, max, font, color, false);
    label.SetText(Theme::Default().Glyph(glyph));
    return label;
}

engine::Button& Press(engine::Node& node) { return node.AddComponent<engine::Button>(); }
} // namespace Dravik::UI::Kit
