// The parts of one bottom-bar button: what is pressed, its highlight background, its icon and its caption, and the
// look of a button that cannot be pressed yet (faded, with a lock).
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Button;
class Node;
class Graphic;
class Label;
class UiImage;
} // namespace engine

namespace Dravik::UI
{
class BottomBarButton : public engine::Component
{
public:
    struct Parts
    {
        engine::Button* button = nullptr;
        engine::UiImage* backgroundImage = nullptr;
        engine::Graphic* menuIcon = nullptr; // an icon glyph
        engine::Label* menuText = nullptr;
        engine::Node* lockedIcon = nullptr; // optional: shown while the button cannot be pressed
    };

    explicit BottomBarButton(Parts parts) : _parts(parts) {}

    engine::Button* Button() const { return _parts.button; }
    engine::UiImage* BackgroundImage() const { return _parts.backgroundImage; }
    engine::Graphic* MenuIcon() const { return _parts.menuIcon; }
    engine::Label* MenuText() const { return _parts.menuText; }
    engine::Node* LockedIcon() const { return _parts.lockedIcon; }

    // Pressable or not, and looking it: a button that cannot be pressed fades to the disabled alpha and shows its
    // lock, so it never looks like the others.
    void SetPressable(bool pressable);
    static constexpr float DisabledAlpha = 0.4f;

private:
    Parts _parts;
};
} // namespace Dravik::UI
