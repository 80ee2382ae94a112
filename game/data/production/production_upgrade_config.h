// One level of the smelter or crafter: its relic price and the production speed it adds.
#pragma once

namespace Dravik::Data::Production
{
class ProductionUpgradeConfig
{
public:
    ProductionUpgradeConfig() = default;
    ProductionUpgradeConfig(int cost, float speedUpgrade) : _cost(cost), _speedUpgrade(speedUpgrade) {}

    int Cost() const { return _cost; }
    float SpeedUpgrade() const { return _speedUpgrade; }

    friend bool operator==(const ProductionUpgradeConfig&, const ProductionUpgradeConfig&) = default;

private:
    int _cost = 0;
    float _speedUpgrade = 0.0f;
};
} // namespace Dravik::Data::Production
