// An on/off switch: a tap flips isOn and raises onValueChanged with the new value. Its graphic (the check mark)
// is drawn only while on. In a ToggleGroup, turning one on turns the others off.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine
{
class ToggleGroup;

class Toggle : public Clonable<Toggle, Selectable>, public IPointerClickHandler
{
public:
    Toggle() = default;
    // Listeners are not copied.
    Toggle(const Toggle& other);

    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the value changes. In a group that does not allow switching off, the last
    // toggle that is on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    // Joins the group (nullptr leaves it); joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnCloned(const CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
    UiEvent<bool> _onValueChanged;
};
} // namespace engine
