/*
 * Turns ore deliveries into pooled, animated labels. ShowOre takes an element from the pool and
 * files it under its deposit; the first element of a group also schedules InitParticleLifeCycle.
 * One step later that routine takes over the whole group, moves and fades it along the two
 * configured curves, and returns it to the pool. Nodes are changed only on the main thread, so
 * elements released elsewhere wait in _toHide until Update hides them. Initialize must run first,
 * as it fills the curves, the container and the subscriptions.
 */
#include "view/world/floating_delivery_info.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/deposit.h"
#include "game/core/main_thread.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "view/world/floating_info_element.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace Dravik::View
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
// Curve keys are in seconds while DeltaTime counts ticks, ten million to the second.
constexpr double kTicksPerSecond = 10'000'000.0;

void Erase(std::vector<FloatingDeliveryInfo::Element>& list, const FloatingDeliveryInfo::Element& element)
{
    auto it = std::find(list.begin(), list.end(), element);
    if (it != list.end())
    {
        list.erase(it);
    }
}
} // namespace

FloatingDeliveryInfo::~FloatingDeliveryInfo() { Dispose(); }

void FloatingDeliveryInfo::Initialize(engine::Node& container, const engine::PrefabRegistry& prefabs)
{
    _prefabs = &prefabs;
    _gameConfig = Registry().Resolve<Data::GameConfig>();
    _state = Registry().Resolve<State::GameState>();
    _events = Registry().Resolve<Events::GameEvents>();
    _mainThread = Registry().Resolve<Core::MainThread>();
    if (_gameConfig != nullptr)
    {
        _motherShipPosition = _gameConfig->ShipPosition();
        _floatingInfoElementTemplate = _gameConfig->FloatingInfoElement();
        _upAnimation = _gameConfig->FloatingInfoUpMovement();
        _hideAnimation = _gameConfig->FloatingInfoHide();
    }
    engine::Node& holder = container.AddChild("FloatingParticlesContainer");
    holder.SetLocalPosition({0.0f, kContainerHeight, 0.0f});
    _container = &holder;
    if (_events != nullptr)
    {
        // The events hold a plain pointer to this object, so Dispose has to run before it goes
        // away.
        _events->Resources.Delivered.Subscribe<&FloatingDeliveryInfo::ShowOre>(this);
        _events->Application.Quit.Subscribe<&FloatingDeliveryInfo::Dispose>(this);
        _subscribed = true;
    }
    int pool = _gameConfig != nullptr ? _gameConfig->DefaultFloatingInfoElementsInstances() : 0;
    for (int i = 0; i < pool; ++i)
    {
        if (Element element = InstantiateNewElement())
        {
            _unusedElements.push_back(element);
        }
    }
}

void FloatingDeliveryInfo::Dispose()
{
    // The stored pointer is only compared with the registered service before use, so nothing is
    // called on events that have been replaced or removed. Clearing _subscribed makes a second
    // call, such as quit followed by the destructor, do nothing.
    if (_subscribed && _events != nullptr && Registry().Resolve<Events::GameEvents>() == _events)
    {
        _events->Resources.Delivered.Unsubscribe<&FloatingDeliveryInfo::ShowOre>(this);
        _events->Application.Quit.Unsubscribe<&FloatingDeliveryInfo::Dispose>(this);
    }
    _subscribed = false;
}

FloatingDeliveryInfo::Element FloatingDeliveryInfo::InstantiateNewElement()
{
    engine::Node* container = _container.Get();
    // An empty handle tells the caller that nothing could be built, because the container is gone
    // or the template is unknown.
    if (container == nullptr || _prefabs == nullptr || !_prefabs->Has(_floatingInfoElementTemplate))
    {
        return {};
    }
    engine::Node& node = _prefabs->Build(_floatingInfoElementTemplate, *container);
    node.SetActive(false);
    return Element(node.GetComponentInChildren<FloatingInfoElement>(true));
}

bool FloatingDeliveryInfo::IsMainThread() const { return _mainThread == nullptr || _mainThread->IsMainThread(); }

float FloatingDeliveryInfo::GetTimeOnReach(const State::DepositState& deposit) const
{
    float speed = Core::Deposit::GetShipSpeed(deposit);
    // A ship without a positive speed, NaN included, counts as never arriving. Infinity exceeds
    // any finite threshold, so its deliveries are still shown.
    if (!(speed > 0.0f))
    {
        return std::numeric_limits<float>::infinity();
    }
    return glm::distance(deposit.Position, _motherShipPosition) / speed;
}

// A point three units from the mothership towards the deposit, relative to the container. With the
// ship at the origin and a deposit at (6, 0, 8), the result is (1.8, 0, 2.4). Equal positions have
// no direction to normalize and give zero.
glm::vec3 FloatingDeliveryInfo::GetPosition(const State::DepositState& deposit) const
{
    glm::vec3 direction = deposit.Position - _motherShipPosition;
    if (glm::length(direction) <= 0.0f)
    {
        return glm::vec3(0.0f);
    }
    return glm::normalize(direction) * 3.0f;
}

void FloatingDeliveryInfo::ShowOre(State::IResourceItem* resourceItem, double amount, State::DepositState* depositState)
{
    if (!IsMainThread() || resourceItem == nullptr || depositState == nullptr || amount == 0.0)
    {
        return;
    }
    float threshold = _gameConfig != nullptr ? _gameConfig->MaxTravelTimeToHideFloatingInfo() : 0.0f;
    // A travel time equal to the threshold shows nothing: with a threshold of 10, a distance of 30
    // at speed 3 is dropped and at speed 2 (15 seconds) is shown.
    if (!(GetTimeOnReach(*depositState) > threshold))
    {
        return;
    }
    Element element;
    // Handles whose element no longer exists are dropped from the pool on the way to a live one.
    while (!element && !_unusedElements.empty())
    {
        element = _unusedElements.front();
        _unusedElements.erase(_unusedElements.begin());
    }
    if (!element)
    {
        // An empty pool grows by one element; if that fails, the delivery goes unshown.
        element = InstantiateNewElement();
        if (!element)
        {
            return;
        }
    }
    // An element released off the main thread is in the pool and in _toHide at once. Without this,
    // the next Update would hide it in the middle of its new showing.
    Erase(_toHide, element);
    element->ChangeVisuals(resourceItem->Tint(), UI::DisplayFormat::DisplayAmount(amount));
    element->GetNode().SetLocalPosition(GetPosition(*depositState));
    _usedElements.push_back(element);

    // A map entry means a routine is already pending for this deposit, so further ore kinds join
    // it and start none of their own.
    auto group = _oreDeposit.find(depositState);
    if (group != _oreDeposit.end())
    {
        group->second.push_back(element);
        return;
    }
    _oreDeposit[depositState] = {element};
    if (auto* scheduler = Registry().Resolve<Corvane::Scheduling::IScheduler>())
    {
        scheduler->Schedule(InitParticleLifeCycle(depositState, {element}, _life));
    }
}

// The deposit pointer serves only as a map key here and is never dereferenced. The parameters are
// taken by value because the coroutine outlives the call that made it. The weak pointer expires
// with the object's _life, so it must be tested after each suspension before any member is
// touched.
Corvane::Scheduling::Routine FloatingDeliveryInfo::InitParticleLifeCycle(State::DepositState* deposit,
                                                                         std::vector<Element> elements,
                                                                         std::weak_ptr<int> life)
{
    // One step for the other ore kinds of the same unloading to join the group.
    co_yield nullptr;
    // Life is tested first, since IsMainThread itself reads a member.
    while (!life.expired() && !IsMainThread())
    {
        co_yield nullptr;
    }
    if (life.expired())
    {
        co_return;
    }
    auto found = _oreDeposit.find(deposit);
    if (found != _oreDeposit.end())
    {
        // Taking the group out of the map before animating lets the next unloading of the same
        // deposit open a group of its own.
        elements = std::move(found->second);
        _oreDeposit.erase(found);
    }
    if (_upAnimation.Length() == 0)
    {
        engine::Log::Error(UpAnimationMissing);
        // The elements already count as used, so they go back to the pool even though nothing was
        // animated.
        UnregisterElements(elements);
        co_return;
    }
    if (_hideAnimation.Length() == 0)
    {
        engine::Log::Error(HideAnimationMissing);
    }
    // The last key of the rising curve sets the lifetime: a key at 1.5 seconds gives 15,000,000
    // ticks. The length check above guarantees that there is a last key.
    const auto lifetime = static_cast<std::int64_t>(_upAnimation.Keys().back().time * kTicksPerSecond);
    std::int64_t elapsed = 0;
    // The first element's x and z serve the whole group; the height comes from the curve.
    glm::vec3 start = elements.front() ? elements.front()->GetNode().LocalPosition() : glm::vec3(0.0f);
    ActiveFloatingInfoElements(elements);
    // Height and alpha are set for time zero now, so the group does not appear with the values of
    // its previous use.
    ChangeHeightOfFloatingElement(elements, start, 0.0f);
    ChangeAlphaOfFloatingElements(elements, 0.0f);
    if (auto* sound = Registry().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        // Played once per group, however many ore kinds it holds.
        sound->PlayAudio(UISoundType::DropOffOreToMothership, false, true, std::nullopt);
    }
    bool waiting = false;
    for (;;)
    {
        co_yield nullptr;
        if (life.expired())
        {
            co_return;
        }
        bool main = IsMainThread();
        // Each main-thread step adds its time, but a run of steps off it adds only the first.
        // Steps of one tick on, off, off and on the main thread add 3 ticks, not 4.
        if (!waiting || main)
        {
            elapsed += _state != nullptr ? _state->DeltaTime.Get() : 0;
        }
        // Tested on either thread, so a group can also end off the main thread.
        if (elapsed >= lifetime)
        {
            UnregisterElements(elements);
            co_return;
        }
        if (main)
        {
            auto t = static_cast<float>(static_cast<double>(elapsed) / kTicksPerSecond);
            ChangeHeightOfFloatingElement(elements, start, t);
            ChangeAlphaOfFloatingElements(elements, t);
        }
        waiting = !main;
    }
}

void FloatingDeliveryInfo::ActiveFloatingInfoElements(const std::vector<Element>& elements)
{
    for (const Element& element : elements)
    {
        if (element)
        {
            element->GetNode().SetActive(true);
        }
    }
}

void FloatingDeliveryInfo::ChangeHeightOfFloatingElement(const std::vector<Element>& elements, const glm::vec3& start,
                                                         float currentTime)
{
    float y = _upAnimation.Evaluate(currentTime);
    float space = _gameConfig != nullptr ? _gameConfig->SpaceBetweenFloatingInfoElements() : 0.0f;
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (elements[i])
        {
            // The index sets the place in the stack: with y = 2 and a spacing of 0.5 the elements
            // stand at 2, 2.5 and 3. An element that is gone leaves its gap, so the others do not
            // jump.
            elements[i]->GetNode().SetLocalPosition({start.x, y + space * static_cast<float>(i), start.z});
        }
    }
}

void FloatingDeliveryInfo::ChangeAlphaOfFloatingElements(const std::vector<Element>& elements, float currentTime)
{
    // Without keys the curve reads 0 everywhere, which would hide the group: leave it opaque instead.
    float alpha = _hideAnimation.Length() == 0 ? 1.0f : _hideAnimation.Evaluate(currentTime);
    for (const Element& element : elements)
    {
        if (element)
        {
            element->SetAlpha(alpha);
        }
    }
}

void FloatingDeliveryInfo::UnregisterElements(const std::vector<Element>& elements)
{
    bool main = IsMainThread();
    for (const Element& element : elements)
    {
        Erase(_usedElements, element);
        // A handle whose element is gone leaves the used list but does not return to the pool.
        if (!element)
        {
            continue;
        }
        _unusedElements.push_back(element);
        if (main)
        {
            ResetFloatingInfoValues(*element);
        }
        else
        {
            // The node may not be touched here, so hiding it is left to Update.
            _toHide.push_back(element);
        }
    }
}

// Only the node is switched off; ShowOre sets tint, text and position anew at the next use.
void FloatingDeliveryInfo::ResetFloatingInfoValues(FloatingInfoElement& element) { element.GetNode().SetActive(false); }

void FloatingDeliveryInfo::Update()
{
    if (_toHide.empty() || !IsMainThread())
    {
        return;
    }
    for (const Element& element : _toHide)
    {
        if (element)
        {
            ResetFloatingInfoValues(*element);
        }
    }
    _toHide.clear();
}
} // namespace Dravik::View
