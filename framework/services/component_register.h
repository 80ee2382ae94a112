// Registers one chosen component of the scene (a camera, say) under its own runtime type when it is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>

namespace Corvane::Services
{
class ComponentRegister : public engine::Component
{
public:
    explicit ComponentRegister(engine::Component* component = nullptr, std::string id = {})
        : _component(component), _id(std::move(id))
    {
    }

    engine::Handle<engine::Component> _component;
    // Empty: the registry's default id.
    std::string _id;

protected:
    void Awake() override;
};
} // namespace Corvane::Services
