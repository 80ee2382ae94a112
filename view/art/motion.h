// Small idle motions of the world's props: swaying tree groups, bobbing drills, turning dishes and rotors.
// Each works on its node's local transform from the pose it had at Start, in scaled frame time.
#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Dravik::View
{
// Rocks the node around its base: a lean of `degrees` that goes back and forth every `period` seconds.
class Sway : public engine::Clonable<Sway>
{
public:
    float degrees = 4.0f;
    float period = 3.2f;
    float phase = 0.0f; // seconds, so neighbouring groups do not move in step

protected:
    void Start() override;
    void Update() override;

private:
    glm::quat _rest{1.0f, 0.0f, 0.0f, 0.0f};
    float _time = 0.0f;
};

// Moves the node up and down by `height` around its rest position.
class Bob : public engine::Clonable<Bob>
{
public:
    float height = 0.2f;
    float period = 0.8f;
    float phase = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _rest{0.0f};
    float _time = 0.0f;
};

// Turns the node around its local y axis.
class Spin : public engine::Clonable<Spin>
{
public:
    float degreesPerSecond = 90.0f;

protected:
    void Update() override;
};
} // namespace Dravik::View
