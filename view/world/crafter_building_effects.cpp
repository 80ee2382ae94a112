// Kept apart from the state headers: the render animation's keyframe type and the curve's share a name.
#include "engine/render/scene/animation.h"
#include "view/world/building_effects.h"

namespace Dravik::View
{
void CrafterBuildingEffects::ActivateEffects(bool on)
{
    if (_animation != nullptr)
    {
        if (on)
        {
            if (!_animation->IsPlaying())
            {
                _animation->Play(clip);
            }
        }
        else
        {
            _animation->Stop();
        }
    }
    ActivateObjects(on);
}

} // namespace Dravik::View
