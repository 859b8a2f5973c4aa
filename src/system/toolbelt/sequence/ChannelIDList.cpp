#include "system/toolbelt/sequence/ChannelIDList.h"

#include <memory>
#include <vector>

#include "platform/base/Archive.h"

namespace {

// Order of the list: source, then channel type.
bool NotGreater(const YX_DATACHANNEL_ID& element, const YX_DATACHANNEL_ID& id)
{
    return element.nDataSource < id.nDataSource ||
           (element.nDataSource == id.nDataSource && element.nChannelType <= id.nChannelType);
}

} // namespace

CChannelIDList::CChannelIDList(const CChannelIDList& other) : platform::Object()
{
    *this = other;
}

CChannelIDList& CChannelIDList::operator=(const CChannelIDList& other)
{
    if (&other != this) {
        Destroy();
        for (POSITION position = other.GetHeadPosition(); position != nullptr;) {
            Append(other.GetNext(position));
        }
    }
    return *this;
}

CChannelIDList& CChannelIDList::operator=(const CBitVector& channels)
{
    Destroy();
    for (POSITION position = channels.GetFirstPosition(); position != nullptr;) {
        Append(ConvertToYXChannel(static_cast<int>(channels.GetNext(position))));
    }
    return *this;
}

CChannelIDList::~CChannelIDList()
{
    Destroy();
}

bool CChannelIDList::operator==(const CChannelIDList& other) const
{
    if (GetCount() != other.GetCount()) {
        return false;
    }
    for (POSITION position = other.GetHeadPosition(); position != nullptr;) {
        if (!IsChannelPresent(other.GetNext(position))) {
            return false;
        }
    }
    return true;
}

bool CChannelIDList::operator==(const CBitVector& channels) const
{
    if (channels.GetNumberOfMembers() != GetCount()) {
        return false;
    }
    for (POSITION position = channels.GetFirstPosition(); position != nullptr;) {
        if (!IsChannelPresent(static_cast<int>(channels.GetNext(position)))) {
            return false;
        }
    }
    return true;
}

CChannelIDList& CChannelIDList::operator+=(const CChannelIDList& other)
{
    if (&other == this) {
        return *this; // every element is already present
    }
    for (POSITION position = other.GetHeadPosition(); position != nullptr;) {
        AddChannel(other.GetNext(position));
    }
    return *this;
}

CChannelIDList& CChannelIDList::operator-=(const CChannelIDList& other)
{
    if (&other == this) {
        Destroy();
        return *this;
    }
    for (POSITION position = other.GetHeadPosition(); position != nullptr;) {
        RemoveChannel(other.GetNext(position));
    }
    return *this;
}

void CChannelIDList::AddChannel(const YX_DATACHANNEL_ID& id)
{
    POSITION position = GetTailPosition();
    while (position != nullptr) {
        const POSITION at = position;
        const YX_DATACHANNEL_ID& element = GetPrev(position);
        if (NotGreater(element, id)) {
            if (element == id) {
                return;
            }
            auto copy = std::make_unique<YX_DATACHANNEL_ID>(id);
            m_list.InsertAfter(at, copy.get());
            copy.release();
            return;
        }
    }
    auto copy = std::make_unique<YX_DATACHANNEL_ID>(id);
    m_list.AddHead(copy.get());
    copy.release();
}

void CChannelIDList::RemoveChannel(const YX_DATACHANNEL_ID& id)
{
    const POSITION position = Find(id);
    if (position != nullptr) {
        YX_DATACHANNEL_ID* element = m_list.GetAt(position);
        m_list.RemoveAt(position);
        delete element;
    }
}

BOOL CChannelIDList::IsChannelPresent(const YX_DATACHANNEL_ID& id) const
{
    return Find(id) != nullptr;
}

BOOL CChannelIDList::IsChannelPresent(int sequentialIndex) const
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        if (ConvertToSeq(GetNext(position)) == sequentialIndex) {
            return TRUE;
        }
    }
    return FALSE;
}

const LONG* CChannelIDList::GetTypeList(LONG source)
{
    for (const SOURCE_TYPE_LIST* row = VazSourceTypeTable; row->nSource != -1; ++row) {
        if (row->nSource == source) {
            return row->pTypeList;
        }
    }
    return nullptr;
}

void CChannelIDList::AddSource(LONG source)
{
    const LONG* types = GetTypeList(source);
    for (int i = 0; types != nullptr && i < MaxTypesPerSource && types[i] != -1; ++i) {
        AddChannel(source, types[i]);
    }
}

void CChannelIDList::RemoveSource(LONG source)
{
    const LONG* types = GetTypeList(source);
    for (int i = 0; types != nullptr && i < MaxTypesPerSource && types[i] != -1; ++i) {
        RemoveChannel(source, types[i]);
    }
}

LONG CChannelIDList::GetNextDataSource(POSITION& position) const
{
    if (position == nullptr) {
        return -1;
    }
    const LONG source = GetNext(position).nDataSource;
    while (position != nullptr && GetAt(position).nDataSource == source) {
        GetNext(position);
    }
    return source;
}

int CChannelIDList::GetNumberOfSources() const
{
    int count = 0;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        if (GetNextDataSource(position) != -1) {
            ++count;
        }
    }
    return count;
}

BOOL CChannelIDList::IsSourcePresent(LONG source) const
{
    if (source == -1) {
        return FALSE;
    }
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        if (GetNextDataSource(position) == source) {
            return TRUE;
        }
    }
    return FALSE;
}

void CChannelIDList::GetSourceVector(CBitVector& sources) const
{
    sources.RemoveAll();
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const LONG source = GetNextDataSource(position);
        if (source != -1) {
            sources += source;
        }
    }
}

YX_DATACHANNEL_ID CChannelIDList::GetNextChannelForSource(POSITION& position, LONG source) const
{
    while (position != nullptr) {
        const YX_DATACHANNEL_ID& element = GetNext(position);
        if (element.nDataSource != source) {
            continue;
        }
        while (position != nullptr && GetAt(position).nDataSource != source) {
            GetNext(position);
        }
        return element;
    }
    return YX_DATACHANNEL_ID{};
}

void CChannelIDList::GetTypeVector(LONG source, CBitVector& types) const
{
    types.RemoveAll();
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const YX_DATACHANNEL_ID& element = GetNext(position);
        if ((source == -1 || element.nDataSource == source) && element.nChannelType != -1) {
            types += element.nChannelType;
        }
    }
}

int CChannelIDList::GetNumberOfTypes(LONG source) const
{
    CBitVector types;
    GetTypeVector(source, types);
    return types.GetNumberOfMembers();
}

void CChannelIDList::GetBitVector(CBitVector& channels) const
{
    channels.RemoveAll();
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const int index = ConvertToSeq(GetNext(position));
        if (index != -1) {
            channels += index;
        }
    }
}

int CChannelIDList::GetNextSeqChannel(POSITION& position) const
{
    return position == nullptr ? -1 : ConvertToSeq(GetNext(position));
}

void CChannelIDList::Destroy()
{
    while (!m_list.IsEmpty()) {
        delete m_list.RemoveHead();
    }
}

void CChannelIDList::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION position = GetHeadPosition(); position != nullptr;) {
            const YX_DATACHANNEL_ID& element = GetNext(position);
            archive << element.nDataSource << element.nChannelType;
        }
        return;
    }
    DWORD count = archive.ReadCount();
    std::vector<YX_DATACHANNEL_ID> read;
    for (; count > 0; --count) {
        YX_DATACHANNEL_ID element;
        archive >> element.nDataSource >> element.nChannelType;
        read.push_back(element);
    }
    for (const YX_DATACHANNEL_ID& element : read) {
        Append(element);
    }
}

POSITION CChannelIDList::Find(const YX_DATACHANNEL_ID& id) const
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION at = position;
        if (GetNext(position) == id) {
            return at;
        }
    }
    return nullptr;
}

void CChannelIDList::Append(const YX_DATACHANNEL_ID& id)
{
    auto copy = std::make_unique<YX_DATACHANNEL_ID>(id);
    m_list.AddTail(copy.get());
    copy.release();
}
