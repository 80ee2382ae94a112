/*
 * Moves nodes a little each frame. Sway and Bob keep the pose found at Start and rebuild theirs
 * from it with a sine of the summed time, so rounding errors do not pile up, but other changes to
 * the same rotation or position are overwritten. Spin stores no pose and turns on from the current
 * rotation.
 */
#include "view/art/motion.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

#include <cmath>

namespace Dravik::View
{
namespace
{
constexpr float kTwoPi = 6.2831853f;

float Delta(const engine::Component& component)
{
    engine::Engine* engine = component.GetEngine();
    // Without an engine time stands still and the pose holds.
    return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
}
} // namespace

void Sway::Start()
{
    _rest = GetNode().LocalRotation();
    _time = phase;
}

void Sway::Update()
{
    _time += Delta(*this);
    // One full wave per period, which must not be 0: at 3.2 seconds and no phase, the first peak
    // comes at 0.8.
    float wave = std::sin(_time * kTwoPi / period);
    float lean = glm::radians(degrees) * wave;
    glm::quat tilt = glm::angleAxis(lean, glm::vec3(0, 0, 1)) * glm::angleAxis(lean * 0.5f, glm::vec3(1, 0, 0));
    GetNode().SetLocalRotation(_rest * tilt);
}

void Bob::Start()
{
    _rest = GetNode().LocalPosition();
    _time = phase;
}

void Bob::Update()
{
    _time += Delta(*this);
    float wave = std::sin(_time * kTwoPi / period);
    GetNode().SetLocalPosition(_rest + glm::vec3(0.0f, wave * height, 0.0f));
}

void Spin::Update()
{
    glm::quat step = glm::angleAxis(glm::radians(degreesPerSecond) * Delta(*this), glm::vec3(0, 1, 0));
    GetNode().SetLocalRotation(GetNode().LocalRotation() * step);
}
} // namespace Dravik::View
