#include "system/toolbelt/objects/ObSeqIDList.h"

#include "platform/base/Collation.h"

// --- CObSeqIDList ---

CObSeqIDList::CObSeqIDList() = default;

CObSeqIDList::CObSeqIDList(const CObSeqIDList& other) : TPointerList<CObSeqID>()
{
    other.CloneList(*this);
}

CObSeqIDList& CObSeqIDList::operator=(const CObSeqIDList& other)
{
    other.CloneList(*this);
    return *this;
}

CObSeqIDList::~CObSeqIDList()
{
    CObSeqIDList::Destroy();
}

void CObSeqIDList::Destroy()
{
    while (!IsEmpty()) {
        DeleteElement(RemoveTail());
    }
}

void CObSeqIDList::CloneList(CObSeqIDList& target) const
{
    if (&target == this) {
        return; // cloning into itself would destroy the source first
    }
    target.Destroy();
    target.m_value1 = m_value1;
    target.m_value2 = m_value2;
    target.m_listId = m_listId;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CObSeqID* element = GetNext(position);
        if (element != nullptr) {
            target.AddTail(target.CloneElement(element));
        }
    }
}

CObSeqID* CObSeqIDList::CloneElement(const CObSeqID* element) const
{
    return element != nullptr ? element->CloneID().release() : nullptr;
}

void CObSeqIDList::DeleteElement(CObSeqID* element) const
{
    delete element;
}

POSITION CObSeqIDList::Insert(const CObSeqID& id)
{
    CObSeqID* inserted = CloneElement(&id);
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION here = position;
        const CObSeqID* element = GetNext(position);
        if (element != nullptr && inserted != nullptr && *element > *inserted) {
            return InsertBefore(here, inserted);
        }
    }
    return AddTail(inserted);
}

int CObSeqIDList::GetNodeLevel(POSITION position) const
{
    if (position == nullptr) {
        return NoNodeLevel;
    }
    const CObSeqID* element = GetAt(position);
    if (element == nullptr) {
        return 1;
    }
    if ((element->GetAttrFlags() & CObSeqID::TreeLevelFlag) != 0) {
        return element->GetObToken() & 0xFF;
    }
    return 1;
}

int CObSeqIDList::GetNodeLevel(const CObSeqID* id) const
{
    const POSITION position = id != nullptr ? Find(id) : nullptr;
    return position != nullptr ? GetNodeLevel(position) : NoNodeLevel;
}

POSITION CObSeqIDList::After(POSITION position) const
{
    if (position == nullptr) {
        return GetHeadPosition();
    }
    GetNext(position);
    return position;
}

template <class Match>
POSITION CObSeqIDList::FindFrom(POSITION start, Match match) const
{
    for (POSITION position = start; position != nullptr;) {
        const POSITION here = position;
        const CObSeqID* element = GetNext(position);
        if (element != nullptr && match(*element)) {
            return here;
        }
    }
    return nullptr;
}

namespace {

auto NameIs(std::string_view name)
{
    return [name](const CObSeqID& id) { return platform::CollateCompare(id.GetObName(), name) == 0; };
}

auto NameIsIgnoringCase(std::string_view name)
{
    return [name](const CObSeqID& id) { return platform::CollateCompareNoCase(id.GetObName(), name) == 0; };
}

auto TypeIs(LONG objectType)
{
    return [objectType](const CObSeqID& id) { return id.GetObType() == objectType; };
}

auto FlagsMatch(DWORD flags, BOOL exact)
{
    return [flags, exact](const CObSeqID& id) {
        return exact ? id.GetAttrFlags() == flags : (id.GetAttrFlags() & flags) == flags;
    };
}

} // namespace

POSITION CObSeqIDList::FindToken(LONG token) const
{
    return FindFrom(GetHeadPosition(), [token](const CObSeqID& id) { return id.GetObToken() == token; });
}

POSITION CObSeqIDList::FindType(LONG objectType) const
{
    return FindFrom(GetHeadPosition(), TypeIs(objectType));
}

POSITION CObSeqIDList::FindName(std::string_view name) const
{
    return FindFrom(GetHeadPosition(), NameIs(name));
}

POSITION CObSeqIDList::FindNameI(std::string_view name) const
{
    return FindFrom(GetHeadPosition(), NameIsIgnoringCase(name));
}

POSITION CObSeqIDList::FindObIndex(DWORD value) const
{
    return FindFrom(GetHeadPosition(), [value](const CObSeqID& id) { return id.GetAttrFlags() == value; });
}

POSITION CObSeqIDList::FindAttrFlags(DWORD flags, BOOL exact) const
{
    return FindFrom(GetHeadPosition(), FlagsMatch(flags, exact));
}

POSITION CObSeqIDList::FindMatch(const CObSeqID& wanted) const
{
    return FindFrom(GetHeadPosition(), [&wanted](const CObSeqID& id) {
        return id.GetDatabaseName() == wanted.GetDatabaseName() && id.GetObType() == wanted.GetObType()
            && (id.GetAttrFlags() & CObSeqID::ComparedFlagsMask) == (wanted.GetAttrFlags() & CObSeqID::ComparedFlagsMask)
            && platform::CollateCompare(id.GetObName(), wanted.GetObName()) == 0
            && id.GetDatabaseID() == wanted.GetDatabaseID();
    });
}

POSITION CObSeqIDList::FindNextType(POSITION position, LONG objectType) const
{
    return FindFrom(After(position), TypeIs(objectType));
}

POSITION CObSeqIDList::FindNextName(POSITION position, std::string_view name) const
{
    return FindFrom(After(position), NameIs(name));
}

POSITION CObSeqIDList::FindNextNameI(POSITION position, std::string_view name) const
{
    return FindFrom(After(position), NameIsIgnoringCase(name));
}

POSITION CObSeqIDList::FindNextAttrFlags(POSITION position, DWORD flags, BOOL exact) const
{
    return FindFrom(After(position), FlagsMatch(flags, exact));
}

CObSeqID* CObSeqIDList::GetAtToken(LONG token) const
{
    const POSITION position = FindToken(token);
    return position != nullptr ? GetAt(position) : nullptr;
}

CObSeqID* CObSeqIDList::GetAtName(std::string_view name) const
{
    const POSITION position = FindName(name);
    return position != nullptr ? GetAt(position) : nullptr;
}

BOOL CObSeqIDList::ReplaceAtToken(LONG token, CObSeqID* id)
{
    const POSITION position = FindToken(token);
    if (position == nullptr) {
        return FALSE;
    }
    SetAt(position, id);
    return TRUE;
}

BOOL CObSeqIDList::RemoveAtToken(LONG token)
{
    const POSITION position = FindToken(token);
    if (position == nullptr) {
        return FALSE;
    }
    RemoveAt(position);
    return TRUE;
}

// --- CObSeqIDArray ---

CObSeqIDArray::~CObSeqIDArray()
{
    CObSeqIDArray::Destroy();
}

void CObSeqIDArray::Destroy()
{
    for (int index = GetUpperBound(); index >= 0; --index) {
        delete CObSeqArray::GetAt(index);
        RemoveAt(index);
    }
    RemoveAll();
}

CObSeqID* CObSeqIDArray::GetAt(int index) const
{
    return dynamic_cast<CObSeqID*>(CObSeqArray::GetAt(index));
}

template <class Match>
int CObSeqIDArray::FindLast(Match match) const
{
    for (int index = GetUpperBound(); index >= 0; --index) {
        const CObSeqID* id = GetAt(index);
        if (id != nullptr && match(*id)) {
            return index;
        }
    }
    return -1;
}

int CObSeqIDArray::FindToken(LONG token) const
{
    return FindLast([token](const CObSeqID& id) { return id.GetObToken() == token; });
}

int CObSeqIDArray::FindName(std::string_view name) const
{
    return FindLast([name](const CObSeqID& id) { return id.GetObName() == name; });
}

CObSeqID* CObSeqIDArray::GetAtToken(LONG token) const
{
    const int index = FindToken(token);
    return index >= 0 ? GetAt(index) : nullptr;
}

CObSeqID* CObSeqIDArray::GetAtName(std::string_view name) const
{
    const int index = FindName(name);
    return index >= 0 ? GetAt(index) : nullptr;
}

BOOL CObSeqIDArray::ReplaceAt(int index, const CObSeqID* id)
{
    if (id == nullptr || index < 0 || index > GetUpperBound()) {
        return FALSE;
    }
    CObSeqID* element = GetAt(index);
    if (element == nullptr) {
        return FALSE;
    }
    element->CObSeqID::operator=(*id);
    return TRUE;
}

BOOL CObSeqIDArray::ReplaceAtToken(LONG token, const CObSeqID* id)
{
    const int index = FindToken(token);
    return index >= 0 ? ReplaceAt(index, id) : FALSE;
}

BOOL CObSeqIDArray::RemoveAtToken(LONG token)
{
    const int index = FindToken(token);
    if (index < 0) {
        return FALSE;
    }
    RemoveAt(index);
    return TRUE;
}
