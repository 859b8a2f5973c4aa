#pragma once
// The run method: a stored object of type 3001 whose content is a time program. It reaches its
// storage part (ImpPermStgMethod.h) under part key 1 and makes a new output part
// (ImpOutputMethod.h) under part key 100 on every request. Every operation on the time program
// works on copies: callers get a deep copy and hand in a list that the method copies.
#include <memory>

#include "platform/base/WinTypes.h"
#include "sequencing/method/TimePgmEventList.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CChannelDef;
class CImpOutputMethod;
class CImpPermStgMethod;
class CTimePgmErrorList;

// Result codes of the method and its storage part.
enum EMethodResult : LONG {
    METHOD_OK = 0,
    METHOD_NO_OWNER = 3,
    METHOD_NO_TIME_PROGRAM = 7,
    METHOD_NO_HEADER = -30993,
    METHOD_WRONG_TYPE = -30985,
    METHOD_NOT_FOUND = -30984,
    METHOD_LOAD_FAILED = -30983,
    METHOD_SAVE_FAILED = -30937,
};

inline constexpr LONG METHOD_PART_STORAGE = 1;
inline constexpr LONG METHOD_PART_OUTPUT = 100;

class CComMethod : public CBaseComObject {
public:
    CComMethod();
    ~CComMethod() override;

    // A storage part (made here), a new header, the name "Default" and an empty time program.
    void Init();
    // The same with a storage part made first.
    void Init(CImpPermStgMethod* storage);
    // `part` under `key` (not kept for key 100), then a storage part of its own.
    void Init(CBaseImpObject* part, LONG key);

    LONG GetObjType() const override { return m_id.GetObType(); }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* from) const override;
    CObSeqID* GetObjID() override { return &m_id; }
    const CMethodID& GetMethodID() const { return m_id; }

    // Empties the time program and keeps the identity; 0.
    LONG Erase() override;
    // Empties the time program and names the method "Default"; 0.
    LONG SetDefaultValues() override;
    // A changed id is copied in and the stored flag cleared; 0.
    LONG SetObjectID(const CObSeqID& id);
    LONG GetObjectID(CObSeqID& out) const;

    // Shows the object-properties sheet through the properties seam (ObjectProperties.h).
    void DisplayProperties() override;
    BOOL ExportToYxFile(const char*) override { return TRUE; }
    BOOL ImportFromYxFile(const char*, LONG) override { return TRUE; }

    TComSmartPtr<CComMethod>& GetMethodPtr();
    TComSmartPtr<CImpOutputMethod> GetOutputPtr();
    CImpPermStgMethod* GetStorage();

    BOOL IsTimePgmPresent(LONG = 0) const { return m_holder != nullptr ? TRUE : FALSE; }
    CEDETECTORTYPE GetTimePgmDetectorType(LONG = 0) const { return 1; }
    LONG GetTimePgmEventList(CVazTimePgmEventList& out) const;
    LONG GetTimePgmInitCond(CVazTimePgmEventList& out) const;
    LONG SetTimePgmEventList(const CVazTimePgmEventList& in);
    LONG SetTimePgmInitCond(const CVazTimePgmEventList& in);
    // The default channel layout's channel count; 0 (and an empty definition) without a time
    // program.
    int GetChannelDef(CChannelDef& definition) const;
    double GetDurationEstimate();
    double GetGelEstimate() const;
    void GetEventStartStopEstimate(int index, double& start, double& stop);
    void GetEventStartStopEstimate(POSITION position, double& start, double& stop);
    // Sorts the time program; FALSE without one. The error list is not touched.
    BOOL ValidateMethod(int, CTimePgmErrorList*);

    LONG SetMethodObjectHeader(const CObjHeader& header);
    LONG GetMethodObjectHeader(CObjHeader& out) const;

    // Builds the holder with an empty list; METHOD_NO_HEADER when it cannot be made.
    LONG BuildTimePgm();
    LONG AddDefaultTimePgm();
    void DeleteTimePgm();

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key) override;
    std::unique_ptr<CComSmartPtr> CreateImpSmartPtr(LONG key, CBaseImpObject* part) override;
    std::unique_ptr<CComSmartPtr> CreateBaseSmartPtr() override;

private:
    void FinishInit();

    CMethodID m_id;
    std::unique_ptr<CTimePgmHolder> m_holder;
};

// A new method in its shell with one reference held by the pointer, after Init.
TComSmartPtr<CComMethod> NewComMethod();
