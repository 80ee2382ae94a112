/*
 * Holds a label's inputs and rebuilds its glyph quads on demand. The setters only compare, store
 * and mark the block dirty; Layout does the work and clears the mark, so several changes in a row
 * cost one layout.
 */
#include "engine/text/text_block.h"

#include "engine/text/rich_text.h"

namespace engine
{
bool TextBlock::SetText(std::string_view text)
{
    if (text == _text)
    {
        return false;
    }
    _text = text;
    _dirty = true;
    return true;
}

bool TextBlock::SetSettings(const TextSettings& settings)
{
    if (settings == _settings)
    {
        return false;
    }
    _settings = settings;
    _dirty = true;
    return true;
}

bool TextBlock::SetRectSize(glm::vec2 size)
{
    if (size == _rectSize)
    {
        return false;
    }
    _rectSize = size;
    _dirty = true;
    return true;
}

std::string TextBlock::PlainText() const { return _settings.richText ? StripRichText(_text) : _text; }

const TextLayoutResult& TextBlock::Layout(GlyphAtlas& atlas)
{
    // Quads hold page numbers and uvs of one atlas, so another atlas makes them useless even when
    // the text is unchanged.
    if (_dirty || _laidOutWith != atlas.Serial())
    {
        LayoutText(atlas, _text, _settings, _rectSize, _layout);
        _laidOutWith = atlas.Serial();
        _dirty = false;
        ++_layoutCount;
    }
    return _layout;
}

glm::vec2 TextBlock::PreferredSize(GlyphAtlas& atlas) const
{
    // Without a wrap width, only "\n" breaks lines here.
    const float width = MeasureText(atlas, _text, _settings).x;
    const float height = MeasureText(atlas, _text, _settings, _rectSize.x).y;
    return glm::vec2(width, height);
}
} // namespace engine
