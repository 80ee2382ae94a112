// Console commands over one cached scene object. The cache is a weak handle: it empties itself when the object
// goes, a scene reload included.
#pragma once

#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace engine
{
class Node;
}

namespace Dravik::Debug
{
class DebugObjectManager
{
public:
    using Args = std::vector<std::string>;

    static void CacheObject(const Args& args);
    static void CleanCache(const Args& args);
    static void ListComponents(const Args& args);
    static void SetActive(const Args& args);

    static engine::Node* Cached();

private:
    static engine::Handle<engine::Node> m_cachedObject;
};
} // namespace Dravik::Debug
