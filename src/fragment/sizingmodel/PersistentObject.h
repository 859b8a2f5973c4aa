#pragma once
// The COM side of a stored fragment object: the class interface (which comes with IDispatch)
// from ComObject, and IPersistence and ISupportErrorInfo answered by the same object. Derived
// implements the class interface, Load, Save and the four class hooks of PersistenceImpl.
#include "fragment/sizingmodel/PersistenceImpl.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"

template <class Derived, class ClassInterface>
class PersistentObject : public platform::ComObject<ClassInterface, platform::ISupportErrorInfo>, public PersistenceImpl {
    using Com = platform::ComObject<ClassInterface, platform::ISupportErrorInfo>;

public:
    HRESULT QueryInterface(const platform::Guid& iid, void** object) override { return Com::QueryInterface(iid, object); }
    ULONG AddRef() override { return Com::AddRef(); }
    ULONG Release() override { return Com::Release(); }

    // Late binding is not offered: clients of these classes bind early.
    HRESULT GetIDsOfNames(std::span<const std::string> names, platform::DISPID* ids) override
    {
        for (std::size_t index = 0; index < names.size(); ++index)
            ids[index] = platform::DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT InterfaceSupportsErrorInfo(const platform::Guid& iid) override
    {
        return iid == ClassInterface::Iid() || iid == IPersistence::Iid() ? S_OK : S_FALSE;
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
