// The text state a label holds: text, settings and rectangle, with the layout kept until one of them changes.
// Setting an equal value is free; nothing is laid out until the layout is asked for.
#pragma once

#include "engine/text/text_layout.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace engine
{
class TextBlock
{
public:
    // Each returns whether the value changed (and the layout is now stale).
    bool SetText(std::string_view text);
    bool SetSettings(const TextSettings& settings);
    bool SetRectSize(glm::vec2 size);

    const std::string& Text() const { return _text; }
    // The text without markup (what a reader sees).
    std::string PlainText() const;
    const TextSettings& Settings() const { return _settings; }
    glm::vec2 RectSize() const { return _rectSize; }

    bool IsDirty() const { return _dirty; }
    // Lays out again only when stale or when asked with another atlas.
    const TextLayoutResult& Layout(GlyphAtlas& atlas);
    // Layouts made so far; a test reads it to see that nothing was redone.
    uint64_t LayoutCount() const { return _layoutCount; }

    // Width of the longest line, and height when wrapped in the current rectangle width; measured, not cached.
    glm::vec2 PreferredSize(GlyphAtlas& atlas) const;

private:
    std::string _text;
    TextSettings _settings;
    glm::vec2 _rectSize{0.0f};
    TextLayoutResult _layout;
    uint64_t _laidOutWith = 0; // the serial of the atlas the layout was made with; 0: none
    bool _dirty = true;
    uint64_t _layoutCount = 0;
};
} // namespace engine
