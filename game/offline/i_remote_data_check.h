// The remote-configuration client as the offline system sees it: whether freshly fetched values carry another
// configuration version, so the scene must be reloaded to apply them.
#pragma once

class IRemoteDataCheck
{
public:
    virtual ~IRemoteDataCheck() = default;
    virtual bool IsNewRemoteDataFetched() = 0;
};
