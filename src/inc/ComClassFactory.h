#pragma once
// What the class object of an in-process component does for one class: refuses an outer object
// (no class of the suite can be aggregated), builds the object, lets it finish construction
// where it has work that can fail, and hands out the interface asked for. A failure at any
// point leaves no object behind.
#include <new>

#include "platform/base/HResult.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

// T may declare `HRESULT FinalConstruct()`, run before the interface is handed out.
template <class T>
HRESULT CreateComponentInstance(platform::IUnknown* outer, const platform::Guid& iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    try {
        platform::ComPtr<T> holder(new T());
        if constexpr (requires(T& instance) { instance.FinalConstruct(); }) {
            const HRESULT constructed = holder->FinalConstruct();
            if (FAILED(constructed)) {
                return constructed;
            }
        }
        return holder->QueryInterface(iid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
