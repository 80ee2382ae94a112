/*
 * Holds an on/off state shown by enabling a graphic, and lets a group keep its toggles mutually
 * exclusive. Clicks and setters meet in Toggle::Set, which asks the group whether switching off is
 * allowed, updates the state and graphic, has the group turn the others off, and then notifies.
 * The group calls back into the toggles through SetIsOn, so Set is re-entered for the others while
 * the first call is still running.
 */
#include "engine/ui/toggle.h"

#include "engine/core/clone_map.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

#include <algorithm>

namespace engine
{
Toggle::Toggle(const Toggle& other)
    : Clonable(other), IPointerClickHandler(other), _isOn(other._isOn), _graphic(other._graphic), _group(other._group)
{
}

void Toggle::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    _graphic = map.Remap(_graphic);
    _group = map.Remap(_group);
}

void Toggle::Awake()
{
    Selectable::Awake();
    if (ToggleGroup* group = _group.Get())
    {
        // Register ignores duplicates, so a toggle already added through SetGroup is not listed
        // twice.
        group->Register(*this);
    }
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = _group.Get())
    {
        group->Unregister(*this);
    }
}

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = Handle<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
    {
        old->Unregister(*this);
    }
    _group = Handle<ToggleGroup>(group);
    if (group != nullptr)
    {
        group->Register(*this);
        // A toggle that joins while on takes over, and the group's other toggles are switched off.
        if (_isOn)
        {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    if (_isOn == on)
    {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (!on && group != nullptr && !group->AllowSwitchOff())
    {
        std::vector<Toggle*> active = group->ActiveToggles();
        // With A alone on, switching A off is refused, while switching B on still works because
        // the group then turns A off itself.
        if (active.size() == 1 && active.front() == this)
        {
            return; // the group keeps one on
        }
    }
    _isOn = on;
    ShowGraphic();
    if (on && group != nullptr)
    {
        // Runs after the state is stored, so this toggle counts as on while the others go off;
        // their events come before its own.
        group->NotifyToggleOn(*this);
    }
    if (notify)
    {
        _onValueChanged.Invoke(on);
    }
}

void Toggle::ShowGraphic()
{
    if (Graphic* graphic = _graphic.Get())
    {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        SetIsOn(!_isOn);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Goes by the on state, in order of registration, without looking at whether the nodes are active.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& toggle : _toggles)
    {
        if (Toggle* t = toggle.Get(); t != nullptr && t->IsOn())
        {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    bool allow = _allowSwitchOff;
    // Lifts the rule in Toggle::Set that would refuse to switch off the last one; the group's own
    // setting is put back after the loop.
    _allowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles())
    {
        toggle->SetIsOn(false);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle)
{
    Handle<Toggle> handle(&toggle);
    if (std::find(_toggles.begin(), _toggles.end(), handle) == _toggles.end())
    {
        _toggles.push_back(handle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    // Handles whose toggle is gone are dropped along the way.
    std::erase_if(_toggles, [&](const Handle<Toggle>& h) { return h.Get() == &toggle || !h; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    // Iterates over a separate list, so listeners that register or unregister toggles do not
    // disturb the loop.
    for (Toggle* other : ActiveToggles())
    {
        if (other != &toggle)
        {
            other->SetIsOn(false);
        }
    }
    _allowSwitchOff = allow;
}
} // namespace engine
