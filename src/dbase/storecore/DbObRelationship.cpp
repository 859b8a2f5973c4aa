#include "dbase/storecore/DbObRelationship.h"

#include <stdexcept>
#include <utility>

#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

CDbObRelationship::CDbObRelationship(EREL_TYPE type, const CObSeqID& target)
    : m_relType(type), m_targetID(target.CloneID())
{
}

CDbObRelationship::CDbObRelationship(const CDbObRelationship& other)
    : m_relType(other.m_relType), m_canUnlink(other.m_canUnlink), m_targetID(other.m_targetID->CloneID())
{
}

CDbObRelationship& CDbObRelationship::operator=(const CDbObRelationship& other)
{
    if (this != &other) {
        m_targetID = other.m_targetID->CloneID();
        m_relType = other.m_relType;
        m_canUnlink = other.m_canUnlink;
    }
    return *this;
}

CDbObRelationship::~CDbObRelationship() = default;

std::unique_ptr<CDbObRelationship> CDbObRelationship::Clone() const
{
    return std::make_unique<CDbObRelationship>(*this);
}

CDbObRelationship& CDbObRelationship::SetRelType(EREL_TYPE type)
{
    if (type >= MinRelType && type <= MaxRelType)
        m_relType = type;
    return *this;
}

CDbObRelationship& CDbObRelationship::SetCanUnlink(int canUnlink)
{
    m_canUnlink = canUnlink;
    return *this;
}

CDbObRelationship& CDbObRelationship::SetTargetID(const CObSeqID& target)
{
    m_targetID = target.CloneID();
    return *this;
}

std::string CDbObRelationship::GetTargetName() const
{
    std::string name = m_targetID->GetObName();
    if (name.size() > CObSeqID::MaxNameLength)
        name.resize(CObSeqID::MaxNameLength);
    return name;
}

CDbObRelationshipList::CDbObRelationshipList()
{
    m_elements.reserve(10);
}

CDbObRelationshipList::CDbObRelationshipList(const CDbObRelationshipList& other) : CDbObRelationshipList()
{
    *this = other;
}

CDbObRelationshipList& CDbObRelationshipList::operator=(const CDbObRelationshipList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    for (const auto& element : other.m_elements)
        m_elements.push_back(element ? element->Clone() : nullptr);
    return *this;
}

CDbObRelationshipList::~CDbObRelationshipList() = default;

CDbObRelationship* CDbObRelationshipList::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("CDbObRelationshipList index out of range");
    return m_elements[static_cast<std::size_t>(index)].get();
}

int CDbObRelationshipList::Add(CDbObRelationship* relationship)
{
    return Add(std::unique_ptr<CDbObRelationship>(relationship));
}

int CDbObRelationshipList::Add(std::unique_ptr<CDbObRelationship> relationship)
{
    if (!relationship)
        return -1;
    m_elements.push_back(std::move(relationship));
    return GetSize() - 1;
}

CDbObRelationshipList& CDbObRelationshipList::Add(const CObSeqIDList& ids, EREL_TYPE type, int canUnlink)
{
    for (POSITION position = ids.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = ids.GetNext(position);
        if (id == nullptr)
            continue;
        auto relationship = std::make_unique<CDbObRelationship>(type, *id);
        relationship->SetCanUnlink(canUnlink);
        m_elements.push_back(std::move(relationship));
    }
    return *this;
}

void CDbObRelationshipList::SetAt(int index, CDbObRelationship* relationship)
{
    std::unique_ptr<CDbObRelationship> owned(relationship);
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("CDbObRelationshipList index out of range");
    m_elements[static_cast<std::size_t>(index)] = std::move(owned);
}

void CDbObRelationshipList::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("CDbObRelationshipList index out of range");
    m_elements.erase(m_elements.begin() + index);
}

void CDbObRelationshipList::RemoveAll()
{
    m_elements.clear();
}
