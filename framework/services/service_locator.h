// The registry through which systems, scene components and shared objects find each other, keyed by the type they
// are registered under and an id. The first registration of a key wins. Waiting code resumes inside the
// registering call: first the code that awaits the key, then the plain callbacks, in the order they were added.
#pragma once

#include "engine/core/component.h"
#include "framework/services/i_service.h"
#include "framework/services/service_awaiter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Services
{
class ServiceLocator
{
public:
    static constexpr std::string_view DefaultKey = "defaultService";
    using Callback = std::function<void(void*)>;

    // The process-wide registry, created on first use.
    static ServiceLocator& Instance();
    // Replaces it with an empty one. The old registry's waiters are dropped, never resumed; the objects it created
    // are destroyed with it (without Dispose). Not to be called from inside a call of the registry being replaced.
    static void Reset();

    ServiceLocator() = default;
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Creates a C, initializes it when it is an IService, and registers it under T. The registry owns it.
    // Scene component classes are never created.
    template <class T> void Register(std::string_view id = DefaultKey) { Register<T, T>(id); }
    template <class T, class C> void Register(std::string_view id = DefaultKey);

    // Registers an existing object under T; the registry does not own it. Returns whether it was registered.
    template <class T, class U> bool RegisterInstance(U* instance, std::string_view id = DefaultKey);
    // The same with the type as a value: the object's static or runtime type (the only ones a type value lets the
    // registry check).
    template <class U> bool RegisterInstance(std::type_index type, U* instance, std::string_view id = DefaultKey);

    template <class T> T* Resolve(std::string_view id = DefaultKey) const
    {
        return static_cast<T*>(Resolve(typeid(T), id));
    }
    // The object as registered under type (a pointer to a `type`), or nullptr.
    void* Resolve(std::type_index type, std::string_view id) const;

    // Like Resolve, but creates and registers a missing plain service (not a scene component, not abstract).
    template <class T> T* GetService(std::string_view id = DefaultKey);

    template <class T> bool HasService(std::string_view id = DefaultKey) const { return HasService(typeid(T), id); }
    bool HasService(std::type_index type, std::string_view id) const;

    // Calls back with the service now, or inside the call that registers it (once).
    template <class T> void WaitForService(std::function<void(T*)> callback)
    {
        WaitForService<T>(DefaultKey, std::move(callback));
    }
    template <class T> void WaitForService(std::string_view id, std::function<void(T*)> callback)
    {
        if (!callback)
        {
            return;
        }
        WaitForService(typeid(T), id,
                       [callback = std::move(callback)](void* service) { callback(static_cast<T*>(service)); });
    }
    void WaitForService(std::type_index type, std::string_view id, Callback callback);

    // `T* service = co_await registry.WaitForServiceAsync<T>();` All waiters of a key share one completion and
    // resume with the same object. No time-out.
    template <class T> ServiceAwaiter<T> WaitForServiceAsync(std::string_view id = DefaultKey)
    {
        if (T* ready = Resolve<T>(id))
        {
            return ServiceAwaiter<T>(ready);
        }
        return ServiceAwaiter<T>(PendingOf(typeid(T), id));
    }
    ServiceAwaiter<void> WaitForServiceAsync(std::type_index type, std::string_view id);

    // Disposes (when an IService) and unregisters; an object the registry created is destroyed. Waiters of the
    // key are left alone.
    template <class T> void Remove(std::string_view id = DefaultKey) { Remove(typeid(T), id); }
    void Remove(std::type_index type, std::string_view id);

    // Disposes every registered IService; the registrations stay.
    void Dispose();

private:
    struct Entry
    {
        void* object = nullptr; // a pointer to the key's type
        IService* service = nullptr;
        std::shared_ptr<void> owned; // set when the registry created the object
    };
    using Key = std::pair<std::type_index, std::string>;

    template <class C> static IService* AsService(C* object)
    {
        if constexpr (std::is_base_of_v<IService, C>)
        {
            return object;
        }
        else if constexpr (std::is_polymorphic_v<C>)
        {
            return dynamic_cast<IService*>(object);
        }
        else
        {
            return nullptr;
        }
    }

    bool CanAddService(std::type_index templateType, std::string_view id, bool assignable);
    void AddService(std::type_index type, std::string_view id, Entry entry);
    std::shared_ptr<Detail::PendingService> PendingOf(std::type_index type, std::string_view id);

    std::unordered_map<std::type_index, std::map<std::string, Entry, std::less<>>> _services;
    std::map<Key, std::vector<Callback>> _serviceDelegates;
    std::map<Key, std::shared_ptr<Detail::PendingService>> _serviceTasks;
    // Objects the registry created, in creation order, destroyed newest first.
    std::vector<std::shared_ptr<void>> _created;

    static std::unique_ptr<ServiceLocator> _instance;
};

template <class T, class C> void ServiceLocator::Register(std::string_view id)
{
    static_assert(std::is_base_of_v<T, C> || std::is_same_v<T, C>, "Register<T, C>: C must be a T");
    if (!CanAddService(typeid(T), id, true))
    {
        return;
    }
    if constexpr (std::is_base_of_v<engine::Component, C> || std::is_abstract_v<C> ||
                  !std::is_default_constructible_v<C>)
    {
        // Scene components are made by their scene; abstract or unconstructible classes cannot be made here.
        return;
    }
    else
    {
        auto created = std::make_shared<C>();
        C* object = created.get();
        if (IService* service = AsService(object))
        {
            service->Initialize(*this);
        }
        _created.push_back(created);
        AddService(typeid(T), id, Entry{static_cast<T*>(object), AsService(object), std::move(created)});
    }
}

template <class T, class U> bool ServiceLocator::RegisterInstance(U* instance, std::string_view id)
{
    T* asKey = nullptr;
    if constexpr (std::is_convertible_v<U*, T*>)
    {
        asKey = instance;
    }
    else if constexpr (std::is_polymorphic_v<U> && std::is_polymorphic_v<T>)
    {
        asKey = dynamic_cast<T*>(instance);
    }
    if (!CanAddService(typeid(T), id, asKey != nullptr))
    {
        return false;
    }
    AddService(typeid(T), id, Entry{asKey, AsService(instance), nullptr});
    return true;
}

template <class U> bool ServiceLocator::RegisterInstance(std::type_index type, U* instance, std::string_view id)
{
    void* object = nullptr;
    if (instance != nullptr && type == std::type_index(typeid(U)))
    {
        object = const_cast<void*>(static_cast<const void*>(instance));
    }
    else if constexpr (std::is_polymorphic_v<U>)
    {
        if (instance != nullptr && type == std::type_index(typeid(*instance)))
        {
            object = dynamic_cast<void*>(const_cast<std::remove_const_t<U>*>(instance));
        }
    }
    if (!CanAddService(type, id, object != nullptr))
    {
        return false;
    }
    AddService(type, id, Entry{object, AsService(const_cast<std::remove_const_t<U>*>(instance)), nullptr});
    return true;
}

template <class T> T* ServiceLocator::GetService(std::string_view id)
{
    if (T* found = Resolve<T>(id))
    {
        return found;
    }
    if constexpr (!std::is_base_of_v<engine::Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>)
    {
        Register<T, T>(id);
        return Resolve<T>(id);
    }
    return nullptr;
}
} // namespace Corvane::Services
