/*
 * Hands the chosen component to the current registry at Awake, keyed by its most derived type, so
 * a lookup by a base class does not find it.
 */
#include "framework/services/component_register.h"

#include "framework/services/service_locator.h"

#include <typeindex>

namespace Corvane::Services
{
void ComponentRegister::Awake()
{
    engine::Component* component = _component.Get();
    if (component == nullptr)
    {
        return;
    }
    const std::string_view id = _id.empty() ? ServiceLocator::DefaultKey : std::string_view(_id);
    ServiceLocator::Instance().RegisterInstance(std::type_index(typeid(*component)), component, id);
}
} // namespace Corvane::Services
