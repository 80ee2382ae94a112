// The parts of one bottom-bar button: what is pressed, its highlight background, its icon and its caption.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Button;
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
    };

    explicit BottomBarButton(Parts parts) : _parts(parts) {}

    engine::Button* Button() const { return _parts.button; }
    engine::UiImage* BackgroundImage() const { return _parts.backgroundImage; }
    engine::Graphic* MenuIcon() const { return _parts.menuIcon; }
    engine::Label* MenuText() const { return _parts.menuText; }

private:
    Parts _parts;
};
} // namespace Dravik::UI
