// The cheats the developer console and the debug popup share: stock, money, missions and rank, applied to the
// registered game state with a log line each, as the console answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Dravik::Debug
{
class DebugCheats
{
public:
    enum class Kind
    {
        Ores,
        Alloys,
        Items,
    };

    // A finite, non-negative amount; none (and an error in the log) for anything else.
    static std::optional<double> ParseAmount(std::string_view text);
    // The amount as the answers print it: the shortest text that reads back the same number.
    static std::string AmountText(double amount);

    // One resource by its exact name: its stock entry (made when missing) gains the amount. False when no
    // definition has that name.
    static bool AddResource(Kind kind, const std::string& name, double amount);
    // Every definition of the kind.
    static void AddToAll(Kind kind, double amount);
    static void AddMoney(double amount);
    static void AddRelics(float amount);
    // Marks every current mission completed.
    static void CompleteAllMissions();
    // Completes the missions, then ranks up in the mission system's debug form.
    static void RankUp();
};
} // namespace Dravik::Debug
