#pragma once
// One link of a stored object to another (CDbObRelationship) and an owning list of them
// (CDbObRelationshipList). The link's type is stored unchanged in
// tblObRelationship.nIdfRelationshipType.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CObSeqID;
class CObSeqIDList;

// Every value from 0 to 7 is a valid link type and is carried through; these are the ones the
// catalogues give a meaning.
enum EREL_TYPE : int {
    EREL_PARENT = 1,     // the target is the object's parent
    EREL_CHILD = 4,      // the target is the object's child
    EREL_REFERENCED = 6, // the target is an object this one refers to
    EREL_DEPENDENT = 7,  // the target depends on this object
};

class CDbObRelationship {
public:
    static constexpr int MinRelType = 0;
    static constexpr int MaxRelType = 7;

    // Holds a clone of target; canUnlink 0.
    CDbObRelationship(EREL_TYPE type, const CObSeqID& target);
    CDbObRelationship(const CDbObRelationship& other);
    // Type and canUnlink copied; the target replaced by a clone of the other's.
    CDbObRelationship& operator=(const CDbObRelationship& other);
    virtual ~CDbObRelationship();

    // A new copy of the same class; the caller owns it.
    virtual std::unique_ptr<CDbObRelationship> Clone() const;

    EREL_TYPE GetRelType() const { return m_relType; }
    // A value outside 0 to 7 leaves the type unchanged.
    CDbObRelationship& SetRelType(EREL_TYPE type);
    CDbObRelationship& SetRelTypeParent() { return SetRelType(EREL_PARENT); }
    CDbObRelationship& SetRelTypeChild() { return SetRelType(EREL_CHILD); }
    int GetCanUnlink() const { return m_canUnlink; }
    CDbObRelationship& SetCanUnlink(int canUnlink);
    // Never null.
    const CObSeqID* GetTargetID() const { return m_targetID.get(); }
    // The old target is deleted; a clone of target is kept.
    CDbObRelationship& SetTargetID(const CObSeqID& target);
    // The target's object name (at most 127 characters).
    std::string GetTargetName() const;

private:
    EREL_TYPE m_relType;
    int m_canUnlink = 0;
    std::unique_ptr<CObSeqID> m_targetID;
};

// An indexed array that owns its relationships: removing, replacing or clearing an element
// deletes it. An index outside the array raises std::out_of_range.
class CDbObRelationshipList {
public:
    CDbObRelationshipList();
    // Copies of the other's relationships, in order.
    CDbObRelationshipList(const CDbObRelationshipList& other);
    // Empties this list, then appends copies of the other's relationships in order.
    CDbObRelationshipList& operator=(const CDbObRelationshipList& other);
    ~CDbObRelationshipList();

    int GetSize() const { return static_cast<int>(m_elements.size()); }
    CDbObRelationship* GetAt(int index) const;
    CDbObRelationship* operator[](int index) const { return GetAt(index); }
    // Appends a relationship the list then owns; returns its index (-1 for null, which is not
    // added).
    int Add(CDbObRelationship* relationship);
    int Add(std::unique_ptr<CDbObRelationship> relationship);
    // Appends, for each id of ids in order, a relationship of type to it with canUnlink.
    CDbObRelationshipList& Add(const CObSeqIDList& ids, EREL_TYPE type, int canUnlink);
    // Deletes the element at index and keeps relationship there (owned; null leaves a hole).
    void SetAt(int index, CDbObRelationship* relationship);
    // Deletes the element and closes the gap.
    void RemoveAt(int index);
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CDbObRelationship>> m_elements;
};
