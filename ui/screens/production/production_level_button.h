// The refinery's or constructor's level on the production screen, with an arrow while the next level is affordable.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Label;
class Node;
} // namespace engine

namespace Dravik::UI
{
class ProductionLevelButton : public engine::Component
{
public:
    struct Parts
    {
        engine::Node* upgradeArrow = nullptr;
        engine::Label* text = nullptr;
    };
    explicit ProductionLevelButton(Parts parts) : _parts(parts) {}

    void SetLevel(int level, bool state);
    void SetButtonActive(bool state);

private:
    Parts _parts;
};
} // namespace Dravik::UI
