#pragma once
// The enumerator behind Basic's For Each: hands out the items of a collection as Variants.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace platform {

// The member id under which a collection hands out its enumerator (`_NewEnum`).
inline constexpr std::int32_t DISPID_NEWENUM = -4;

class IEnumVARIANT : public IUnknown {
public:
    VAZ_INTERFACE(IEnumVARIANT, IUnknown, "{00020404-0000-0000-C000-000000000046}")

    // Fills up to `count` items from the current position and moves on past them; *fetched
    // (when given) is the number filled. S_OK when all `count` were filled, S_FALSE when the
    // end came first.
    virtual HRESULT Next(ULONG count, Variant* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    // Back before the first item.
    virtual HRESULT Reset() = 0;
    // A new enumerator over the same items at the same position.
    virtual HRESULT Clone(IEnumVARIANT** enumerator) = 0;

protected:
    ~IEnumVARIANT() = default;
};

} // namespace platform
