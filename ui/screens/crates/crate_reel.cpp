#include "ui/screens/crates/crate_reel.h"

#include <algorithm>
#include <cmath>

namespace Dravik::UI::Popups
{
void CrateReel::Start(const std::vector<float>& xs, float gap, float canvasWidth, int winner,
                      float offsetToCenterCard)
{
    _slots.clear();
    _gap = gap > 0.0f ? gap : 1.0f;
    _center = -canvasWidth * 0.5f;
    _left = -canvasWidth - _gap;
    _right = 0.0f;
    _duration = Duration;
    _speed = StartSpeed;
    _slowDown = StartSpeed / (Duration + offsetToCenterCard * static_cast<float>(winner + 1));
    _winner = winner;
    // Position 2 ends at the centre; a shorter row ends with its last card there.
    _indexToCenter = std::clamp(static_cast<int>(xs.size()) - 1, 0, 2);
    _done = xs.empty();
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        // Only a card still right of the centre ticks: those already past it have not crossed it.
        _slots.push_back({static_cast<int>(i), xs[i], xs[i] > _center});
    }
}

bool CrateReel::WinnerAtCentrePosition() const
{
    return _indexToCenter < static_cast<int>(_slots.size()) && _slots[_indexToCenter].card == _winner;
}

int CrateReel::Step(float seconds)
{
    if (_done)
    {
        return 0;
    }
    const float dt = std::clamp(seconds, 0.0f, MaxFrameSeconds);
    if (_duration <= 0.0f && WinnerAtCentrePosition() && _slots[_indexToCenter].x - _center <= 1.0f)
    {
        Slot& winner = _slots[_indexToCenter];
        // A winner snapped from just right of the centre onto it has passed it too.
        const int tick = winner.canMakeSound && winner.x > _center ? 1 : 0;
        winner.canMakeSound = winner.canMakeSound && tick == 0;
        winner.x = _center;
        _done = true;
        return tick;
    }
    _duration -= dt;
    _speed = _speed > MinimumSpeed ? std::max(MinimumSpeed, _speed - _slowDown * dt) : MinimumSpeed;

    int ticks = 0;
    const int count = static_cast<int>(_slots.size());
    // Each card can wrap at most a few times per frame: the frame is clamped, and this bounds it even when the
    // gap is tiny next to the distance travelled.
    int wrapsLeft = count * 4;
    for (int i = 0; i < count;)
    {
        Slot& slot = _slots[static_cast<std::size_t>(i)];
        const float x = slot.x - _speed * dt;
        const bool stopping = _duration <= 0.0f && WinnerAtCentrePosition();
        if (x <= _left && !stopping && wrapsLeft > 0)
        {
            --wrapsLeft;
            Slot moved = slot;
            // Behind the last card, but never before the right edge: a row shorter than the screen would
            // otherwise come back on the left and never pass the centre.
            moved.x = std::max(_slots.back().x + _gap, _right + _gap * 0.5f);
            moved.canMakeSound = moved.x > _center;
            _slots.erase(_slots.begin() + i);
            _slots.push_back(moved);
            continue; // position i now holds the next card
        }
        if (slot.canMakeSound && x <= _center)
        {
            slot.canMakeSound = false;
            ++ticks;
        }
        slot.x = x;
        ++i;
    }
    return ticks;
}

void CrateReel::SkipToEnd()
{
    auto it = std::find_if(_slots.begin(), _slots.end(), [this](const Slot& slot) { return slot.card == _winner; });
    if (it == _slots.end())
    {
        _done = true;
        return;
    }
    Slot winner = *it;
    _slots.erase(it);
    winner.x = _center;
    _slots.insert(_slots.begin() + std::min<std::ptrdiff_t>(_indexToCenter, static_cast<std::ptrdiff_t>(_slots.size())),
                  winner);
    _done = true;
}
} // namespace Dravik::UI::Popups
