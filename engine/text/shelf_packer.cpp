#include "engine/text/shelf_packer.h"

#include <algorithm>

namespace engine
{
AtlasRect Union(const AtlasRect& a, const AtlasRect& b)
{
    if (a.Empty())
    {
        return b;
    }
    if (b.Empty())
    {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return AtlasRect{left, top, right - left, bottom - top};
}

ShelfPacker::ShelfPacker(int width, int height, int padding) : _width(width), _height(height), _padding(padding) {}

std::optional<AtlasRect> ShelfPacker::Insert(int width, int height)
{
    if (width <= 0 || height <= 0 || width > _width || height > _height)
    {
        return std::nullopt;
    }
    const int paddedWidth = width + _padding;
    const int paddedHeight = height + _padding;
    // Best fit: the lowest shelf that is tall enough, so small glyphs do not take tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves)
    {
        if (shelf.height >= height && shelf.usedWidth + width <= _width && (!best || shelf.height < best->height))
        {
            best = &shelf;
        }
    }
    // A much taller shelf is only used once no new shelf fits: it would waste most of its height.
    const bool roomForShelf = _nextShelfY + height <= _height;
    if (!best || (best->height > height * 2 && roomForShelf))
    {
        if (!roomForShelf)
        {
            return std::nullopt;
        }
        _shelves.push_back(Shelf{_nextShelfY, height, 0});
        _nextShelfY = std::min(_height, _nextShelfY + paddedHeight);
        best = &_shelves.back();
    }
    const AtlasRect placed{best->usedWidth, best->y, width, height};
    best->usedWidth = std::min(_width, best->usedWidth + paddedWidth);
    return placed;
}
} // namespace engine
