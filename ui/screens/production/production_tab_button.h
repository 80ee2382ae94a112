// A tab of the production screen (and of the resources screens): an underline and a label coloured active or not.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine
{
class Label;
class Node;
} // namespace engine

namespace Dravik::UI
{
class ProductionTabButton : public engine::Component
{
public:
    struct Parts
    {
        engine::Node* underline = nullptr;
        engine::Label* text = nullptr;
        engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color inactiveColor{0.67f, 0.71f, 0.83f, 1.0f};
    };
    explicit ProductionTabButton(Parts parts) : _parts(parts) {}

    void SetButtonActive(bool state);

private:
    Parts _parts;
};
} // namespace Dravik::UI
