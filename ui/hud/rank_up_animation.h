// The rank label and rank-up button: while a rank-up waits the button shows and the rank number breathes into a
// plus sign and back in an 8-second cycle; when it stops the number is brought back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/handle.h"
#include "engine/core/routine_handle.h"

namespace engine
{
class Label;
class Node;
} // namespace engine

namespace Dravik::UI
{
class RankUpAnimation : public engine::Component
{
public:
    struct Parts
    {
        engine::Node* rankUpButton = nullptr;
        engine::Label* rankUpText = nullptr;
        engine::Label* rankUpNumber = nullptr;
        engine::Label* rankUpPlusSign = nullptr;
    };

    static constexpr float CycleSeconds = 8.0f;
    static constexpr float FirstSwapSeconds = 3.0f;
    static constexpr float SecondSwapSeconds = 7.0f;

    explicit RankUpAnimation(Parts parts) : _parts(parts) {}

    void StartRankUpAnimation();
    void DoRankUpAnimation();
    void StopRankUpAnimation();
    void ResetAnimationParameters();

    bool IsBreathing() const { return _breathing; }
    float Timer() const { return _timer; }
    float TimeToBreath() const { return _timeToBreath; }

protected:
    void Awake() override;

public:
    // Writes the caption again in the selected language.
    void RefreshCaption() { SetCaption(_captionKey); }

private:
    engine::FrameRoutine Breath(engine::Label* from, engine::Label* to);
    engine::FrameRoutine FadeOut(engine::Label* label);
    engine::FrameRoutine FadeIn(engine::Label* label);
    engine::FrameRoutine NumberFix();
    void SetCaption(const char* key);
    const char* _captionKey = "Rank";
    float FrameSeconds() const;

    Parts _parts;
    float _timer = 0.0f;
    float _timeToBreath = 0.5f;
    bool _firstBreak = false;
    bool _secondBreak = false;
    bool _breathing = false;
    engine::RoutineHandle _breath;
    engine::RoutineHandle _numberFix;
};
} // namespace Dravik::UI
