#include "workstation/keybag/PropertyEnumerator.h"

#include <new>
#include <utility>

#include "platform/com/Dispatch.h"
#include "workstation/keybag/PropertyItem.h"

namespace keybag {

PropertyEnumerator::PropertyEnumerator(platform::ComPtr<platform::IUnknown> map, std::shared_ptr<PropertyStore> store,
                                       LONG position)
    : map_(std::move(map)), store_(std::move(store)), position_(position)
{
}

HRESULT PropertyEnumerator::Next(ULONG count, platform::Variant* items, ULONG* fetched)
{
    if (fetched != nullptr) {
        *fetched = 0;
    }
    if (items == nullptr || !map_) {
        return E_POINTER;
    }
    ULONG delivered = 0;
    try {
        for (; delivered < count; ++delivered) {
            PropertyStore::EntryPtr entry = store_->At(position_);
            if (entry == nullptr) {
                break;
            }
            platform::ComPtr<platform::IDispatch> property(new PropertyItem(std::move(entry), store_));
            items[delivered] = platform::Variant(std::move(property));
            ++position_;
        }
    } catch (const std::bad_alloc&) {
        if (fetched != nullptr) {
            *fetched = delivered;
        }
        return E_FAIL;
    }
    if (fetched != nullptr) {
        *fetched = delivered;
    }
    return delivered == count ? S_OK : S_FALSE;
}

HRESULT PropertyEnumerator::Skip(ULONG /*count*/) { return E_NOTIMPL; }

HRESULT PropertyEnumerator::Reset()
{
    if (!map_) {
        return E_POINTER;
    }
    position_ = 0;
    return S_OK;
}

HRESULT PropertyEnumerator::Clone(platform::IEnumVARIANT** enumerator)
{
    if (enumerator == nullptr) {
        return E_POINTER;
    }
    *enumerator = nullptr;
    try {
        platform::ComPtr<platform::IEnumVARIANT> clone(new PropertyEnumerator(map_, store_, position_));
        *enumerator = clone.Detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace keybag
