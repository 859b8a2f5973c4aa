#pragma once
// One-line recording of recently used objects for any code of a database program:
//     CMruSave(id);
// records the object in the program's recent-object list when the program's application is a
// CVazApp, and does nothing in any other program. CMruDisable suspends recording while it lives
// (batch work that touches many objects), counted, so disabling nests.
class CObSeqID;
class CVazRecentFileList;

class CMruSave {
public:
    explicit CMruSave(const CObSeqID& id);
};

class CMruDisable {
public:
    CMruDisable();
    CMruDisable(const CMruDisable&) = delete;
    CMruDisable& operator=(const CMruDisable&) = delete;
    // Enable, unless it was called already.
    ~CMruDisable();

    // Ends this object's suspension; later calls do nothing.
    void Enable();

private:
    CVazRecentFileList* m_pList = nullptr; // null: not a CVazApp, or enabled again
};
