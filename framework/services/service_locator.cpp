/*
 * Keeps a table from type to id to object, and parks code that asks for a key before it is
 * registered. A registration passes CanAddService, then AddService stores the object, resumes the
 * coroutines parked in _serviceTasks and runs the callbacks in _serviceDelegates. Woken code may
 * call back into the registry, so each queue leaves its map before it runs. Objects the registry
 * created are also held in _created, which sets the order of their destruction.
 */
#include "framework/services/service_locator.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Corvane::Services
{
std::unique_ptr<ServiceLocator> ServiceLocator::_instance;

namespace
{
std::string TypeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc; on failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    return name;
}
} // namespace

ServiceLocator& ServiceLocator::Instance()
{
    if (!_instance)
    {
        _instance = std::make_unique<ServiceLocator>();
    }
    return *_instance;
}

// The pointer already holds the new registry while the old one is destroyed, so a destructor that
// calls Instance reaches the new one.
void ServiceLocator::Reset() { _instance = std::make_unique<ServiceLocator>(); }

ServiceLocator::~ServiceLocator()
{
    // Drops the entries' shares first, so that the loop below releases the registry's last share
    // of each object, newest first.
    _services.clear();
    while (!_created.empty())
    {
        _created.pop_back();
    }
}

void* ServiceLocator::Resolve(std::type_index type, std::string_view id) const
{
    const auto byType = _services.find(type);
    if (byType == _services.end())
    {
        return nullptr;
    }
    const auto entry = byType->second.find(id);
    return entry == byType->second.end() ? nullptr : entry->second.object;
}

bool ServiceLocator::HasService(std::type_index type, std::string_view id) const
{
    const auto byType = _services.find(type);
    return byType != _services.end() && byType->second.find(id) != byType->second.end();
}

bool ServiceLocator::CanAddService(std::type_index templateType, std::string_view id, bool assignable)
{
    if (!assignable)
    {
        // A null instance also arrives here as not assignable.
        engine::Log::Error("ServiceLocator: the object is not a " + TypeName(templateType) +
                           "; nothing registered as \"" + std::string(id) + "\"");
        return false;
    }
    if (HasService(templateType, id))
    {
        engine::Log::Error("ServiceLocator: " + TypeName(templateType) + " \"" + std::string(id) +
                           "\" is already registered; the new registration is ignored");
        return false;
    }
    _services[templateType];
    return true;
}

void ServiceLocator::AddService(std::type_index type, std::string_view id, Entry entry)
{
    void* object = entry.object;
    // Stored before anyone is woken, so resumed code can already resolve the service.
    _services[type].emplace(std::string(id), std::move(entry));
    Key key{type, std::string(id)};

    // Awaiting code first: it resumes right here and runs until it ends or waits on something else.
    if (auto task = _serviceTasks.find(key); task != _serviceTasks.end())
    {
        // The local share keeps the queue alive once its map entry is gone, while the resumed code
        // may add waits for other keys.
        std::shared_ptr<Detail::PendingService> pending = std::move(task->second);
        _serviceTasks.erase(task);
        pending->Complete(object);
    }
    if (auto delegates = _serviceDelegates.find(key); delegates != _serviceDelegates.end())
    {
        std::vector<Callback> callbacks = std::move(delegates->second);
        _serviceDelegates.erase(delegates);
        for (const Callback& callback : callbacks)
        {
            callback(object);
        }
    }
}

void ServiceLocator::WaitForService(std::type_index type, std::string_view id, Callback callback)
{
    if (!callback)
    {
        return;
    }
    if (void* service = Resolve(type, id))
    {
        callback(service);
        return;
    }
    _serviceDelegates[Key{type, std::string(id)}].push_back(std::move(callback));
}

std::shared_ptr<Detail::PendingService> ServiceLocator::PendingOf(std::type_index type, std::string_view id)
{
    // The first waiter of a key finds a null slot and fills it; later ones get the same object, so
    // one Complete resumes them all.
    std::shared_ptr<Detail::PendingService>& pending = _serviceTasks[Key{type, std::string(id)}];
    if (!pending)
    {
        pending = std::make_shared<Detail::PendingService>();
    }
    return pending;
}

ServiceAwaiter<void> ServiceLocator::WaitForServiceAsync(std::type_index type, std::string_view id)
{
    if (void* ready = Resolve(type, id))
    {
        return ServiceAwaiter<void>(ready);
    }
    return ServiceAwaiter<void>(PendingOf(type, id));
}

void ServiceLocator::Remove(std::type_index type, std::string_view id)
{
    const auto byType = _services.find(type);
    if (byType == _services.end())
    {
        return;
    }
    const auto found = byType->second.find(id);
    if (found == byType->second.end())
    {
        return;
    }
    // Unregistered before Dispose runs, so code called from there no longer resolves the key; the
    // local entry keeps an owned object alive meanwhile.
    Entry entry = std::move(found->second);
    byType->second.erase(found);
    if (entry.service != nullptr)
    {
        entry.service->Dispose();
    }
    if (entry.owned)
    {
        // Drops the share in _created; the object is destroyed when the local entry goes out of
        // scope.
        std::erase(_created, entry.owned);
    }
}

void ServiceLocator::Dispose()
{
    // Types come in hash order and ids in string order, so disposal does not follow creation
    // order. An object registered under two keys is disposed once for each.
    for (auto& [type, byId] : _services)
    {
        for (auto& [id, entry] : byId)
        {
            if (entry.service != nullptr)
            {
                entry.service->Dispose();
            }
        }
    }
}
} // namespace Corvane::Services
