// Remote configuration kept in memory: the service until a networked client exists, and the double of tests.
// A fetch is simulated by SetFetched; like a real fetch it changes nothing until Activate. Main thread only.
#pragma once

#include "engine/device/remote_config.h"

namespace engine
{
class RemoteConfigMemory : public RemoteConfig
{
public:
    void SetDefaults(RemoteConfigMap defaults) override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const override;
    bool Activate() override;

    // The values of a completed fetch, replacing any earlier fetch not yet activated.
    void SetFetched(RemoteConfigMap fetched);

    const RemoteConfigMap& Defaults() const { return _defaults; }
    const RemoteConfigMap& Active() const { return _active; }
    bool HasPendingFetch() const { return _hasPending; }

private:
    RemoteConfigMap _defaults;
    RemoteConfigMap _active;
    RemoteConfigMap _pending;
    bool _hasPending = false;
};
} // namespace engine
