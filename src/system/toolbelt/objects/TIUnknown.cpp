#include "system/toolbelt/objects/TIUnknown.h"

namespace {

const InterfaceMapEntry kRootEntries[] = {
    {&platform::IID_IUnknown, 0, &TIUnknown::PlainEntry},
    {nullptr, 0, nullptr},
};

} // namespace

HRESULT TIUnknown::GetTypeInfoCount(UINT* /*count*/)
{
    return S_OK;
}

HRESULT TIUnknown::GetIDsOfNames(std::span<const std::string> /*names*/, platform::DISPID* /*ids*/)
{
    return S_OK;
}

HRESULT TIUnknown::Invoke(platform::DISPID /*member*/, std::uint16_t /*flags*/,
                          std::span<platform::Variant> /*arguments*/, platform::Variant* /*result*/)
{
    return S_OK;
}

const InterfaceMapEntry* TIUnknown::_GetEntries()
{
    return kRootEntries;
}

platform::IUnknown* TIUnknown::InterfaceAt(TIUnknown* object, std::uintptr_t offset)
{
    // Offsets count from the object's IUnknown, so offset 0 is the IUnknown however the class
    // is laid out.
    auto* base = reinterpret_cast<char*>(static_cast<platform::IUnknown*>(object));
    return reinterpret_cast<platform::IUnknown*>(base + offset);
}

platform::IUnknown* TIUnknown::GetUnknown()
{
    return InterfaceAt(this, _GetEntries()[0].data);
}

HRESULT TIUnknown::PlainEntry(TIUnknown* object, const platform::Guid& /*iid*/, void** out, std::uintptr_t data)
{
    platform::IUnknown* found = InterfaceAt(object, data);
    found->AddRef();
    *out = found;
    return S_OK;
}

HRESULT TIUnknown::InternalQueryInterface(TIUnknown* object, const InterfaceMapEntry* entries,
                                          const platform::Guid& iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (iid == platform::IID_IUnknown) {
        return PlainEntry(object, iid, out, entries[0].data);
    }
    for (const InterfaceMapEntry* entry = entries; entry->function != nullptr; ++entry) {
        const bool blind = entry->iid == nullptr;
        if (!blind && *entry->iid != iid) {
            continue;
        }
        const HRESULT result = entry->function(object, iid, out, entry->data);
        // A blind entry that fails lets the walk go on, as does any other answer than S_OK
        // or a failure.
        if (result == S_OK || (!blind && FAILED(result))) {
            return result;
        }
    }
    return E_NOINTERFACE;
}

HRESULT TIUnknown::_InternalQueryInterface(const platform::Guid& iid, void** out)
{
    return InternalQueryInterface(this, _GetEntries(), iid, out);
}

HRESULT TIUnknown::_Cache(TIUnknown* object, const platform::Guid& iid, void** out, std::uintptr_t data)
{
    const auto* cached = reinterpret_cast<const CachedInterfaceData*>(data);
    auto* base = reinterpret_cast<char*>(static_cast<platform::IUnknown*>(object));
    auto** member = reinterpret_cast<platform::IUnknown**>(base + cached->memberOffset);
    HRESULT result = E_NOINTERFACE;
    std::lock_guard<std::recursive_mutex> guard(object->m_lock);
    if (*member == nullptr) {
        result = cached->creator(object, platform::IID_IUnknown, reinterpret_cast<void**>(member));
    }
    if (*member != nullptr) {
        result = (*member)->QueryInterface(iid, out);
    }
    return result;
}
