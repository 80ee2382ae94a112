// A named group of menu templates, loaded and unloaded together.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class Node;
}

namespace Halbrook::UI
{
struct MenuTemplate
{
    std::string prefab;   // the builder's name in the prefab registry
    engine::Node* object; // the built template, kept switched off
};

struct Group
{
    std::string name;
    std::vector<MenuTemplate> menuTemplates;
};
} // namespace Halbrook::UI
