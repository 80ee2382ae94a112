// Done when one ore is sold by hand: points at its row until it is selected, then at the sell button.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/tutorial/tutorial_objective.h"

namespace Dravik::Data
{
class OreData;
} // namespace Dravik::Data
namespace Dravik::State
{
class IResourceItem;
} // namespace Dravik::State

namespace Dravik::Tutorial::TutorialObjectives
{
class SellOreTutorialObjective final : public TutorialObjective
{
public:
    void Activate(State::TutorialState* tutorialState) override;
    void Read(const engine::FieldReader& in) override;
    void OnSelected(State::IResourceItem* item);
    void OnSell(State::IResourceItem* item);

    engine::AssetRef<Data::OreData> _oreTarget;

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    bool IsTarget(State::IResourceItem* item) const;
};
} // namespace Dravik::Tutorial::TutorialObjectives
