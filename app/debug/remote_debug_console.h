// The scene's developer console: when the settings switch it on ("debug_console", port "debug_console_port"), it
// serves the game's commands and the object commands on 127.0.0.1 and runs them on the main thread each frame.
#pragma once

#include "engine/core/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class RemoteConsole;
class Settings;
} // namespace engine

namespace Dravik::Debug
{
class RemoteDebugConsole : public engine::Component
{
public:
    static constexpr const char* EnabledKey = "debug_console";
    static constexpr const char* PortKey = "debug_console_port";
    static constexpr int DefaultPort = 55055;

    using Args = std::vector<std::string>;

    // Adds the game's commands and the object commands to a console.
    static void RegisterCommands(engine::RemoteConsole& console);

    // The game's commands, one per registered name.
    static void ShowOreList(const Args& args);
    static void ShowItemList(const Args& args);
    static void ShowAlloyList(const Args& args);
    static void AddAlloy(const Args& args);
    static void AddOre(const Args& args);
    static void AddItem(const Args& args);
    static void AddAllOres(const Args& args);
    static void AddAllAlloys(const Args& args);
    static void AddAllItems(const Args& args);
    static void ShowAllResearch(const Args& args);
    static void UnlockResearch(const Args& args);
    static void AddMoneyLarge(const Args& args);
    static void AddRelics(const Args& args);
    static void RankUp(const Args& args);
    static void CompleteAllMissions(const Args& args);

    RemoteDebugConsole();
    ~RemoteDebugConsole() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The running console, if the settings switched it on.
    engine::RemoteConsole* Console() const { return _console.get(); }

private:
    std::unique_ptr<engine::RemoteConsole> _console;
};
} // namespace Dravik::Debug
