// One entry of the resources screen's lists: icon, name, amount and unit value of a stock entry, tapped to select
// it and held to switch its automatic selling. The row kind; the card kind derives from it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"

#include <chrono>

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Corvane::Scheduling
{
class Routine;
} // namespace Corvane::Scheduling

namespace Dravik::State
{
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::UI
{
class ItemDisplay : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler
{
public:
    struct Parts
    {
        engine::UiImage* image = nullptr;
        engine::UiImage* background = nullptr;
        engine::UiImage* holdBackground = nullptr;
        engine::Label* name = nullptr;
        engine::Label* amount = nullptr;
        engine::Label* value = nullptr;
        // The row's "auto" label, or the card's auto-sell marker with its stop button.
        engine::Node* autoMarker = nullptr;
        engine::Node* selected = nullptr;
        engine::Color unSelectedColorText{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color selectedColorText{0.24f, 0.86f, 0.52f, 1.0f};
        float onHoldAnimationDelay = 5.0f;
        float maxAlphaOnHoldBackground = 1.0f;
        engine::UiImage* tint = nullptr; // cards only
        // Optional glyph over the image standing for the resource's picture, drawn in its tint on a faint tile.
        engine::Label* icon = nullptr;
    };
    explicit ItemDisplay(Parts parts);

    State::IResourceItem* Item = nullptr;
    double lastAmount = -1.0;
    double lastValue = -1.0;

    virtual void Bind(State::IResourceItem* item);
    void UpdateDisplayValues();
    virtual void UpdateAuto();
    virtual void Select(bool active);
    void SetButtonOnHoldAnimation(float currentProgress);
    engine::UiImage* Background() const { return _parts.background; }
    void SetBackground(engine::UiImage* background) { _parts.background = background; }
    bool Holding() const { return _holding; }
    // The delay after which the fill starts: the configured one, or 0 when it would leave no time to fill.
    float HoldAnimationDelay(float timeout) const;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    virtual std::string FormatValue(double value) const;
    // The card plays its select sound here.
    virtual void OnHoldToggled() {}
    void OnDisable() override;

    Parts _parts;
    bool _holding = false;

private:
    static Corvane::Scheduling::Routine OnHold(engine::Handle<ItemDisplay> self);
};

// The interface sounds of the screens, played once at the default volume; nothing without a sound player.
void PlayUiSound(int uiSoundType, bool stopOnSceneChange);
} // namespace Dravik::UI
