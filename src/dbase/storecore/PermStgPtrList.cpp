#include "dbase/storecore/PermStgPtrList.h"

#include <memory>

CPermStgPtrList::CPermStgPtrList(int blockSize) : m_elements(blockSize) {}

CPermStgPtrList::CPermStgPtrList(const CPermStgPtrList& other) : platform::Object()
{
    *this = other;
}

CPermStgPtrList& CPermStgPtrList::operator=(const CPermStgPtrList& other)
{
    if (this == &other)
        return *this;
    Destroy();
    for (POSITION position = other.m_elements.GetHeadPosition(); position != nullptr;)
        AddTail(*other.m_elements.GetNext(position));
    return *this;
}

CPermStgPtrList::~CPermStgPtrList()
{
    Destroy();
}

void CPermStgPtrList::Destroy()
{
    while (!m_elements.IsEmpty())
        delete m_elements.RemoveHead();
}

void CPermStgPtrList::Kill()
{
    while (!m_elements.IsEmpty()) {
        std::unique_ptr<CBasePermStgPtr> element(m_elements.RemoveHead());
        element->Kill();
    }
}

POSITION CPermStgPtrList::AddTail(const CBasePermStgPtr& object)
{
    auto element = std::make_unique<CBasePermStgPtr>(object);
    const POSITION position = m_elements.AddTail(element.get());
    element.release();
    return position;
}

POSITION CPermStgPtrList::AddHead(const CBasePermStgPtr& object)
{
    auto element = std::make_unique<CBasePermStgPtr>(object);
    const POSITION position = m_elements.AddHead(element.get());
    element.release();
    return position;
}

void CPermStgPtrList::SetAt(POSITION position, const CBasePermStgPtr& object)
{
    *m_elements.GetAt(position) = object;
}

void CPermStgPtrList::RemoveAt(POSITION position)
{
    std::unique_ptr<CBasePermStgPtr> element(m_elements.GetAt(position));
    m_elements.RemoveAt(position);
}
