// Fires when a deposit with at least a number of ores is bought; none for the deposit means any deposit.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Data
{
class DepositData;
} // namespace Dravik::Data

namespace Dravik::Tutorial::TutorialTriggers
{
class UnlockDepositWithXOres final : public TutorialTrigger
{
public:
    void Read(const engine::FieldReader& in) override;
    void OnUnlockDeposit(Data::DepositData* deposit);

    int _minNumberOfOres = 0;
    engine::AssetRef<Data::DepositData> _depositData;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
