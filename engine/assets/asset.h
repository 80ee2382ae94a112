// Base of every designer data asset: a unique name and the type tag it was created under.
#pragma once

#include <string>

namespace engine
{
class Asset
{
public:
    virtual ~Asset() = default;

    const std::string& Name() const { return _name; }
    // The "type" tag the record was created from (the family's default type when the record had none).
    virtual const std::string& Type() const { return _type; }

private:
    friend class AssetDatabase;
    std::string _name;
    std::string _type;
};
} // namespace engine
