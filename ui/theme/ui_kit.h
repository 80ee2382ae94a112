// Small builders that screens use to lay out their prefabs in the theme's look: anchored boxes, rounded panels,
// labels in the theme's type sizes and Font Awesome icons. Every node is named after the field it fills.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace engine
{
class Button;
struct Color;
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::UI::Kit
{
// A child placed by anchors (fractions of the parent), inset by `pad` canvas units on every side.
engine::Node& Box(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, float pad = 0.0f);
// A child of fixed size anchored at `anchor` of the parent, its pivot there too, moved by `offset`.
engine::Node& Fixed(engine::Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 offset = {0.0f, 0.0f});
// A rounded image in a theme colour on the node.
engine::UiImage& Panel(engine::Node& node, std::string_view color, std::string_view radius = "panel");
// A centred label filling a new child box.
engine::Label& Text(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max,
                    std::string_view font = "body", std::string_view color = "text", bool bold = false);
// A centred label of a given size in canvas units filling a new child box, in the label's default colour.
engine::Label& Text(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, float size,
                    bool bold = false);
// A plain image in a colour on the node.
engine::UiImage& Picture(engine::Node& node, const engine::Color& color);
// A Font Awesome glyph as a centred label.
engine::Label& Icon(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max, std::string_view glyph,
                    std::string_view color = "text", std::string_view font = "icon");
// A button on the node.
engine::Button& Press(engine::Node& node);
} // namespace Dravik::UI::Kit
