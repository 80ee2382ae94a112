// Test component that writes each lifecycle call as "<label>.<call>" to a shared journal, and can run an action
// inside any call to test re-entrant changes.
#pragma once

#include "engine/core/component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace coretest
{
using Journal = std::vector<std::string>;

class Recorder : public engine::Clonable<Recorder>
{
public:
    Recorder(Journal& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}

    // Runs `action` inside the named call ("Awake", "Update", ...) each time it happens.
    void On(const std::string& call, std::function<void(Recorder&)> action) { _actions[call] = std::move(action); }
    const std::string& Label() const { return _label; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& call)
    {
        _journal->push_back(_label + "." + call);
        auto it = _actions.find(call);
        if (it != _actions.end())
        {
            auto action = it->second; // the action may replace itself
            action(*this);
        }
    }

    Journal* _journal;
    std::string _label;
    std::map<std::string, std::function<void(Recorder&)>> _actions;
};

// Journal entries that start with `prefix` (a label, "A."), in order.
inline std::vector<std::string> Only(const Journal& journal, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& entry : journal)
    {
        if (entry.rfind(prefix, 0) == 0)
        {
            out.push_back(entry);
        }
    }
    return out;
}
} // namespace coretest
