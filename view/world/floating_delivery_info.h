// The delivery feedback at the mothership: one rising, fading element per delivered ore kind of an unloading,
// grouped per deposit, pooled, and animated on the game scheduler so it follows game time. Trips shorter than
// the configured time show nothing, so fast ships do not clutter the base.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/animation_curve.h"
#include "framework/scheduling/routine.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::Core
{
class MainThread;
} // namespace Dravik::Core
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class DepositState;
class GameState;
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::View
{
class FloatingInfoElement;

class FloatingDeliveryInfo
{
public:
    using Element = engine::Handle<FloatingInfoElement>;
    static constexpr const char* UpAnimationMissing = "Floating Info Up Animation on config not set.";
    static constexpr const char* HideAnimationMissing = "Floating Info Hide Animation on config not set... Skipping";
    // The elements' container sits this high over the base, above the mothership's hull.
    static constexpr float kContainerHeight = 4.0f;

    FloatingDeliveryInfo() = default;
    ~FloatingDeliveryInfo();
    FloatingDeliveryInfo(const FloatingDeliveryInfo&) = delete;
    FloatingDeliveryInfo& operator=(const FloatingDeliveryInfo&) = delete;

    void Initialize(engine::Node& container, const engine::PrefabRegistry& prefabs);
    void ShowOre(State::IResourceItem* resourceItem, double amount, State::DepositState* depositState);
    // Unsubscribes; also the quit handler.
    void Dispose();
    // Each frame on the main thread: hides the elements that went back to the pool during a replay step.
    void Update();

    float GetTimeOnReach(const State::DepositState& deposit) const;
    glm::vec3 GetPosition(const State::DepositState& deposit) const;

    std::size_t UnusedCount() const { return _unusedElements.size(); }
    std::size_t UsedCount() const { return _usedElements.size(); }
    engine::Node* Container() const { return _container.Get(); }

private:
    Corvane::Scheduling::Routine InitParticleLifeCycle(State::DepositState* deposit, std::vector<Element> elements,
                                                       std::weak_ptr<int> life);
    Element InstantiateNewElement();
    bool IsMainThread() const;
    void ActiveFloatingInfoElements(const std::vector<Element>& elements);
    void ChangeHeightOfFloatingElement(const std::vector<Element>& elements, const glm::vec3& start, float currentTime);
    void ChangeAlphaOfFloatingElements(const std::vector<Element>& elements, float currentTime);
    void UnregisterElements(const std::vector<Element>& elements);
    void ResetFloatingInfoValues(FloatingInfoElement& element);

    Core::MainThread* _mainThread = nullptr;
    State::GameState* _state = nullptr;
    Events::GameEvents* _events = nullptr;
    const engine::PrefabRegistry* _prefabs = nullptr;
    std::string _floatingInfoElementTemplate;
    Data::GameConfig* _gameConfig = nullptr;
    engine::Handle<engine::Node> _container;
    engine::AnimationCurve _upAnimation;
    engine::AnimationCurve _hideAnimation;
    std::vector<Element> _unusedElements;
    std::vector<Element> _usedElements;
    std::vector<Element> _toHide;
    std::map<State::DepositState*, std::vector<Element>> _oreDeposit;
    glm::vec3 _motherShipPosition{0.0f};
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    bool _subscribed = false;
};
} // namespace Dravik::View
