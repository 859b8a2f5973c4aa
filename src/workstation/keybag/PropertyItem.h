#pragma once
// The property object of one map entry: a live view that reads and writes the entry in place.
// It holds no reference to its map; after the entry has left the map it goes on working on the
// entry alone.
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "inc/IPropertyMap.h"
#include "workstation/keybag/PropertyStore.h"

namespace keybag {

class PropertyItem final : public platform::DispatchObject<PropertyItem, IProperty> {
public:
    PropertyItem(PropertyStore::EntryPtr entry, std::weak_ptr<PropertyStore> store);

    HRESULT get_Name(std::string* name) override;
    // A name another entry of the map has already: E_INVALIDARG with an error report, nothing
    // changed. Otherwise the entry moves to its place in name order.
    HRESULT put_Name(std::string_view name) override;
    HRESULT put_Value(const platform::Variant& value) override;
    HRESULT get_Value(platform::Variant* value) override;
    HRESULT put_Desc(std::string_view description) override;
    HRESULT get_Desc(std::string* description) override;

    static const platform::DispatchTableOf<PropertyItem>& DispatchMembers();

private:
    PropertyStore::EntryPtr entry_;
    std::weak_ptr<PropertyStore> store_;
};

} // namespace keybag
