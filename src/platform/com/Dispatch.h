#pragma once
// Late binding: members reached by name through a dispatch identifier, arguments and results
// as Variants. There are no type libraries; an object describes its members in a DispatchTable.
#include <cstdint>
#include <span>
#include <string>

#include "platform/com/ComResults.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace platform {

using DISPID = std::int32_t;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUTREF = 8;

class IDispatch : public IUnknown {
public:
    VAZ_INTERFACE(IDispatch, IUnknown, "{00020400-0000-0000-C000-000000000046}")

    // Looks the names up without regard to case. Every id is written (DISPID_UNKNOWN for a
    // name not found); DISP_E_UNKNOWNNAME when any name was not found.
    virtual HRESULT GetIDsOfNames(std::span<const std::string> names, DISPID* ids) = 0;

    // Calls the member. `arguments` are in call order (the first argument first; for a property
    // put the new value is last). `flags` is a combination of the DISPATCH_ values; Basic calls
    // a member it reads as METHOD | PROPERTYGET. `result` may be null. Failures:
    // DISP_E_MEMBERNOTFOUND (no such member or no such kind of access), DISP_E_BADPARAMCOUNT,
    // DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW (an argument does not convert), or the member's own
    // failure, with any error information it posted left in the thread's error slot.
    virtual HRESULT Invoke(DISPID member, std::uint16_t flags, std::span<Variant> arguments, Variant* result) = 0;
};

inline constexpr Guid IID_IDispatch = IDispatch::Iid();

} // namespace platform
