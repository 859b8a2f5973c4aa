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
#include "platform/com/Variant.h"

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

    // --- The rest of the persistence contract, in interface order. Texts that carry a linear
    // form or an object archive are byte strings, never converted. Members answering nResult
    // report a database outcome there (0 or one of the PERSIST_ codes below) and return S_OK.
    virtual LONG GetObjType() { return -1; }
    virtual HRESULT CloneID(IPersistence* /*other*/) { return E_NOTIMPL; }
    virtual HRESULT CloneDatabaseSettings(IPersistence* /*other*/) { return E_NOTIMPL; }
    virtual HRESULT SetObjectIDFromDatabaseKey(LONG /*key*/, LONG* /*result*/) { return E_NOTIMPL; }
    virtual HRESULT GetDatabaseKey(LONG /*switchedDatabases*/, LONG* /*key*/) { return E_NOTIMPL; }
    virtual HRESULT FreeDatabasePointer() { return E_NOTIMPL; }
    virtual HRESULT SetCoCreateInstance(LONG /*function*/) { return E_NOTIMPL; }
    virtual HRESULT Load(LONG* /*result*/) { return E_NOTIMPL; }
    virtual HRESULT Save(LONG* /*result*/) { return E_NOTIMPL; }
    virtual HRESULT GetSizeOfLastLinearOperation(LONG* /*size*/) { return E_NOTIMPL; }
    virtual HRESULT GetChildObjectList(platform::Variant* /*list*/) { return E_NOTIMPL; }
    virtual HRESULT GetParentObjectList(platform::Variant* /*list*/) { return E_NOTIMPL; }
    virtual HRESULT put_SaveHeader(LONG /*saveHeader*/) { return E_NOTIMPL; }
    virtual HRESULT get_SaveHeader(LONG* /*saveHeader*/) { return E_NOTIMPL; }
    virtual HRESULT put_ProjectName(std::string_view /*project*/) { return E_NOTIMPL; }
    virtual HRESULT get_ProjectName(std::string* /*project*/) { return E_NOTIMPL; }
    virtual HRESULT get_Token(LONG* /*token*/) { return E_NOTIMPL; }
    virtual HRESULT get_AttrFlags(LONG* /*flags*/) { return E_NOTIMPL; }
    virtual HRESULT get_DatabaseID(LONG* /*databaseId*/) { return E_NOTIMPL; }
    // Seconds since 1970, 32 bits.
    virtual HRESULT put_Created(std::int32_t /*created*/) { return E_NOTIMPL; }
    virtual HRESULT get_Created(std::int32_t* /*created*/) { return E_NOTIMPL; }
    virtual HRESULT put_Modified(std::int32_t /*modified*/) { return E_NOTIMPL; }
    virtual HRESULT put_Project(std::string_view /*project*/) { return E_NOTIMPL; }
    virtual HRESULT put_SerialNo(std::string_view /*serialNumber*/) { return E_NOTIMPL; }
    virtual HRESULT put_TypeName(std::string_view /*typeName*/) { return E_NOTIMPL; }
    virtual HRESULT put_Locked(LONG /*locked*/) { return E_NOTIMPL; }
    virtual HRESULT put_ReadOnly(LONG /*readOnly*/) { return E_NOTIMPL; }
    virtual HRESULT put_System(LONG /*system*/) { return E_NOTIMPL; }
    virtual HRESULT LoadArchivetoCOM(std::string_view /*archive*/, LONG* /*result*/) { return E_NOTIMPL; }
    virtual HRESULT StoreCOMtoArchive(std::string* /*archive*/, LONG* /*result*/) { return E_NOTIMPL; }
    // An automation date (days since 1899-12-30) in local time.
    virtual HRESULT DATE_to_time_t(double /*date*/, LONG* /*time*/) { return E_NOTIMPL; }
    virtual HRESULT time_t_to_DATE(LONG /*time*/, double* /*date*/) { return E_NOTIMPL; }
    virtual HRESULT MakeNameUnique() { return E_NOTIMPL; }
    virtual HRESULT get_Barcode(std::string* /*barcode*/) { return E_NOTIMPL; }
    virtual HRESULT get_SubjectID(std::string* /*subjectId*/) { return E_NOTIMPL; }

protected:
    ~IPersistence() = default;
};

// The nResult codes of the persistence contract.
inline constexpr LONG PERSIST_NO_DATABASE = -30981;
// Saving the header, or a row of the object, failed; nothing of the save is kept.
inline constexpr LONG PERSIST_HEADER_SAVE_FAILED = -30983;
inline constexpr LONG PERSIST_SAVE_FAILED = PERSIST_HEADER_SAVE_FAILED;
// No stored header or class row, or a linear form or archive that is empty, cut or out of range.
inline constexpr LONG PERSIST_NOT_FOUND = -30984;
inline constexpr LONG PERSIST_WRONG_TYPE = -30921;
inline constexpr LONG PERSIST_SAMPLE_DATA_FAILED = -30919;
