// The rules of the keys the game keeps in its settings file, enforced once when the file is loaded: a value of
// the wrong type or out of range (a graphics level beyond HIGH, a server address that is no usable https address)
// falls back to its default with one warning naming the key.
#pragma once

#include "engine/device/setting_rule.h"

#include <vector>

namespace app
{
std::vector<engine::SettingRule> StoredSettingRules();
} // namespace app
