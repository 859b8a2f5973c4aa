#pragma once
// The COM side of a stored fragment object: the class interface (which comes with IDispatch)
// from ComObject, and IPersistence and ISupportErrorInfo answered by the same object. Derived
// implements the class interface, Load, Save and the four class hooks of PersistenceImpl.
#include "fragment/sizingmodel/PersistenceDispatch.h"
#include "fragment/sizingmodel/PersistenceImpl.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"

// Derived may give the members of its own interface to late binding with
//   static const platform::DispatchTableOf<Derived>& ClassDispatchMembers();
// Rich error information is reported for the default interface and, with
// persistenceErrorInfo, for IPersistence.
template <class Derived, class ClassInterface, bool persistenceErrorInfo = true>
class PersistentObject : public platform::ComObject<ClassInterface, platform::ISupportErrorInfo>, public PersistenceImpl {
    using Com = platform::ComObject<ClassInterface, platform::ISupportErrorInfo>;
    static constexpr bool HasClassMembers = requires { Derived::ClassDispatchMembers(); };

public:
    HRESULT QueryInterface(const platform::Guid& iid, void** object) override { return Com::QueryInterface(iid, object); }
    ULONG AddRef() override { return Com::AddRef(); }
    ULONG Release() override { return Com::Release(); }

    // The class's own members first, then those of IPersistence.
    HRESULT GetIDsOfNames(std::span<const std::string> names, platform::DISPID* ids) override
    {
        if (ids == nullptr)
            return E_POINTER;
        HRESULT outcome = S_OK;
        for (std::size_t index = 0; index < names.size(); ++index) {
            ids[index] = platform::DISPID_UNKNOWN;
            if constexpr (HasClassMembers)
                ids[index] = Derived::ClassDispatchMembers().FindId(names[index]);
            if (ids[index] == platform::DISPID_UNKNOWN)
                ids[index] = PersistenceDispatchMembers().FindId(names[index]);
            if (ids[index] == platform::DISPID_UNKNOWN)
                outcome = DISP_E_UNKNOWNNAME;
        }
        return outcome;
    }
    HRESULT Invoke(platform::DISPID member, std::uint16_t flags, std::span<platform::Variant> arguments,
                   platform::Variant* result) override
    {
        if constexpr (HasClassMembers)
            if (Derived::ClassDispatchMembers().FindMember(member) != nullptr)
                return Derived::ClassDispatchMembers().Invoke(static_cast<Derived&>(*this), member, flags, arguments,
                                                              result);
        return PersistenceDispatchMembers().Invoke(*this, member, flags, arguments, result);
    }

    HRESULT InterfaceSupportsErrorInfo(const platform::Guid& iid) override
    {
        return iid == ClassInterface::Iid() || (persistenceErrorInfo && iid == IPersistence::Iid()) ? S_OK : S_FALSE;
    }

protected:
    explicit PersistentObject(LONG objectType) : PersistenceImpl(objectType) {}

    HRESULT QueryOtherInterface(const platform::Guid& iid, void** object) override
    {
        if (iid == IPersistence::Iid()) {
            *object = static_cast<IPersistence*>(this);
            Com::AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
};
