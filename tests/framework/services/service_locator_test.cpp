/*
 * Exercises a registry that maps a type and a string id to one object: registration, creation on
 * demand, removal, and the two ways of waiting for a service that is not there yet. Registering
 * checks that the object really is of the key type, stores it, then resumes suspended coroutines
 * and afterwards runs callbacks, all before returning. Systems the registry creates itself are
 * initialized before waiters see them and report their end to a shared journal. The fixture gives
 * each of its tests a fresh registry; the last test works on the global one and resets it itself.
 */
#include "engine/core/log.h"
#include "framework/services/service_locator.h"
#include "framework/services/service_task.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Corvane::Services::IService;
using Corvane::Services::ServiceLocator;
using Corvane::Services::ServiceTask;

struct IShip
{
    virtual ~IShip() = default;
    virtual std::string Name() const = 0;
};

struct IMiner
{
    virtual ~IMiner() = default;
    virtual int Rate() const = 0;
};

// Two bases, so registering under the second one needs a pointer adjustment.
struct Hauler : IShip, IMiner
{
    explicit Hauler(std::string name = "hauler") : name(std::move(name)) {}
    std::string Name() const override { return name; }
    int Rate() const override { return 7; }
    std::string name;
};

struct Unrelated
{
    virtual ~Unrelated() = default;
};

// A plain system: counts its lifecycle calls in a shared log.
struct MiningSystem : IService
{
    // Static because the registry constructs the systems itself and a test has no instance to hand
    // a log to beforehand. SetUp points it at the fixture's vector; Dispose and the destructor
    // write through it unchecked, so it must be set and alive whenever a system ends.
    static inline std::vector<std::string>* journal = nullptr;
    ServiceLocator* initializedWith = nullptr;
    int initializeCalls = 0;

    void Initialize(ServiceLocator& services) override
    {
        initializedWith = &services;
        ++initializeCalls;
    }
    void Dispose() override { journal->push_back("dispose"); }
    ~MiningSystem() override { journal->push_back("destroyed"); }
};

struct SceneThing : engine::Component
{
};

class ServiceLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override { MiningSystem::journal = &journal; }

    // Before the registry, so that it outlives the systems the registry destroys.
    std::vector<std::string> journal;
    ServiceLocator services;
    engine::LogCapture log;
};

TEST_F(ServiceLocatorTest, FirstRegistrationOfAKeyWinsAndLaterOnesAreLogged)
{
    Hauler first("first");
    Hauler second("second");
    EXPECT_TRUE(services.RegisterInstance<IShip>(&first));
    // Spelling out the default id gives the same key as leaving it out, so this one is refused and
    // the first ship stays in place.
    EXPECT_FALSE(services.RegisterInstance<IShip>(&second, "defaultService"));
    EXPECT_EQ(services.Resolve<IShip>()->Name(), "first");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already registered"));

    // Another id is another key; an explicit "defaultService" is the default key.
    EXPECT_TRUE(services.RegisterInstance<IShip>(&second, "spare"));
    EXPECT_EQ(services.Resolve<IShip>("spare")->Name(), "second");
    EXPECT_EQ(services.Resolve<IShip>("defaultService"), services.Resolve<IShip>());
    EXPECT_EQ(services.Resolve<IShip>("missing"), nullptr);
}

TEST_F(ServiceLocatorTest, ObjectIsStoredAsTheKeyTypeOrNotAtAll)
{
    Hauler hauler;
    IShip* asShip = &hauler;
    struct Case
    {
        const char* name;
        std::function<bool()> registerIt;
        bool registered;
    };
    // The cases share one registry, and no two use the same type and id together, so a refusal
    // here comes from the type check and not from a key already taken.
    const Case cases[] = {
        {"under its second base", [&] { return services.RegisterInstance<IMiner>(&hauler); }, true},
        {"through a base pointer, checked at run time", [&] { return services.RegisterInstance<IMiner>(asShip, "b"); },
         true},
        {"under its runtime type given as a value",
         [&] { return services.RegisterInstance(typeid(Hauler), asShip, "c"); }, true},
        {"under a type it does not implement", [&] { return services.RegisterInstance<Unrelated>(asShip); }, false},
        {"under a type value that is neither its static nor runtime type",
         [&] { return services.RegisterInstance(typeid(IMiner), asShip, "d"); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, the message logged for the Unrelated case would let the last case pass
        // even if it logged nothing itself.
        log.Clear();
        EXPECT_EQ(c.registerIt(), c.registered);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a"), !c.registered);
    }
    // A virtual call through the stored pointer shows that it was adjusted to the IMiner part of
    // the hauler and not left at the IShip part.
    EXPECT_EQ(services.Resolve<IMiner>()->Rate(), 7);
    EXPECT_EQ(services.Resolve<IMiner>("b")->Rate(), 7);
    EXPECT_EQ(services.Resolve<Hauler>("c"), &hauler);
    EXPECT_FALSE(services.HasService<Unrelated>());
    EXPECT_FALSE(services.HasService<IMiner>("d"));
}

TEST_F(ServiceLocatorTest, GetServiceCreatesAMissingPlainSystemOnceAndNothingElse)
{
    MiningSystem* created = services.GetService<MiningSystem>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->initializeCalls, 1);
    EXPECT_EQ(created->initializedWith, &services);
    EXPECT_EQ(services.GetService<MiningSystem>(), created);
    EXPECT_EQ(created->initializeCalls, 1);

    EXPECT_EQ(services.GetService<SceneThing>(), nullptr);
    // IShip is abstract and cannot be constructed, so there is nothing to create and the answer is
    // null.
    EXPECT_EQ(services.GetService<IShip>(), nullptr);
    services.Register<SceneThing>();
    EXPECT_FALSE(services.HasService<SceneThing>());
}

TEST_F(ServiceLocatorTest, RegisterCreatesUnderTheKeyTypeAndWaitersSeeItInitialized)
{
    bool sawInitialized = false;
    services.WaitForService<IService>([&](IService* service)
                                      { sawInitialized = static_cast<MiningSystem*>(service)->initializeCalls == 1; });
    services.Register<IService, MiningSystem>();
    EXPECT_TRUE(sawInitialized);
    // The object is filed under the key type alone; its own type does not become a second key.
    EXPECT_FALSE(services.HasService<MiningSystem>());
}

TEST_F(ServiceLocatorTest, RemoveDisposesUnregistersAndFreesTheKey)
{
    services.Remove<MiningSystem>(); // not registered: nothing happens
    services.Register<MiningSystem>();
    services.Remove<MiningSystem>();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose", "destroyed"}));
    EXPECT_FALSE(services.HasService<MiningSystem>());
    services.Register<MiningSystem>();
    EXPECT_TRUE(services.HasService<MiningSystem>());
}

TEST_F(ServiceLocatorTest, DisposeDisposesEveryServiceAndKeepsThem)
{
    services.Register<MiningSystem>();
    services.Register<MiningSystem>("second");
    Hauler hauler;
    services.RegisterInstance<IShip>(&hauler);
    services.Dispose();
    // One entry for each of the two systems and no "destroyed", since the objects stay alive and
    // registered. The hauler has no Dispose and adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose", "dispose"}));
    EXPECT_TRUE(services.HasService<MiningSystem>("second"));
}

TEST_F(ServiceLocatorTest, CallbacksRunOnceInOrderInsideTheRegistration)
{
    std::vector<std::string> order;
    Hauler hauler;
    services.WaitForService<IShip>([&](IShip* ship) { order.push_back("first " + ship->Name()); });
    services.WaitForService<IShip>("defaultService", [&](IShip*) { order.push_back("second"); });
    services.WaitForService(typeid(IShip), "other", [&](void*) { order.push_back("other id"); });
    EXPECT_TRUE(order.empty());

    services.RegisterInstance<IShip>(&hauler);
    order.push_back("registered");
    EXPECT_EQ(order, (std::vector<std::string>{"first hauler", "second", "registered"}));

    // Registered now: called before the call returns.
    services.WaitForService<IShip>([&](IShip*) { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late");

    // Forgotten after running: the key freed and registered again calls nobody.
    order.clear();
    // The hauler is a local that was only registered, not created by the registry, so it outlives
    // the removal and can be registered again.
    services.Remove<IShip>();
    services.RegisterInstance<IShip>(&hauler);
    EXPECT_TRUE(order.empty());
}

// The strings are taken by value so that the coroutine frame keeps its own copies across the
// suspension; a reference to a temporary would dangle once the caller's statement ended. The
// registry and the list stay references and must outlive the wait.
ServiceTask AwaitShip(ServiceLocator& services, std::vector<std::string>& order, std::string name,
                      std::string id = "defaultService")
{
    IShip* ship = co_await services.WaitForServiceAsync<IShip>(id);
    order.push_back(name + " resumed with " + ship->Name());
}

TEST_F(ServiceLocatorTest, AwaitersResumeFirstThenCallbacksAllBeforeRegisterReturns)
{
    std::vector<std::string> order;
    // Waits first but runs last: suspended coroutines are resumed ahead of callbacks, even those
    // that began waiting later.
    services.WaitForService<IShip>([&](IShip*) { order.push_back("callback"); });
    ServiceTask first = AwaitShip(services, order, "first");
    ServiceTask second = AwaitShip(services, order, "second");
    EXPECT_FALSE(first.IsDone());

    Hauler hauler;
    services.RegisterInstance<IShip>(&hauler);
    order.push_back("register returned");
    EXPECT_EQ(order, (std::vector<std::string>{"first resumed with hauler", "second resumed with hauler", "callback",
                                               "register returned"}));
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(second.IsDone());

    // Already registered: completes inside the call that starts the wait.
    order.clear();
    ServiceTask third = AwaitShip(services, order, "third");
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(order, (std::vector<std::string>{"third resumed with hauler"}));
}

TEST_F(ServiceLocatorTest, DroppedWaitersNeverResume)
{
    std::vector<std::string> order;
    Hauler hauler;

    // The waiting code is destroyed before the service comes.
    {
        // Leaving the block destroys the task and its suspended coroutine, so the registration
        // below finds only the second waiter.
        ServiceTask gone = AwaitShip(services, order, "gone");
    }
    ServiceTask stays = AwaitShip(services, order, "stays");
    services.RegisterInstance<IShip>(&hauler);
    EXPECT_EQ(order, (std::vector<std::string>{"stays resumed with hauler"}));

    // A waiter destroyed by an earlier waiter's code during the registration is skipped.
    order.clear();
    ServiceTask victim;
    // A coroutine made from a lambda reaches its captures through the closure object, so killer
    // has to stay alive until the coroutine has finished.
    auto killer = [&]() -> ServiceTask
    {
        co_await services.WaitForServiceAsync<IShip>("k");
        order.push_back("killer");
        // Runs inside RegisterInstance and destroys a coroutine still due to be resumed in the
        // same pass; resuming its handle afterwards would be undefined behaviour.
        victim = ServiceTask{};
    };
    ServiceTask first = killer();
    victim = AwaitShip(services, order, "victim", "k");
    services.RegisterInstance<IShip>(&hauler, "k");
    EXPECT_EQ(order, (std::vector<std::string>{"killer"}));
}

TEST_F(ServiceLocatorTest, FailureInAwaitingCodeIsLoggedAndRegistrationCompletes)
{
    bool callbackRan = false;
    auto failing = [&]() -> ServiceTask
    {
        co_await services.WaitForServiceAsync<IShip>();
        // Thrown after the resume, hence in the middle of RegisterInstance. The task keeps the
        // failure and the text goes to the log, so the callback behind it still runs.
        throw std::runtime_error("menu group missing");
    };
    ServiceTask task = failing();
    services.WaitForService<IShip>([&](IShip*) { callbackRan = true; });
    Hauler hauler;
    services.RegisterInstance<IShip>(&hauler);
    EXPECT_TRUE(task.Failed());
    EXPECT_TRUE(callbackRan);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "menu group missing"));
}

TEST(ServiceLocatorResetTest, WaitersOfTheOldRegistryNeverResume)
{
    ServiceLocator::Reset();
    std::vector<std::string> order;
    ServiceLocator::Instance().WaitForService<IShip>([&](IShip*) { order.push_back("callback"); });
    ServiceTask waiting = AwaitShip(ServiceLocator::Instance(), order, "awaiter");
    ServiceLocator* old = &ServiceLocator::Instance();

    // Replaces the global registry together with its pending waiters. The coroutine stays
    // suspended, still held by the waiting task, and a service in the new registry does not wake
    // it.
    ServiceLocator::Reset();
    Hauler hauler;
    ServiceLocator::Instance().RegisterInstance<IShip>(&hauler);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_FALSE(ServiceLocator::Instance().HasService<IService>());
    (void)old;
    ServiceLocator::Reset();
}
} // namespace
