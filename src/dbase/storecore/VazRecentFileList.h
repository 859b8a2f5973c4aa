#pragma once
// The recent-object list of the database programs: for each object type the program asked for,
// the names of the last four objects recorded, most recent first. The lists live in the current
// user's registry (HKEY_CURRENT_USER "Software\Orvane Instruments\Vedirazo\MRUList", one binary
// value per type named by the type code in decimal), so every program of the suite and every
// later start sees the same recent objects; the lists in memory are refreshed from there before
// each recording, menu build and latest-object query. Every access to the stored lists holds the
// suite's named mutex "VazMRULock", so programs recording at the same time keep each other's
// entries.
//
// The menu is plain data here: CMruMenu is the menu the entries go into, and the window layer
// puts its real menu behind it.
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

class CObSeqID;

// The sixteen command ids of the recent-object entries; entry i of the menu has id
// ID_FILE_MRU_FIRST + i, and the update of ID_FILE_MRU_FIRST rebuilds the entries.
inline constexpr UINT ID_FILE_MRU_FIRST = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57631;

// One object type's recent names, the most recent first.
class CMruObjectList {
public:
    static constexpr int MaxNames = 4;

    explicit CMruObjectList(LONG objectType) : m_nObjectType(objectType) {}

    LONG GetObjectType() const { return m_nObjectType; }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const std::string& GetAt(int index) const { return m_names.at(static_cast<std::size_t>(index)); }
    const std::deque<std::string>& GetNames() const { return m_names; }

    // A name already listed (compared regardless of case) moves to the head and keeps its
    // stored spelling; a new one goes to the head, and the oldest names beyond four drop off.
    void Record(std::string_view name);
    // FALSE when there is no name at that index.
    BOOL RemoveAt(int index);
    void RemoveAll() { m_names.clear(); }

    // The registry value's name: the type code in decimal.
    std::string GetValueName() const;
    // The registry value's bytes: the name count as a 16-bit number (0xFFFF and 32 bits from
    // 0xFFFF names on), then each name as an archive string (length prefix, no terminator).
    std::vector<BYTE> Serialize() const;
    // Replaces the names by those of stored bytes; FALSE, with the list left empty, when the
    // bytes are not in that form (cut short, or bytes left over).
    BOOL Load(std::span<const BYTE> bytes);

private:
    LONG m_nObjectType;
    std::deque<std::string> m_names;
};

// The menu the recent-object entries are written into, addressed by position as the window
// layer's menu is.
class CMruMenu {
public:
    virtual ~CMruMenu() = default;

    virtual UINT GetMenuItemCount() const = 0;
    // The command id of the item at a position; 0 for a separator.
    virtual UINT GetMenuItemID(UINT position) const = 0;
    virtual BOOL IsSeparator(UINT position) const = 0;
    virtual void RemoveMenu(UINT position) = 0;
    // Inserts before the item at `position` (at the end when it equals the count).
    virtual void InsertMenu(UINT position, UINT id, const std::string& text) = 0;
    virtual void InsertSeparator(UINT position) = 0;
    virtual void SetMenuItemText(UINT position, const std::string& text) = 0;
    virtual void EnableMenuItem(UINT position, BOOL enable) = 0;
};

// The update of the recent-object placeholder item (ID_FILE_MRU_FIRST) in a menu: the menu,
// the item's position and the menu's item count, which the menu's update loop reads back.
class CMruCmdUI {
public:
    UINT m_nID = ID_FILE_MRU_FIRST;
    CMruMenu* m_pMenu = nullptr; // null: the update is not for a menu
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    // Set by Enable, so that the caller knows the update decided the item's state.
    BOOL m_bEnableChanged = FALSE;

    void Enable(BOOL on = TRUE);
    void SetText(const std::string& text);
};

class CVazRecentFileList {
public:
    // The registry key of the lists and the mutex that guards them.
    static constexpr const char* RegistryKey = "Software\\Orvane Instruments\\Vedirazo\\MRUList";
    static constexpr const char* LockName = "VazMRULock";
    // At most this many entries count toward the menu before it stops visiting lists.
    static constexpr int MaxMenuEntries = 15;

    CVazRecentFileList();
    CVazRecentFileList(const CVazRecentFileList&) = delete;
    CVazRecentFileList& operator=(const CVazRecentFileList&) = delete;
    virtual ~CVazRecentFileList();

    // Gives the type a list (empty) when it has none; only types with a list are recorded and
    // shown. Programs call it at start-up for each type they want in their menu.
    CVazRecentFileList& AddObjectType(const LONG& objectType);
    // Records the object under its type (see CMruObjectList::Record), reading the stored list
    // first and writing it back, all under the lock. Nothing happens while recording is
    // disabled or when the type has no list.
    CVazRecentFileList& Add(const CObSeqID& id);

    // A new id of the type of the list that holds menu entry `index`, named with the entry's
    // name; null beyond the entries. Uses the lists as the last menu build or read left them.
    std::unique_ptr<CObSeqID> GetObjectID(UINT index) const;
    // The most recent object of the type that still exists in the default system database; null
    // when the type has no list or none of its names is found there.
    std::unique_ptr<CObSeqID> GetLatestObjectID(LONG objectType);
    // Removes menu entry `index` from its list and writes every list back.
    void Remove(UINT index);

    // Read or write every list from or to the registry, in the menu's list order. A missing or
    // damaged stored value reads as an empty list. FALSE when the lock could not be had (nothing
    // done) or, for WriteList, when a list could not be written (the others are).
    virtual BOOL ReadList();
    virtual BOOL WriteList();
    // Reads the lists and puts their entries into the menu in place of the old ones, one group
    // per type with a separator after each; with no entries at all, the placeholder reads
    // "Recent Object" and is disabled.
    virtual void UpdateMenu(CMruCmdUI* cmdUI);

    // Recording is suspended while the disable count is above 0 (CMruDisable).
    void Disable() { ++m_nDisableCount; }
    void Enable() { --m_nDisableCount; }
    int GetDisableCount() const { return m_nDisableCount; }

    // The lists in menu order (what ReadList, the menu and the menu indexes walk): by hash bucket
    // ((type code as unsigned) >> 4) % 17 ascending, and within a bucket the type added last first.
    // The lists live as long as this object; their names change with every read or recording, so
    // read them on the thread that records.
    std::vector<const CMruObjectList*> GetListsInOrder() const;

protected:
    // The list and the index in it of a menu index; FALSE beyond all lists.
    BOOL findMenuIndex(UINT index, const CMruObjectList*& list, int& position) const;

private:
    std::vector<CMruObjectList*> ListsInOrder() const;
    CMruObjectList* FindList(LONG objectType) const;
    // These expect the caller to hold m_guard and the registry lock.
    BOOL ReadOne(CMruObjectList& list);
    BOOL WriteOne(const CMruObjectList& list);
    BOOL ReadAllLocked();
    BOOL WriteAllLocked();

    // In the order the types were added.
    std::vector<std::unique_ptr<CMruObjectList>> m_lists;
    std::atomic<int> m_nDisableCount{0};
    // CMruSave may record from any thread of the program while the menu is being built.
    mutable std::mutex m_guard;
};
