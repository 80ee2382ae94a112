// Told by the configuration each time it has applied the remote values, so that the remote-configuration client
// stops counting what it fetched as new.
#pragma once

class IRemoteDataApplied
{
public:
    virtual ~IRemoteDataApplied() = default;
    virtual void NewRemoteDataApplied() = 0;
};
