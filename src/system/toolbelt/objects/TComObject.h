#pragma once
// The concrete wrapper of an interface object: the class actually created with new for each
// concrete class T of the object model (a CBaseComObject or CBaseImpObject subclass, or any
// TIUnknown subclass with InternalAddRef and InternalRelease). It supplies the three IUnknown
// operations from T's own reference counting and holds a lock on the library's module while
// it exists (see DllCanUnloadNow).
#include <type_traits>
#include <utility>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "system/toolbelt/objects/TIUnknown.h"
#include "system/toolbelt/objects/ToolbeltModule.h"

template <class T>
class TComObject : public T {
    static_assert(std::is_base_of_v<TIUnknown, T>, "TComObject wraps interface objects");

public:
    template <class... Args>
    explicit TComObject(Args&&... args) : T(std::forward<Args>(args)...)
    {
        CToolbeltModule::Instance().Lock();
    }
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;

    ~TComObject() override
    {
        this->m_dwRef = 1;
        this->FinalRelease();
        CToolbeltModule::Instance().Unlock();
    }

    HRESULT QueryInterface(const platform::Guid& iid, void** object) override
    {
        return this->_InternalQueryInterface(iid, object);
    }

    ULONG AddRef() override { return static_cast<ULONG>(this->InternalAddRef()); }

    // The class's InternalRelease may already have deleted the object (stored objects do, and
    // then answer 1); only an answer of 0 leaves the deletion to the wrapper.
    ULONG Release() override
    {
        const ULONG count = static_cast<ULONG>(this->InternalRelease());
        if (count == 0) {
            delete this;
            return 0;
        }
        return count;
    }
};
