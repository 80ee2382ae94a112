// The in-app defaults of the remote configuration: every key the game reads, compiled in, so that the economy
// never starts from an empty table.
#pragma once

#include "engine/device/remote_config.h"

namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services

namespace Dravik::Data
{
class RemoteDefaults
{
public:
    // A fresh table, group by group in the order the game adds them.
    static engine::RemoteConfigMap Build();
    // Hands the table to the service (replacing its defaults).
    static void Install(engine::RemoteConfig& remote);
    // The registered engine::RemoteConfig, with the defaults installed; registers an in-memory one (owned by the
    // registry) when none is registered yet. Call synchronously at start, before anything reads a value.
    static engine::RemoteConfig& EnsureInstalled(Corvane::Services::ServiceLocator& services);
};
} // namespace Dravik::Data
