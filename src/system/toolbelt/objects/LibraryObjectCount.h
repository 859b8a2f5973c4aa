#pragma once
// The count of a library's live objects, which its DllCanUnloadNow reads, for libraries whose
// objects a program makes itself (they offer no class through COM). Each such library keeps one
// count and makes its objects in TCountedComObject, which counts itself there for its lifetime.
#include <atomic>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "system/toolbelt/objects/TComObject.h"

class LibraryObjectCount {
public:
    constexpr LibraryObjectCount() = default;

    // The new count.
    LONG Lock() { return m_live.fetch_add(1, std::memory_order_relaxed) + 1; }
    LONG Unlock() { return m_live.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    LONG Live() const { return m_live.load(std::memory_order_acquire); }
    // S_OK when no object of the library is alive, else S_FALSE.
    HRESULT CanUnloadNow() const { return Live() == 0 ? S_OK : S_FALSE; }

private:
    // Trivially destructible, so objects that die during static destruction can still unlock it.
    std::atomic<LONG> m_live{0};
};

// The class-object answer of a library without classes: E_POINTER for a null out-argument, else
// CLASS_E_CLASSNOTAVAILABLE.
inline HRESULT NoClassObject(void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

template <class T, LibraryObjectCount& (*Count)()>
class TCountedComObject : public TComObject<T> {
public:
    TCountedComObject() { Count().Lock(); }
    ~TCountedComObject() override { Count().Unlock(); }
};

// The four server exports of a library without classes and without type library.
template <LibraryObjectCount& (*Count)()>
struct ClasslessServer {
    // S_OK when no object of the library is alive, else S_FALSE.
    static HRESULT DllCanUnloadNow() { return Count().CanUnloadNow(); }
    static HRESULT DllGetClassObject(const platform::Guid&, const platform::Guid&, void** object)
    {
        return NoClassObject(object);
    }
    // Nothing to register: S_OK.
    static HRESULT DllRegisterServer() { return S_OK; }
    static HRESULT DllUnregisterServer() { return S_OK; }
};
