// A connector of the research tree from a prerequisite (or the centre mark) to a node: a bar with a dot, lit while
// its own prerequisite is researched.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine
{
class UiImage;
} // namespace engine

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::UI
{
class ResearchEdge : public engine::Component
{
public:
    struct Parts
    {
        engine::UiImage* edgeImage = nullptr;
        engine::UiImage* dotImage = nullptr;
        engine::Color offColor{0.2f, 0.26f, 0.43f, 1.0f};
        engine::Color onColor{0.0f, 1.0f, 0xDD / 255.0f, 1.0f};
    };
    explicit ResearchEdge(Parts parts) : _parts(parts) {}

    void SetOnImage();
    void SetOffImage();
    void SetDotSize(float size);
    bool IsOn() const { return _on; }

    // The node the connector comes from; none for a root's connector to the centre.
    Data::Research::ResearchData* Prerequisite() const { return _prerequisite; }
    void SetPrerequisite(Data::Research::ResearchData* node) { _prerequisite = node; }

private:
    Parts _parts;
    Data::Research::ResearchData* _prerequisite = nullptr;
    bool _on = false;
};
} // namespace Dravik::UI
