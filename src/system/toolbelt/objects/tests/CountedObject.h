#pragma once
// A small interface object for the tests of the smart pointers and containers: it counts its own
// references (as a class of the object model does through the wrapper) and records its
// destruction, so a test sees every reference taken and given back.
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/objects/TIUnknown.h"

namespace toolbelt_test {

struct Tally {
    int destroyed = 0;
};

class CCountedObject : public TIUnknown {
public:
    explicit CCountedObject(Tally* tally, LONG objectType = 77) : m_tally(tally), m_objectType(objectType) {}
    ~CCountedObject() override { ++m_tally->destroyed; }

    ULONG InternalAddRef() { return ++m_count; }
    ULONG InternalRelease() { return --m_count; }
    LONG GetObjType() const override { return m_objectType; }

    ULONG Count() const { return m_count; }

private:
    Tally* m_tally;
    LONG m_objectType;
    ULONG m_count = 0;
};

using CountedObject = TComObject<CCountedObject>;

} // namespace toolbelt_test
