// Base of the research node definitions; their fields and effects come with the research system.
#pragma once

#include "engine/assets/asset.h"

namespace Dravik::Data::Research
{
class ResearchData : public engine::Asset
{
protected:
    ResearchData() = default;
};
} // namespace Dravik::Data::Research
