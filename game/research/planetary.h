// The last node of a planet: once the rank allows it, the player confirms and travels to the next planet, which
// resets the run (deposits, stock, production, research) and keeps rank, relics, astronauts and boosts. The node
// is never recorded, so each planet can use it again with a higher rank requirement.
#pragma once

#include "game/research/research_node.h"

#include <cstdint>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Data::Research
{
class Planetary : public ResearchNode
{
public:
    static constexpr const char* RankText = "Rank";
    static constexpr const char* RewardType = "Planetary Reward";

    int Amount() const { return _amount; }
    void SetAmount(int amount) { _amount = amount; }

    int RequiredRank(const State::GameState& state) const;
    // The base check (prerequisites and costs), so that only the rank can still be missing.
    bool IsRankRequired(const State::GameState& state) const;

    bool CanExecute(const State::GameState& state) const override;
    // Nothing is consumed: the costs only gate the node.
    bool ConsumeCost(State::GameState& state) override;
    std::string GetPrequisiteString(const State::GameState& state) const override;
    // The three value multipliers become the planet's resources multiplier to the power of the planet number.
    void SetValues(State::GameState& state) const override;
    // Asks for confirmation; records and consumes nothing.
    bool Execute(State::GameState& state) override;

    // Planet travel, on the confirmation's yes.
    void ConfirmExecute();
    void CloseOpenMenus();

    // The travel on a given state, without the screens' part (tests, tools).
    static void Travel(const Planetary& node, State::GameState& state, GameConfig& config);

    void Read(const engine::FieldReader& in);

private:
    int _amount = 20;
};
} // namespace Dravik::Data::Research
