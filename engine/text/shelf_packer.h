// Packs rectangles into one fixed-size page in shelves (rows as tall as their first tenant). Glyphs of one size
// are nearly equal in height, so shelves waste little and placement is O(number of shelves).
#pragma once

#include <optional>
#include <vector>

namespace engine
{
struct AtlasRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const AtlasRect&) const = default;
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b);

class ShelfPacker
{
public:
    // `padding` pixels are kept free right of and below every rectangle so filtering never bleeds.
    ShelfPacker(int width, int height, int padding = 1);

    // A place for a width x height rectangle, or none when the page is full.
    std::optional<AtlasRect> Insert(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    struct Shelf
    {
        int y;
        int height;
        int usedWidth;
    };

    int _width;
    int _height;
    int _padding;
    int _nextShelfY = 0;
    std::vector<Shelf> _shelves;
};
} // namespace engine
