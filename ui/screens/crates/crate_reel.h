// The scrolling row of the crate reveal, as numbers: where each card stands, which one has crossed the centre,
// when the row has stopped with the winner at the centre. The popup moves the card copies after it each frame.
#pragma once

#include <vector>

namespace Dravik::UI::Popups
{
class CrateReel
{
public:
    static constexpr float Duration = 3.0f;
    static constexpr float StartSpeed = 10000.0f;
    static constexpr float MinimumSpeed = 500.0f;
    // A longer frame is stepped as this long, so one frame never wraps the row more than a few times.
    static constexpr float MaxFrameSeconds = 0.1f;

    struct Slot
    {
        int card = 0; // the card's index in the list the reel was started with
        float x = 0.0f;
        bool canMakeSound = true;
    };

    // A card leaving on the left goes behind the last one, and never before the right edge (x = 0).
    // `xs`: the cards' x in row order, card i at xs[i]; `gap`: the distance between two neighbours (positive);
    // `canvasWidth`: the row's width; `winner`: the winning card's index, also its place in the crate's list,
    // which lengthens the slow-down. The centre is -canvasWidth / 2, the left limit -canvasWidth - gap.
    void Start(const std::vector<float>& xs, float gap, float canvasWidth, int winner, float offsetToCenterCard);
    // One frame of `seconds`; answers how many cards crossed the centre (each ticks once per pass).
    int Step(float seconds);
    // Puts the winner at the centre position of the row, at the centre, and stops.
    void SkipToEnd();

    bool Done() const { return _done; }
    const std::vector<Slot>& Slots() const { return _slots; }
    int IndexToCenter() const { return _indexToCenter; }
    int Winner() const { return _winner; }
    float Center() const { return _center; }
    float LeftLimit() const { return _left; }
    float Gap() const { return _gap; }
    float Speed() const { return _speed; }
    float TimeLeft() const { return _duration; }

private:
    bool WinnerAtCentrePosition() const;

    std::vector<Slot> _slots;
    float _gap = 1.0f;
    float _center = 0.0f;
    float _left = 0.0f;
    float _right = 0.0f;
    float _duration = Duration;
    float _speed = StartSpeed;
    float _slowDown = 0.0f;
    int _winner = 0;
    int _indexToCenter = 2;
    bool _done = false;
};
} // namespace Dravik::UI::Popups
