// Done when one deposit is bought; points at the first deposit meanwhile, and brings the HUD's bars in once done.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/tutorial/tutorial_objective.h"

namespace Dravik::Data
{
class DepositData;
} // namespace Dravik::Data

namespace Dravik::Tutorial::TutorialObjectives
{
class PurchaseDeposit final : public TutorialObjective
{
public:
    void Activate(State::TutorialState* tutorialState) override;
    void Read(const engine::FieldReader& in) override;
    void OnUnlockDeposit(Data::DepositData* deposit);

    engine::AssetRef<Data::DepositData> _depositData;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialObjectives
