// The contract of every game system created through the service registry.
#pragma once

namespace Corvane::Services
{
class ServiceLocator;

class IService
{
public:
    virtual ~IService() = default;
    // Called by the registry before the service is stored, so no one can resolve it half set up.
    virtual void Initialize(ServiceLocator& services) = 0;
    virtual void Dispose() = 0;
};
} // namespace Corvane::Services
