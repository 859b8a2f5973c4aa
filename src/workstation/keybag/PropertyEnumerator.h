#pragma once
// The For Each enumerator of a property map: yields a new property object for each entry in
// name order. It keeps its map alive; its position is an index into the map's current entries.
#include <memory>

#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/EnumVariant.h"
#include "workstation/keybag/PropertyStore.h"

namespace keybag {

class PropertyEnumerator final : public platform::ComObject<platform::IEnumVARIANT> {
public:
    // `map` is the COM object the store belongs to, held for the enumerator's life.
    PropertyEnumerator(platform::ComPtr<platform::IUnknown> map, std::shared_ptr<PropertyStore> store, LONG position = 0);

    HRESULT Next(ULONG count, platform::Variant* items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(platform::IEnumVARIANT** enumerator) override;

private:
    platform::ComPtr<platform::IUnknown> map_;
    std::shared_ptr<PropertyStore> store_;
    LONG position_;
};

} // namespace keybag
