#pragma once
// The root of every interface: reference counting and asking an object for another of its
// interfaces by interface id. An interface pointer obtained from QueryInterface is also an
// IUnknown pointer, because every interface derives from exactly one other interface.
#include <concepts>
#include <type_traits>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"

// Declares an interface's identity and its base inside the interface's class body, e.g.
//   class IStdEdit : public platform::IDispatch {
//   public:
//       VAZ_INTERFACE(IStdEdit, platform::IDispatch, "{28C8F5B0-1200-11D3-B66C-080009C16B5C}")
//       ...
// The base is what QueryInterface also answers for (a dual interface answers for IDispatch).
#define VAZ_INTERFACE(Name, Base, iidText)                                                        \
    using InterfaceType = Name;                                                                   \
    using BaseInterface = Base;                                                                   \
    static constexpr ::platform::Guid Iid() { return ::platform::Guid::FromLiteral(iidText); }

namespace platform {

class IUnknown {
public:
    using InterfaceType = IUnknown;
    static constexpr Guid Iid() { return Guid::FromLiteral("{00000000-0000-0000-C000-000000000046}"); }

    // S_OK with one reference added to *object; E_NOINTERFACE (and a null *object) when the
    // object has no such interface; E_POINTER for a null object argument.
    virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
    // Both return the new count; Release destroys the object when it reaches 0.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects are destroyed by their last Release, never through an interface pointer.
    ~IUnknown() = default;
};

// An interface type: derives from IUnknown and declares its own identity with VAZ_INTERFACE
// (an interface that forgot to would silently answer with its base's id).
template <class I>
concept ComInterface = std::derived_from<I, IUnknown> && std::same_as<typename I::InterfaceType, I>;

template <ComInterface I>
constexpr Guid IidOf()
{
    return I::Iid();
}

inline constexpr Guid IID_IUnknown = IUnknown::Iid();

} // namespace platform
