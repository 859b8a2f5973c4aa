#pragma once
// Lists of ids of one kind (all own their elements) and the run-method query.
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CMethodIDList : public CObSeqIDList {
public:
    CMethodIDList() = default;
    CMethodIDList(const CMethodIDList& other) : CObSeqIDList() { other.CloneList(*this); }
    CMethodIDList& operator=(const CMethodIDList&) = default;
};

class CSampleDataIDList : public CObSeqIDList {
public:
    CSampleDataIDList() = default;
    CSampleDataIDList(const CSampleDataIDList& other) : CObSeqIDList() { other.CloneList(*this); }
    CSampleDataIDList& operator=(const CSampleDataIDList&) = default;
};

class CSampleTableIDList : public CObSeqIDList {
public:
    CSampleTableIDList() = default;
    CSampleTableIDList(const CSampleTableIDList& other) : CObSeqIDList() { other.CloneList(*this); }
    CSampleTableIDList& operator=(const CSampleTableIDList&) = default;
    // A new CSampleTableID copied from the element.
    CObSeqID* CloneElement(const CObSeqID* element) const override;
};

class CInstrumentIDList : public CObSeqIDList {
public:
    CInstrumentIDList() = default;
    CInstrumentIDList(const CInstrumentIDList& other) : CObSeqIDList() { other.CloneList(*this); }
    CInstrumentIDList& operator=(const CInstrumentIDList&) = default;
    // A new CInstrumentID copied from the element.
    CObSeqID* CloneElement(const CObSeqID* element) const override;
};

class CSampleIDList : public CObSeqIDList {
public:
    CSampleIDList() = default;
    CSampleIDList(const CSampleIDList& other) : CObSeqIDList() { other.CloneList(*this); }
    CSampleIDList& operator=(const CSampleIDList&) = default;

    // A new CSampleID copied from the element.
    CObSeqID* CloneElement(const CObSeqID* element) const override;
    // Tree level of a sample: 2 when the element before it has the same sample-data id (a
    // further result of the same sample), else 1; the low byte of the token when its flags
    // carry bit 24. Other elements as in CObSeqIDList.
    int GetNodeLevel(POSITION position) const override;
    using CObSeqIDList::GetNodeLevel;
    // The next sample from `position` on (from the head when null) whose sample-data id equals
    // `data`; `position` then stands behind it. Null at the end or for null data.
    CSampleID* FindNextSampleData(POSITION& position, const CSampleDataID* data) const;
};

// A query for run methods; no method is found through it.
class CMethodQuery : public CObSeq {
public:
    // Empties the list; returns 0.
    LONG DoQuery(CMethodIDList& methods) const;

    CObSeqID& GetQueryID() { return m_queryId; }
    CMethodID& GetMethodID() { return m_methodId; }

private:
    CObSeqID m_queryId;
    CMethodID m_methodId;
};
