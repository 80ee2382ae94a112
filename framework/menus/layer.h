// One drawing layer under the canvas and its menu stack (bottom entry first, top entry last).
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

namespace Halbrook::UI
{
class Menu;

struct Layer
{
    std::string name;
    engine::Handle<engine::RectTransform> container;
    std::vector<Menu*> openedMenus;
};
} // namespace Halbrook::UI
