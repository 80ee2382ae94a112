#include "game/state/free_relics_state.h"

#include "engine/core/random.h"

#include <algorithm>

namespace Dravik::State
{
int FreeRelicsState::Amount()
{
    if (_freeRelicsAmount == 0)
    {
        CalculateFreeRelicsAmount();
    }
    return _freeRelicsAmount;
}

void FreeRelicsState::CalculateFreeRelicsAmount()
{
    // The platform's uniform source, not the session's generator that the registry holds.
    static engine::Random platform;
    CalculateFreeRelicsAmount(platform);
}

void FreeRelicsState::CalculateFreeRelicsAmount(engine::Random& random)
{
    if (Product() == nullptr)
    {
        _freeRelicsAmount = 0;
        return;
    }
    const int low = std::min(Product()->MinAmount(), Product()->MaxAmount());
    const int high = std::max(Product()->MinAmount(), Product()->MaxAmount());
    // Range's upper bound is exclusive; the gift's is not.
    _freeRelicsAmount = random.Range(low, high + 1);
}
} // namespace Dravik::State
