#include "system/toolbelt/objects/TypedIDLists.h"

namespace {

// A copy of the element in class T; an element of another class gives its typed clone.
template <class T>
CObSeqID* CloneAs(const CObSeqID* element)
{
    if (element == nullptr) {
        return nullptr;
    }
    if (const auto* typed = dynamic_cast<const T*>(element)) {
        return new T(*typed);
    }
    return element->CloneID().release();
}

} // namespace

CObSeqID* CSampleTableIDList::CloneElement(const CObSeqID* element) const
{
    return CloneAs<CSampleTableID>(element);
}

CObSeqID* CInstrumentIDList::CloneElement(const CObSeqID* element) const
{
    return CloneAs<CInstrumentID>(element);
}

CObSeqID* CSampleIDList::CloneElement(const CObSeqID* element) const
{
    return CloneAs<CSampleID>(element);
}

int CSampleIDList::GetNodeLevel(POSITION position) const
{
    if (position == nullptr) {
        return NoNodeLevel;
    }
    const CObSeqID* element = GetAt(position);
    if (element == nullptr) {
        return NoNodeLevel;
    }
    const auto* sample = dynamic_cast<const CSampleID*>(element);
    if (sample == nullptr || element->GetObType() != OBTYPE_SAMPLE) {
        return CObSeqIDList::GetNodeLevel(position);
    }
    if ((sample->GetAttrFlags() & CObSeqID::TreeLevelFlag) != 0) {
        return sample->GetObToken() & 0xFF;
    }
    POSITION previousPosition = position;
    GetPrev(previousPosition);
    if (previousPosition != nullptr) {
        const auto* previous = dynamic_cast<const CSampleID*>(GetAt(previousPosition));
        if (previous != nullptr && previous->GetSampleDataID() == sample->GetSampleDataID()) {
            return 2;
        }
    }
    return 1;
}

CSampleID* CSampleIDList::FindNextSampleData(POSITION& position, const CSampleDataID* data) const
{
    if (data == nullptr) {
        return nullptr;
    }
    if (position == nullptr) {
        position = GetHeadPosition();
    }
    while (position != nullptr) {
        auto* sample = dynamic_cast<CSampleID*>(GetNext(position));
        if (sample != nullptr && sample->GetSampleDataID() == *data) {
            return sample;
        }
    }
    return nullptr;
}

LONG CMethodQuery::DoQuery(CMethodIDList& methods) const
{
    methods.Destroy();
    return 0;
}
