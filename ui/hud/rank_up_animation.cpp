/*
 * Swaps the rank number and a plus sign by fading one out and then the other in. The timer
 * advances only in DoRankUpAnimation, which therefore has to be called once per frame while a
 * rank-up waits; a fade, once started, runs on as a routine. The fades share _breathing, set from
 * the start of a fade-out to the end of the fade-in, and NumberFix waits on it before it brings
 * the number back.
 */
#include "ui/hud/rank_up_animation.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "ui/hud/hud_texts.h"

namespace Dravik::UI
{
void RankUpAnimation::Awake() { StopRankUpAnimation(); }

float RankUpAnimation::FrameSeconds() const
{
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
}

void RankUpAnimation::SetCaption(const char* key)
{
    _captionKey = key;
    if (_parts.rankUpText != nullptr)
    {
        _parts.rankUpText->SetText(HudTexts::Get("UI", key));
    }
}

void RankUpAnimation::ResetAnimationParameters()
{
    _timer = 0.0f;
    _firstBreak = false;
    _secondBreak = false;
}

void RankUpAnimation::StartRankUpAnimation()
{
    // A number fix still waiting from the last stop belongs to that cycle; left running it would breathe the
    // number back in the middle of this one.
    _numberFix.Stop();
    _numberFix = {};
    // Stopping a NumberFix halfway through its fades skips the end of FadeIn, where this flag is
    // cleared; left set, it would hold up the next NumberFix.
    _breathing = false;
    if (_parts.rankUpButton != nullptr)
    {
        _parts.rankUpButton->SetActive(true);
    }
    SetCaption("Rank Up");
    ResetAnimationParameters();
}

void RankUpAnimation::DoRankUpAnimation()
{
    _timer += FrameSeconds();
    // The timer stays past 3 s for the rest of the cycle, so the flag keeps the swap from starting
    // again each frame. At 0.5 s per fade, the plus sign is fully in about 4 s into the cycle.
    if (_timer > FirstSwapSeconds && !_firstBreak)
    {
        _firstBreak = true;
        _breath = StartRoutine(Breath(_parts.rankUpNumber, _parts.rankUpPlusSign));
    }
    if (_timer > SecondSwapSeconds && !_secondBreak)
    {
        _secondBreak = true;
        _breath = StartRoutine(Breath(_parts.rankUpPlusSign, _parts.rankUpNumber));
    }
    if (_timer > CycleSeconds)
    {
        ResetAnimationParameters();
    }
}

void RankUpAnimation::StopRankUpAnimation()
{
    if (_parts.rankUpButton != nullptr)
    {
        _parts.rankUpButton->SetActive(false);
    }
    SetCaption("Rank");
    _numberFix.Stop();
    if (GetNode().IsActiveInHierarchy())
    {
        _numberFix = StartRoutine(NumberFix());
    }
    ResetAnimationParameters();
}

engine::FrameRoutine RankUpAnimation::Breath(engine::Label* from, engine::Label* to)
{
    co_await FadeOut(from);
    co_await FadeIn(to);
}

engine::FrameRoutine RankUpAnimation::FadeOut(engine::Label* label)
{
    _breathing = true;
    float elapsed = 0.0f;
    while (elapsed < _timeToBreath)
    {
        if (label != nullptr)
        {
            // At 0.1 s into the 0.5 s fade, alpha is 1 - 0.2 = 0.8.
            label->SetAlpha(1.0f - elapsed / _timeToBreath);
        }
        co_await engine::NextFrame();
        elapsed += FrameSeconds();
    }
    // The last frame of the loop stops short of the end; the fade must end invisible.
    if (label != nullptr)
    {
        label->SetAlpha(0.0f);
    }
}

engine::FrameRoutine RankUpAnimation::FadeIn(engine::Label* label)
{
    float elapsed = 0.0f;
    while (elapsed < _timeToBreath)
    {
        if (label != nullptr)
        {
            label->SetAlpha(elapsed / _timeToBreath);
        }
        co_await engine::NextFrame();
        elapsed += FrameSeconds();
    }
    if (label != nullptr)
    {
        // The loop ends short of full alpha, and NumberFix reads this value to tell whether the
        // plus sign is showing.
        label->SetAlpha(1.0f);
    }
    _breathing = false;
}

engine::FrameRoutine RankUpAnimation::NumberFix()
{
    co_await engine::WaitWhile([this] { return _breathing; });
    // A stop during the swap to the plus sign waits it out, finds alpha 1 and breathes back; after
    // a swap back to the number it finds 0 and leaves the labels alone.
    if (_parts.rankUpPlusSign != nullptr && _parts.rankUpPlusSign->Alpha() >= 0.9f)
    {
        co_await Breath(_parts.rankUpPlusSign, _parts.rankUpNumber);
    }
}
} // namespace Dravik::UI
