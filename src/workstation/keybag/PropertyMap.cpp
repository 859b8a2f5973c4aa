#include "workstation/keybag/PropertyMap.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>

#include "platform/com/EnumVariant.h"
#include "inc/InterfaceVariant.h"
#include "workstation/keybag/ComErrorReport.h"
#include "workstation/keybag/PropertyEnumerator.h"
#include "workstation/keybag/PropertyItem.h"

namespace keybag {
namespace {

constexpr std::string_view kBadSelector = "Bad property ID or ID type (%s)";

HRESULT ReportBadSelector(const platform::Variant& selector)
{
    ReportComError(E_INVALIDARG, nullptr, kBadSelector, {selector});
    return E_INVALIDARG;
}

platform::IUnknown* IdentityOf(platform::IUnknown* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    platform::ComPtr<platform::IUnknown> identity;
    object->QueryInterface(platform::IID_IUnknown, reinterpret_cast<void**>(identity.ReleaseAndGetAddressOf()));
    return identity.Get();
}

} // namespace

template <class D>
PropertyMapObject<D>::PropertyMapObject() : store_(std::make_shared<PropertyStore>())
{
}

template <class D>
HRESULT PropertyMapObject<D>::put_Item(const platform::Variant& nameOrIndex, const platform::Variant& value)
{
    try {
        const PropertyStore::EntryPtr entry = store_->Select(nameOrIndex);
        if (entry == nullptr) {
            return ReportBadSelector(nameOrIndex);
        }
        entry->value = value;
        return S_OK;
    } catch (const std::bad_alloc&) {
        ReportComError(E_OUTOFMEMORY, nullptr, "put_Property(%s,%s)", {nameOrIndex, value});
        return E_UNEXPECTED;
    }
}

template <class D>
HRESULT PropertyMapObject<D>::get_Item(const platform::Variant& nameOrIndex, platform::Variant* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    try {
        const PropertyStore::EntryPtr entry = store_->Select(nameOrIndex);
        if (entry == nullptr) {
            return ReportBadSelector(nameOrIndex);
        }
        *value = entry->value;
        return S_OK;
    } catch (const std::bad_alloc&) {
        ReportComError(E_OUTOFMEMORY, nullptr, "get_Property(%s,%s)", {nameOrIndex, *value});
        return E_UNEXPECTED;
    }
}

template <class D>
HRESULT PropertyMapObject<D>::get_Count(LONG* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = store_->Count();
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::Add(std::string_view name, const platform::Variant& value)
{
    try {
        if (!store_->Add(name, value)) {
            ReportComError(E_INVALIDARG, nullptr, "Property '%s' already exists", {platform::Variant(name)});
            return E_INVALIDARG;
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        ReportComError(E_OUTOFMEMORY, nullptr, "PropertyMap.Add(%s,%s)", {platform::Variant(name), value});
        return E_UNEXPECTED;
    }
}

template <class D>
HRESULT PropertyMapObject<D>::Remove(const platform::Variant& nameOrIndex)
{
    try {
        if (const PropertyStore::EntryPtr entry = store_->Select(nameOrIndex)) {
            store_->Remove(entry);
        }
    } catch (const std::bad_alloc&) {
        // Remove never fails; the map stays as it was.
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get_Name(LONG index, std::string* name)
{
    if (name == nullptr) {
        return E_POINTER;
    }
    const PropertyStore::EntryPtr entry = store_->At(index);
    if (entry == nullptr) {
        // Reported with a success code, so no system text is appended.
        ReportComError(S_OK, nullptr, "Invalid property index: %s", {platform::Variant(index)});
        return E_INVALIDARG;
    }
    try {
        *name = entry->name;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::RemoveAll()
{
    store_->RemoveAll();
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get__NewEnum(platform::IUnknown** enumerator)
{
    if (enumerator == nullptr) {
        return E_POINTER;
    }
    *enumerator = nullptr;
    try {
        platform::ComPtr<platform::IEnumVARIANT> created(
            new PropertyEnumerator(platform::ComPtr<platform::IUnknown>(this->GetUnknown()), store_));
        *enumerator = created.Detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get_Exists(const platform::Variant& nameOrIndex, VARIANT_BOOL* exists)
{
    if (exists == nullptr) {
        return E_POINTER;
    }
    *exists = VARIANT_FALSE;
    try {
        if (store_->Select(nameOrIndex) != nullptr) {
            *exists = VARIANT_TRUE;
        }
    } catch (const std::bad_alloc&) {
        // Exists never fails: a failure inside answers false.
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get_Clone(IPropertyMap** /*clone*/)
{
    return E_NOTIMPL;
}

template <class D>
HRESULT PropertyMapObject<D>::get_Property(const platform::Variant& nameOrIndex, IProperty** property)
{
    if (property == nullptr) {
        return E_POINTER;
    }
    *property = nullptr;
    try {
        PropertyStore::EntryPtr entry = store_->Select(nameOrIndex);
        if (entry == nullptr) {
            return ReportBadSelector(nameOrIndex);
        }
        platform::ComPtr<IProperty> created(new PropertyItem(std::move(entry), store_));
        *property = created.Detach();
    } catch (const std::bad_alloc&) {
        // A property object that cannot be made is handed out as Nothing.
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::reserved_10()
{
    return E_NOTIMPL;
}

template <class D>
HRESULT PropertyMapObject<D>::reserved_11()
{
    return E_NOTIMPL;
}

template <class D>
HRESULT PropertyMapObject<D>::Advise(IGADataSink* dataSink)
{
    try {
        sinks_.emplace_back(dataSink);
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::Unadvise(IGADataSink* dataSink)
{
    platform::IUnknown* const identity = IdentityOf(dataSink);
    const auto found = std::find_if(sinks_.begin(), sinks_.end(), [identity](const platform::ComPtr<IGADataSink>& sink) {
        return IdentityOf(sink.Get()) == identity;
    });
    if (found == sinks_.end()) {
        return E_FAIL;
    }
    sinks_.erase(found);
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get_ChangeNotificationPending(VARIANT_BOOL* pending)
{
    if (pending == nullptr) {
        return E_POINTER;
    }
    *pending = notificationPending_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::get_IsDirty(VARIANT_BOOL* dirty)
{
    if (dirty == nullptr) {
        return E_POINTER;
    }
    *dirty = dirty_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

template <class D>
HRESULT PropertyMapObject<D>::InterfaceSupportsErrorInfo(const platform::Guid& iid)
{
    return iid == platform::IidOf<D>() ? S_OK : S_FALSE;
}

template <class D>
const platform::DispatchTableOf<PropertyMapObject<D>>& PropertyMapObject<D>::DispatchMembers()
{
    using platform::Variant;
    using Self = PropertyMapObject<D>;
    using Ids = IPropertyMap::DispId;
    static const auto table =
        platform::DispatchTableOf<Self>()
            .IndexedProperty(
                "Item", Ids::Item, 1,
                [](Self& self, std::span<Variant> indexes, Variant* value) { return self.get_Item(indexes[0], value); },
                [](Self& self, std::span<Variant> indexes, const Variant& value) {
                    return self.put_Item(indexes[0], value);
                })
            .Property(
                "Count", Ids::Count,
                [](Self& self, Variant* value) {
                    LONG count = 0;
                    const HRESULT result = self.get_Count(&count);
                    *value = Variant(count);
                    return result;
                },
                nullptr)
            .Method("Add", Ids::Add, 1, 1,
                    [](Self& self, std::span<Variant> arguments, Variant*) {
                        std::string name;
                        const HRESULT converted = platform::ArgumentAs(arguments[0], &name);
                        return FAILED(converted) ? converted : self.Add(name, arguments[1]);
                    })
            .Method("Remove", Ids::Remove, 1, 0,
                    [](Self& self, std::span<Variant> arguments, Variant*) { return self.Remove(arguments[0]); })
            .IndexedProperty(
                "Name", Ids::Name, 1,
                [](Self& self, std::span<Variant> indexes, Variant* value) {
                    std::int32_t index = 0;
                    const HRESULT converted = platform::ArgumentAs(indexes[0], &index);
                    if (FAILED(converted)) {
                        return converted;
                    }
                    std::string name;
                    const HRESULT result = self.get_Name(index, &name);
                    *value = Variant(std::move(name));
                    return result;
                },
                nullptr)
            .Method("RemoveAll", Ids::RemoveAll, 0, 0, [](Self& self, std::span<Variant>, Variant*) { return self.RemoveAll(); })
            .Property(
                "_NewEnum", Ids::NewEnum,
                [](Self& self, Variant* value) {
                    platform::ComPtr<platform::IUnknown> enumerator;
                    const HRESULT result = self.get__NewEnum(enumerator.ReleaseAndGetAddressOf());
                    *value = Variant(std::move(enumerator));
                    return result;
                },
                nullptr)
            .IndexedProperty(
                "Exists", Ids::Exists, 1,
                [](Self& self, std::span<Variant> indexes, Variant* value) {
                    VARIANT_BOOL exists = VARIANT_FALSE;
                    const HRESULT result = self.get_Exists(indexes[0], &exists);
                    *value = Variant(exists != VARIANT_FALSE);
                    return result;
                },
                nullptr)
            .Property(
                "Clone", Ids::Clone,
                [](Self& self, Variant* value) {
                    platform::ComPtr<IPropertyMap> clone;
                    const HRESULT result = self.get_Clone(clone.ReleaseAndGetAddressOf());
                    *value = InterfaceVariant(clone.Get());
                    return result;
                },
                nullptr)
            .IndexedProperty(
                "Property", Ids::Property, 1,
                [](Self& self, std::span<Variant> indexes, Variant* value) {
                    platform::ComPtr<IProperty> property;
                    const HRESULT result = self.get_Property(indexes[0], property.ReleaseAndGetAddressOf());
                    *value = InterfaceVariant(property.Get());
                    return result;
                },
                nullptr)
            .Method("reserved_10", Ids::reserved_10, 0, 0, [](Self& self, std::span<Variant>, Variant*) { return self.reserved_10(); })
            .Method("reserved_11", Ids::reserved_11, 0, 0, [](Self& self, std::span<Variant>, Variant*) { return self.reserved_11(); });
    return table;
}

template class PropertyMapObject<IPropertyMap>;
template class PropertyMapObject<IDataManager>;

} // namespace keybag
