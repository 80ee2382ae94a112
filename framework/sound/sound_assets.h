// Registers the sound data with an asset database: the family "sound" (data/sound/*.json) and its types
// "SoundClip", "UISound" and "GeneralSound".
#pragma once

#include <vector>

namespace engine
{
class AssetDatabase;
}

namespace SoundSystem
{
class SoundType;

class SoundAssets
{
public:
    static constexpr const char* Family = "sound";

    // Call before AssetDatabase::Load.
    static void Register(engine::AssetDatabase& database);
    // Every bank of a loaded database, in load order.
    static std::vector<const SoundType*> Banks(const engine::AssetDatabase& database);
};
} // namespace SoundSystem
