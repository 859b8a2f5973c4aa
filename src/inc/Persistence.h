#pragma once
// The persistence interface of the fragment-analysis data objects, as far as the core class
// library uses it: the identity setters that CObSeqID::SetIPersistenceParameters calls and the
// getters the object properties dialog reads. The fragment object model implements it (and adds
// its other members). Texts are UTF-8, the BSTRs of this code base.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

class IPersistence : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPersistence, platform::IDispatch, "{0305FD75-0D08-11D3-A1FB-00A0C9975D2C}")

    // Identity setters; the object copies the texts it is given.
    virtual HRESULT put_Database(std::string_view database) = 0;
    virtual HRESULT put_Name(std::string_view name) = 0;
    virtual HRESULT put_Token(LONG token) = 0;
    virtual HRESULT put_Type(LONG objectType) = 0;
    virtual HRESULT put_AttrFlags(LONG flags) = 0;
    virtual HRESULT put_DatabaseID(LONG databaseId) = 0;
    virtual HRESULT put_Barcode(std::string_view barcode) = 0;
    virtual HRESULT put_SubjectID(std::string_view subjectId) = 0;

    virtual HRESULT get_Name(std::string* name) = 0;
    virtual HRESULT get_Database(std::string* database) = 0;
    virtual HRESULT get_Project(std::string* project) = 0;
    virtual HRESULT get_SerialNo(std::string* serialNumber) = 0;
    virtual HRESULT get_TypeName(std::string* typeName) = 0;
    // Seconds since 1970, 32 bits.
    virtual HRESULT get_Modified(std::int32_t* modified) = 0;
    virtual HRESULT get_Locked(BOOL* locked) = 0;
    virtual HRESULT get_ReadOnly(BOOL* readOnly) = 0;
    virtual HRESULT get_System(BOOL* system) = 0;

    // The object's type code, and its linear form: the whole object as one text, through which
    // the database core copies an object between databases. SaveLinearIsCopy set makes
    // SaveLinear store the object as a new copy. LoadLinear reads the object named by the
    // identity above and gives its text; SaveLinear stores a text under the identity above in
    // the project with that key. *result is 0 on success. Objects without a linear form keep
    // these answers (E_NOTIMPL).
    virtual HRESULT get_Type(LONG* /*objectType*/) { return E_NOTIMPL; }
    virtual HRESULT get_SaveLinearIsCopy(BOOL* /*isCopy*/) { return E_NOTIMPL; }
    virtual HRESULT put_SaveLinearIsCopy(BOOL /*isCopy*/) { return E_NOTIMPL; }
    virtual HRESULT LoadLinear(std::string* /*text*/, LONG* /*result*/) { return E_NOTIMPL; }
    virtual HRESULT SaveLinear(std::string_view /*text*/, LONG /*projectId*/, LONG* /*result*/) { return E_NOTIMPL; }

protected:
    ~IPersistence() = default;
};
