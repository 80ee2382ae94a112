// Radio behaviour for toggles: at most one is on; with allowSwitchOff off, one always stays on once any is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

namespace engine
{
class Toggle;

class ToggleGroup : public Clonable<ToggleGroup>
{
public:
    ToggleGroup() = default;
    // Members are not copied: the copied toggles join the copy through their own remapped group.
    ToggleGroup(const ToggleGroup& other) : Clonable(other), _allowSwitchOff(other._allowSwitchOff) {}

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Called by Toggle.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};
} // namespace engine
