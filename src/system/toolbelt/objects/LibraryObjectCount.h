#pragma once
// What the COM entry points of a class library with an empty class table answer, over the count
// of the library's live objects. Each library keeps one count of its own (a namespace-scope
// object: trivially destructible, so objects that die during static destruction can still unlock
// it) and exports DllCanUnloadNow and the others through these.
#include <atomic>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"

class CLibraryObjectCount {
public:
    // Both return the new count.
    LONG Lock() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    LONG Unlock() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    LONG Get() const { return count_.load(std::memory_order_acquire); }

    // S_OK when no object of the library is alive, else S_FALSE.
    HRESULT CanUnloadNow() const { return Get() == 0 ? S_OK : S_FALSE; }
    // E_POINTER for a null out-argument, else the result set to none and CLASS_E_CLASSNOTAVAILABLE.
    static HRESULT GetClassObject(void** object)
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }

private:
    std::atomic<LONG> count_{0};
};
