#pragma once
// A concrete stored object and implementation object as a class library of the suite would write
// them: implementation objects for keys 5 and IMPKEY_OUTPUT, typed smart pointers to both and to
// the object itself. The protected table operations are opened for the tests.
#include <memory>
#include <new>

#include "inc/BaseImpOutputObject.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace toolbelt_test {

struct StoredTally {
    int objectsDestroyed = 0;
    int impsMade = 0;
    int impsDestroyed = 0;
};

class CTestImp : public CBaseImpObject {
public:
    explicit CTestImp(StoredTally* tally) : m_tally(tally) { ++m_tally->impsMade; }
    ~CTestImp() override { ++m_tally->impsDestroyed; }

    using CBaseImpObject::GetProjectString;

private:
    StoredTally* m_tally;
};

class CTestStored : public CBaseComObject {
public:
    static constexpr LONG ImpKey = 5;

    explicit CTestStored(StoredTally* tally) : m_tally(tally) {}
    ~CTestStored() override { ++m_tally->objectsDestroyed; }

    LONG GetObjType() const override { return m_id.GetObType(); }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* id) const override
    {
        auto made = std::make_unique<CProjectID>();
        if (id != nullptr) {
            id->CopyID(*made);
        }
        return made;
    }
    CObSeqID* GetObjID() override { return &m_id; }

    using CBaseComObject::GetImpObjectPtr;
    using CBaseComObject::GetImpSmartPtr;
    using CBaseObject::GetProjectString;

    // When set, making implementation objects fails as an allocation would.
    bool failToMake = false;

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key) override
    {
        if (failToMake) {
            throw std::bad_alloc();
        }
        if (key != ImpKey && key != IMPKEY_OUTPUT) {
            return nullptr;
        }
        auto imp = std::make_unique<TComObject<CTestImp>>(m_tally);
        imp->Init(this);
        return imp;
    }
    std::unique_ptr<CComSmartPtr> CreateImpSmartPtr(LONG key, CBaseImpObject* imp) override
    {
        if (key == 0) {
            return CreateBaseSmartPtr();
        }
        if (imp == nullptr) {
            return nullptr;
        }
        return std::make_unique<TComSmartPtr<CTestImp>>(static_cast<CTestImp*>(imp));
    }
    std::unique_ptr<CComSmartPtr> CreateBaseSmartPtr() override
    {
        return std::make_unique<TComSmartPtr<CTestStored>>(this);
    }

private:
    StoredTally* m_tally;
    CProjectID m_id{"Stored"};
};

using TestStored = TComObject<CTestStored>;
using TestImp = TComObject<CTestImp>;

} // namespace toolbelt_test
