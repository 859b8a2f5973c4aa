#include "dbase/storecore/VazRecentFileList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "dbase/storecore/DbObjectMgr.h"
#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Collation.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/Format.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "platform/ipc/NamedMutex.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

// The hash table of the type map: its bucket count and how a type code picks its bucket.
constexpr std::uint32_t TypeMapBuckets = 17;

std::uint32_t TypeBucket(LONG objectType)
{
    return (static_cast<std::uint32_t>(objectType) >> 4) % TypeMapBuckets;
}

// Holds "VazMRULock" for its lifetime; Held() is false when the mutex could not be opened or
// taken, in which case the registry is left alone.
class MruRegistryLock {
public:
    MruRegistryLock() : mutex_(platform::NamedMutex::Open(CVazRecentFileList::LockName))
    {
        if (!mutex_) {
            platform::DebugTraceFormat("recent-object list: cannot open the lock %s (error %lu)\n",
                                       CVazRecentFileList::LockName, GetLastError());
            return;
        }
        // A previous owner that died holding it could not have left a value half written: the
        // registry replaces its file as a whole.
        const DWORD result = mutex_->Lock(INFINITE);
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        if (!held_)
            platform::DebugTraceFormat("recent-object list: cannot take the lock %s (error %lu)\n",
                                       CVazRecentFileList::LockName, GetLastError());
    }
    MruRegistryLock(const MruRegistryLock&) = delete;
    MruRegistryLock& operator=(const MruRegistryLock&) = delete;
    ~MruRegistryLock()
    {
        if (held_)
            mutex_->Unlock();
    }

    bool Held() const { return held_; }

private:
    std::optional<platform::NamedMutex> mutex_;
    bool held_ = false;
};

bool SameName(std::string_view first, std::string_view second)
{
    return platform::FoldCase(first) == platform::FoldCase(second);
}

} // namespace

// ---- CMruObjectList -----------------------------------------------------------------------

void CMruObjectList::Record(std::string_view name)
{
    const auto found = std::find_if(m_names.begin(), m_names.end(),
                                    [name](const std::string& listed) { return SameName(listed, name); });
    if (found != m_names.end()) {
        std::string existing = std::move(*found);
        m_names.erase(found);
        m_names.push_front(std::move(existing));
        return;
    }
    m_names.emplace_front(name);
    while (m_names.size() > static_cast<std::size_t>(MaxNames))
        m_names.pop_back();
}

BOOL CMruObjectList::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_names.erase(m_names.begin() + index);
    return TRUE;
}

std::string CMruObjectList::GetValueName() const
{
    return platform::Format("%d", m_nObjectType);
}

std::vector<BYTE> CMruObjectList::Serialize() const
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        archive.WriteCount(static_cast<DWORD>(m_names.size()));
        for (const std::string& name : m_names)
            archive << std::string_view(name);
        archive.Close();
    }
    return file.Detach();
}

BOOL CMruObjectList::Load(std::span<const BYTE> bytes)
{
    m_names.clear();
    platform::MemFile file;
    file.AttachReadOnly(bytes.data(), bytes.size());
    std::deque<std::string> names;
    try {
        platform::Archive archive(file, platform::Archive::load);
        const DWORD count = archive.ReadCount();
        // Every name takes at least its one-byte length.
        if (count > archive.GetBytesRemaining())
            return FALSE;
        for (DWORD i = 0; i < count; ++i) {
            std::string name;
            archive >> name;
            names.push_back(std::move(name));
        }
        if (archive.GetBytesRemaining() != 0)
            return FALSE;
    } catch (const platform::ArchiveException&) {
        return FALSE;
    }
    m_names = std::move(names);
    return TRUE;
}

// ---- CMruCmdUI ----------------------------------------------------------------------------

void CMruCmdUI::Enable(BOOL on)
{
    if (m_pMenu != nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, on);
    m_bEnableChanged = TRUE;
}

void CMruCmdUI::SetText(const std::string& text)
{
    if (m_pMenu != nullptr)
        m_pMenu->SetMenuItemText(m_nIndex, text);
}

// ---- CVazRecentFileList -------------------------------------------------------------------

CVazRecentFileList::CVazRecentFileList() = default;

CVazRecentFileList::~CVazRecentFileList() = default;

CMruObjectList* CVazRecentFileList::FindList(LONG objectType) const
{
    for (const auto& list : m_lists) {
        if (list->GetObjectType() == objectType)
            return list.get();
    }
    return nullptr;
}

std::vector<CMruObjectList*> CVazRecentFileList::ListsInOrder() const
{
    // m_lists is in the order the types were added; a bucket lists its newest type first.
    std::vector<std::pair<std::size_t, CMruObjectList*>> keyed;
    keyed.reserve(m_lists.size());
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        keyed.emplace_back(i, m_lists[i].get());
    std::sort(keyed.begin(), keyed.end(), [](const auto& first, const auto& second) {
        const std::uint32_t firstBucket = TypeBucket(first.second->GetObjectType());
        const std::uint32_t secondBucket = TypeBucket(second.second->GetObjectType());
        if (firstBucket != secondBucket)
            return firstBucket < secondBucket;
        return first.first > second.first;
    });
    std::vector<CMruObjectList*> ordered;
    ordered.reserve(keyed.size());
    for (const auto& entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}

std::vector<const CMruObjectList*> CVazRecentFileList::GetListsInOrder() const
{
    std::lock_guard guard(m_guard);
    const std::vector<CMruObjectList*> ordered = ListsInOrder();
    return {ordered.begin(), ordered.end()};
}

CVazRecentFileList& CVazRecentFileList::AddObjectType(const LONG& objectType)
{
    std::lock_guard guard(m_guard);
    if (FindList(objectType) == nullptr)
        m_lists.push_back(std::make_unique<CMruObjectList>(objectType));
    return *this;
}

BOOL CVazRecentFileList::ReadOne(CMruObjectList& list)
{
    list.RemoveAll();
    const platform::RegistryKey key = platform::RegistryKey::Open(HKEY_CURRENT_USER, RegistryKey, KEY_READ);
    if (!key.IsOpen())
        return TRUE; // nothing recorded yet by anyone
    const std::optional<std::vector<BYTE>> stored = key.ReadBinary(list.GetValueName());
    if (!stored)
        return TRUE;
    if (!list.Load(*stored)) {
        // The next recording of the type writes a sound value over it.
        platform::DebugTraceFormat("recent-object list: the stored list of type %d is damaged and is ignored\n",
                                   list.GetObjectType());
    }
    return TRUE;
}

BOOL CVazRecentFileList::WriteOne(const CMruObjectList& list)
{
    platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, RegistryKey, KEY_ALL_ACCESS);
    if (!key.IsOpen()) {
        platform::DebugTraceFormat("recent-object list: cannot create the registry key (error %d)\n", key.Error());
        return FALSE;
    }
    const std::vector<BYTE> bytes = list.Serialize();
    const LONG result = key.WriteBinary(list.GetValueName(), bytes);
    if (result != ERROR_SUCCESS) {
        platform::DebugTraceFormat("recent-object list: cannot write the list of type %d (error %d)\n",
                                   list.GetObjectType(), result);
        return FALSE;
    }
    return TRUE;
}

BOOL CVazRecentFileList::ReadAllLocked()
{
    BOOL all = TRUE;
    for (CMruObjectList* list : ListsInOrder()) {
        if (!ReadOne(*list))
            all = FALSE;
    }
    return all;
}

BOOL CVazRecentFileList::WriteAllLocked()
{
    BOOL all = TRUE;
    for (const CMruObjectList* list : ListsInOrder()) {
        if (!WriteOne(*list))
            all = FALSE;
    }
    return all;
}

BOOL CVazRecentFileList::ReadList()
{
    std::lock_guard guard(m_guard);
    MruRegistryLock lock;
    if (!lock.Held())
        return FALSE;
    return ReadAllLocked();
}

BOOL CVazRecentFileList::WriteList()
{
    std::lock_guard guard(m_guard);
    MruRegistryLock lock;
    if (!lock.Held())
        return FALSE;
    return WriteAllLocked();
}

CVazRecentFileList& CVazRecentFileList::Add(const CObSeqID& id)
{
    if (m_nDisableCount > 0)
        return *this;
    std::lock_guard guard(m_guard);
    CMruObjectList* list = FindList(id.GetObType());
    if (list == nullptr)
        return *this;
    MruRegistryLock lock;
    if (!lock.Held())
        return *this;
    // Another program may have recorded since this one last looked.
    ReadOne(*list);
    list->Record(id.GetObName());
    WriteOne(*list);
    return *this;
}

BOOL CVazRecentFileList::findMenuIndex(UINT index, const CMruObjectList*& list, int& position) const
{
    for (const CMruObjectList* candidate : ListsInOrder()) {
        const auto count = static_cast<UINT>(candidate->GetCount());
        if (index < count) {
            list = candidate;
            position = static_cast<int>(index);
            return TRUE;
        }
        index -= count;
    }
    return FALSE;
}

std::unique_ptr<CObSeqID> CVazRecentFileList::GetObjectID(UINT index) const
{
    std::lock_guard guard(m_guard);
    const CMruObjectList* list = nullptr;
    int position = 0;
    if (!findMenuIndex(index, list, position))
        return nullptr;
    std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(list->GetObjectType());
    id->SetObName(list->GetAt(position));
    return id;
}

void CVazRecentFileList::Remove(UINT index)
{
    std::lock_guard guard(m_guard);
    const CMruObjectList* found = nullptr;
    int position = 0;
    if (!findMenuIndex(index, found, position))
        return;
    FindList(found->GetObjectType())->RemoveAt(position);
    MruRegistryLock lock;
    if (lock.Held())
        WriteAllLocked();
}

void CVazRecentFileList::UpdateMenu(CMruCmdUI* cmdUI)
{
    if (cmdUI == nullptr)
        return;
    std::lock_guard guard(m_guard);
    {
        MruRegistryLock lock;
        if (lock.Held())
            ReadAllLocked();
    }
    const std::vector<CMruObjectList*> lists = ListsInOrder();
    int total = 0;
    for (const CMruObjectList* list : lists)
        total += list->GetCount();
    if (total == 0) {
        cmdUI->SetText("Recent Object");
        cmdUI->Enable(FALSE);
        return;
    }
    CMruMenu* menu = cmdUI->m_pMenu;
    if (menu == nullptr)
        return;

    // The old entries and their separators go; what follows them stays.
    const UINT insertAt = cmdUI->m_nIndex;
    while (insertAt < menu->GetMenuItemCount()) {
        const UINT id = menu->GetMenuItemID(insertAt);
        if (!menu->IsSeparator(insertAt) && (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST))
            break;
        menu->RemoveMenu(insertAt);
    }

    total = std::min(total, MaxMenuEntries);
    UINT id = ID_FILE_MRU_FIRST;
    UINT position = std::min(insertAt, menu->GetMenuItemCount());
    for (const CMruObjectList* list : lists) {
        if (list->GetCount() == 0)
            continue;
        // The separator goes in first so that the group's names push it behind them.
        menu->InsertSeparator(position);
        UINT inserted = 0;
        for (const std::string& name : list->GetNames()) {
            if (id > ID_FILE_MRU_LAST)
                break;
            // Entry numbers start at 0.
            menu->InsertMenu(position + inserted, id,
                             platform::Format("&%-2d %s", static_cast<int>(id - ID_FILE_MRU_FIRST), name));
            ++id;
            ++inserted;
        }
        position += inserted + 1;
        total -= static_cast<int>(inserted);
        if (total < 1)
            break;
    }
    // The menu's update loop goes on after the last separator.
    cmdUI->m_nIndex = position - 1;
    cmdUI->m_nIndexMax = menu->GetMenuItemCount();
    cmdUI->m_bEnableChanged = TRUE;
}

std::unique_ptr<CObSeqID> CVazRecentFileList::GetLatestObjectID(LONG objectType)
{
    std::deque<std::string> names;
    {
        std::lock_guard guard(m_guard);
        {
            MruRegistryLock lock;
            if (lock.Held())
                ReadAllLocked();
        }
        const CMruObjectList* list = FindList(objectType);
        if (list == nullptr)
            return nullptr;
        names = list->GetNames();
    }
    // The catalogue is asked outside the lists' guard: it may take its time.
    std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(objectType);
    CDbObjectMgr catalogue; // the default system database
    try {
        for (const std::string& name : names) {
            id->SetObName(name);
            if (catalogue.FindObject(storecore::AsCatalogueID(*id), nullptr) != 0)
                return id;
        }
    } catch (const YxeException&) {
        // The catalogue's message is in the stream; a database that cannot be asked has no latest object.
        YxErr << YxeReport;
    } catch (const std::exception& error) {
        YxErr << "The most recent object could not be looked up: " << error << YxeReport;
    }
    return nullptr;
}
