// A configuration's list of definitions: names read from data and bound by the asset database, or pointers given by
// code (tests, tools). Readers get plain pointers, resolved once every reference is bound.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"

#include <string_view>
#include <vector>

namespace Dravik::Data
{
template <class T, class View = T> class AssetList
{
public:
    // An absent field gives an empty list.
    void Read(const engine::FieldReader& in, std::string_view field)
    {
        _refs.clear();
        if (in.Has(field))
        {
            in.RefList(field, _refs);
        }
        _resolved = false;
        _viewResolved = false;
    }

    void Assign(std::vector<T*> items)
    {
        _refs.clear();
        for (T* item : items)
        {
            _refs.emplace_back(item != nullptr ? static_cast<const engine::Asset*>(item)->Name() : std::string(), item);
        }
        _resolved = false;
        _viewResolved = false;
    }

    const std::vector<T*>& Items() const
    {
        if (!_resolved)
        {
            _items.clear();
            bool all = true;
            for (const engine::AssetRef<T>& ref : _refs)
            {
                _items.push_back(ref.Get());
                all = all && ref.Get() != nullptr;
            }
            _resolved = all; // before the database binds, look again next time
        }
        return _items;
    }

    // The same entries seen through a base class View of T (the configuration hands recipes out as RecipeData).
    const std::vector<View*>& Viewed() const
    {
        const std::vector<T*>& items = Items();
        if (!_viewResolved)
        {
            _viewed.assign(items.begin(), items.end());
            _viewResolved = _resolved;
        }
        return _viewed;
    }

    // 0-based position of item, or -1.
    int IndexOf(const T* item) const
    {
        const std::vector<T*>& items = Items();
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (items[i] == item)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    size_t Size() const { return _refs.size(); }

private:
    std::vector<engine::AssetRef<T>> _refs;
    mutable std::vector<T*> _items;
    mutable std::vector<View*> _viewed;
    mutable bool _resolved = false;
    mutable bool _viewResolved = false;
};
} // namespace Dravik::Data
