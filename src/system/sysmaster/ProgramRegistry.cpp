// The members of CSystemManager that keep the registry of running programs, their status
// handlers and the global data slots.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ipc/AtomTable.h"
#include "platform/ipc/ProcessList.h"
#include "system/sysmaster/BlockAccess.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

constexpr std::size_t MaxGlobalStringLength = 254;

bool HasSlot(int appId)
{
    return appId >= 0 && appId < AppIdCount;
}

// The number of instances in use, bounded by the slot's room whatever the block holds.
int InUse(const VazAppInstances& slot)
{
    return std::clamp(slot.count, 0, MaxAppInstances);
}

// A program that ended without unregistering (killed, crashed) leaves its records behind; they
// are dropped here so that they never count as running nor block the program's next start.
void DropEndedPrograms(SystemMemory& block)
{
    for (VazAppInstances& slot : block.registry) {
        int kept = 0;
        for (int index = 0; index < InUse(slot); ++index) {
            if (platform::IsProcessAlive(slot.instances[index].processId)) {
                slot.instances[kept++] = slot.instances[index];
            }
        }
        slot.count = kept;
    }
    if (block.mainProcessId != 0 && !platform::IsProcessAlive(block.mainProcessId)) {
        block.mainProcessId = 0;
        block.mainThreadId = 0;
    }
    for (StatusHandlerPair& pair : block.statusHandlers) {
        if (pair.processId != 0 && !platform::IsProcessAlive(pair.processId)) {
            pair = {0, 0};
        }
    }
}

// The slot index of a token: texts 1 to 100, object ids 101 to 200; -1 for anything else.
int GlobalDataSlot(WORD token)
{
    if (token == 0) {
        return -1;
    }
    int slot = token - 1;
    if (CSystemManager::IsGlobalIDToken(token)) {
        slot -= 100;
    }
    return slot >= 0 && slot < GlobalDataSlotCount ? slot : -1;
}

} // namespace

// --- Program table ---

BOOL CSystemManager::GetAppEXEPathname(int appId, std::string& out)
{
    out.clear();
    const ProgramRow* row = FindProgramRow(appId);
    if (row == nullptr) {
        return FALSE;
    }
    out = row->exe;
    return TRUE;
}

BOOL CSystemManager::GetAppName(int appId, std::string& out)
{
    out.clear();
    const ProgramRow* row = FindProgramRow(appId);
    if (row == nullptr) {
        return FALSE;
    }
    out = row->name;
    return TRUE;
}

// --- Registry ---

VazAppInstances* CSystemManager::GetAppInstances(int appId)
{
    return view_ != nullptr && HasSlot(appId) ? &view_->registry[appId] : nullptr;
}

namespace {

// The first in-use instance of the slot whose field equals `value`.
VazAppInfo* FindInstance(VazAppInstances* slot, std::uint32_t VazAppInfo::*field, DWORD value, int& index)
{
    index = 0;
    if (slot == nullptr) {
        return nullptr;
    }
    for (int position = 0; position < InUse(*slot); ++position) {
        if (slot->instances[position].*field == value) {
            index = position;
            return &slot->instances[position];
        }
    }
    return nullptr;
}

} // namespace

VazAppInfo* CSystemManager::GetAppInfoForProcess(int appId, DWORD processId, int& index, VazAppInstances*& slot)
{
    slot = GetAppInstances(appId);
    return FindInstance(slot, &VazAppInfo::processId, processId, index);
}

VazAppInfo* CSystemManager::GetAppInfoForThread(int appId, DWORD threadId, int& index, VazAppInstances*& slot)
{
    slot = GetAppInstances(appId);
    return FindInstance(slot, &VazAppInfo::threadId, threadId, index);
}

BOOL CSystemManager::RegisterApp(int appId, DWORD processId, DWORD threadId, BOOL multipleAllowed)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    DropEndedPrograms(*block);
    int index = 0;
    VazAppInstances* slot = nullptr;
    VazAppInfo* instance = GetAppInfoForProcess(appId, processId, index, slot);
    if (slot == nullptr) {
        return FALSE;
    }
    if (instance != nullptr) {
        instance->threadId = threadId;
        return TRUE;
    }
    const int count = InUse(*slot);
    if (count >= MaxAppInstances) {
        return FALSE;
    }
    slot->multipleInstances = multipleAllowed != 0 || count >= 1 ? 1 : 0;
    slot->instances[count] = {appId, processId, threadId};
    slot->count = count + 1;
    return TRUE;
}

BOOL CSystemManager::UnRegisterApp(int appId, DWORD processId)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    int index = 0;
    VazAppInstances* slot = nullptr;
    if (GetAppInfoForProcess(appId, processId, index, slot) != nullptr) {
        const int count = InUse(*slot);
        std::copy(slot->instances + index + 1, slot->instances + count, slot->instances + index);
        slot->count = count - 1;
    }
    DropEndedPrograms(*block);
    return TRUE;
}

DWORD CSystemManager::GetAppProcessID(int appId)
{
    LockedBlock block(*this);
    if (!block || !HasSlot(appId)) {
        return 0;
    }
    DropEndedPrograms(*block);
    const VazAppInstances& slot = block->registry[appId];
    return InUse(slot) > 0 ? slot.instances[0].processId : 0;
}

DWORD CSystemManager::GetAppThreadID(int appId)
{
    LockedBlock block(*this);
    if (!block || !HasSlot(appId)) {
        return 0;
    }
    DropEndedPrograms(*block);
    const VazAppInstances& slot = block->registry[appId];
    return InUse(slot) > 0 ? slot.instances[0].threadId : 0;
}

DWORD CSystemManager::GetAppProcessID(int appId, DWORD threadId)
{
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    DropEndedPrograms(*block);
    int index = 0;
    VazAppInstances* slot = nullptr;
    const VazAppInfo* instance = GetAppInfoForThread(appId, threadId, index, slot);
    return instance != nullptr ? instance->processId : 0;
}

DWORD CSystemManager::GetAppThreadID(int appId, DWORD processId)
{
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    DropEndedPrograms(*block);
    int index = 0;
    VazAppInstances* slot = nullptr;
    const VazAppInfo* instance = GetAppInfoForProcess(appId, processId, index, slot);
    return instance != nullptr ? instance->threadId : 0;
}

int CSystemManager::GetNumberOfInstances(int appId)
{
    LockedBlock block(*this);
    if (!block || !HasSlot(appId)) {
        return 0;
    }
    DropEndedPrograms(*block);
    return InUse(block->registry[appId]);
}

BOOL CSystemManager::AreMultipleInstancesAllowed(int appId)
{
    if (!HasSlot(appId)) {
        return TRUE;
    }
    BlockAccess block(*this);
    return block && block->registry[appId].multipleInstances != 0 ? TRUE : FALSE;
}

int CSystemManager::GetRegisteredInstances(int appId, std::vector<VazAppInfo>& out)
{
    out.clear();
    LockedBlock block(*this);
    if (!block || !HasSlot(appId)) {
        return 0;
    }
    DropEndedPrograms(*block);
    const VazAppInstances& slot = block->registry[appId];
    out.assign(slot.instances, slot.instances + InUse(slot));
    return static_cast<int>(out.size());
}

DWORD CSystemManager::GetProcessThreadID(DWORD processId, int& appId)
{
    appId = APP_ID_NONE;
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    DropEndedPrograms(*block);
    for (const VazAppInstances& slot : block->registry) {
        for (int index = 0; index < InUse(slot); ++index) {
            if (slot.instances[index].processId == processId) {
                appId = slot.instances[index].appId;
                return slot.instances[index].threadId;
            }
        }
    }
    return 0;
}

BOOL CSystemManager::OtherAppsRunning(BOOL ignoreGenotypeController)
{
    for (int appId = 0; appId < AppIdCount; ++appId) {
        if (appId == APP_ID_LAUNCHPAD || appId == APP_ID_ARCHIVIST) {
            continue;
        }
        if (ignoreGenotypeController && appId == APP_ID_NYQCTRL) {
            continue;
        }
        if (GetNumberOfInstances(appId) > 0) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CSystemManager::MainAppRunning()
{
    return GetNumberOfInstances(APP_ID_LAUNCHPAD) > 0 ? TRUE : FALSE;
}

BOOL CSystemManager::RegisterMainApp(DWORD processId, DWORD threadId)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    DropEndedPrograms(*block);
    if (block->mainProcessId != 0 && block->mainThreadId != 0) {
        return FALSE;
    }
    block->mainProcessId = processId;
    block->mainThreadId = threadId;
    return TRUE;
}

BOOL CSystemManager::UnRegisterMainApp(DWORD processId)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    if (block->mainProcessId == processId) {
        block->mainProcessId = 0;
        block->mainThreadId = 0;
    }
    return TRUE;
}

DWORD CSystemManager::GetMainAppProcessID()
{
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    DropEndedPrograms(*block);
    return block->mainProcessId;
}

DWORD CSystemManager::GetMainAppThreadID()
{
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    DropEndedPrograms(*block);
    return block->mainThreadId;
}

void CSystemManager::BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<DWORD> threads;
    {
        BlockAccess block(*this);
        if (!block) {
            return;
        }
        for (const VazAppInstances& slot : block->registry) {
            for (int index = 0; index < InUse(slot); ++index) {
                const VazAppInfo& instance = slot.instances[index];
                if (instance.appId >= 0 && instance.threadId != 0) {
                    threads.push_back(instance.threadId);
                }
            }
        }
    }
    // Posted after the block is let go. A program whose queue is full misses the broadcast.
    for (DWORD thread : threads) {
        platform::PostThreadMessage(thread, message, wParam, lParam);
    }
}

// --- Status handlers ---

BOOL CSystemManager::SetStatusHandler(DWORD handler, int appId, DWORD)
{
    if (!HasSlot(appId)) {
        return FALSE;
    }
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    DropEndedPrograms(*block);
    StatusHandlerPair& pair = block->statusHandlers[appId];
    if (handler == 0) {
        pair = {0, 0};
    } else if (pair.processId == 0) {
        const VazAppInstances& slot = block->registry[appId];
        pair.handler = handler;
        pair.processId = InUse(slot) > 0 ? slot.instances[0].processId : 0;
    }
    return TRUE;
}

DWORD CSystemManager::GetStatusHandler(DWORD processId)
{
    BlockAccess block(*this);
    if (!block) {
        return 0;
    }
    for (int appId = 0; appId < AppIdCount; ++appId) {
        const VazAppInstances& slot = block->registry[appId];
        if (InUse(slot) > 0 && slot.instances[0].processId == processId) {
            return block->statusHandlers[appId].handler;
        }
    }
    return 0;
}

// --- Global data ---

WORD CSystemManager::StoreGlobalString(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    LockedBlock block(*this);
    if (!block) {
        return 0;
    }
    const auto free = std::find(std::begin(block->globalData), std::end(block->globalData), 0);
    if (free == std::end(block->globalData)) {
        return 0;
    }
    platform::AtomTable* atoms = platform::AtomTable::Global();
    const WORD atom = atoms != nullptr ? atoms->Add(text) : 0;
    if (atom == 0) {
        return 0;
    }
    *free = atom;
    return static_cast<WORD>(free - std::begin(block->globalData) + 1);
}

BOOL CSystemManager::GetGlobalString(WORD token, std::string& text)
{
    text.clear();
    const int slot = GlobalDataSlot(token);
    if (slot < 0) {
        return FALSE;
    }
    LockedBlock block(*this);
    if (!block || block->globalData[slot] == 0) {
        return FALSE;
    }
    platform::AtomTable* atoms = platform::AtomTable::Global();
    std::string name;
    if (atoms == nullptr || !atoms->GetName(block->globalData[slot], name)) {
        return FALSE;
    }
    text = name.substr(0, MaxGlobalStringLength);
    return TRUE;
}

void CSystemManager::DeleteGlobalData(WORD token)
{
    const int slot = GlobalDataSlot(token);
    if (slot < 0) {
        return;
    }
    LockedBlock block(*this);
    if (!block || block->globalData[slot] == 0) {
        return;
    }
    if (platform::AtomTable* atoms = platform::AtomTable::Global()) {
        atoms->Delete(block->globalData[slot]);
    }
    block->globalData[slot] = 0;
}

WORD CSystemManager::StoreGlobalID(const CObSeqID* id)
{
    if (id == nullptr) {
        return 0;
    }
    std::string text;
    id->GetToken(text);
    const WORD token = StoreGlobalString(text.c_str());
    return token == 0 ? 0 : static_cast<WORD>(token + 100);
}

std::unique_ptr<CObSeqID> CSystemManager::GetGlobalID(WORD token)
{
    if (token < 101) {
        return nullptr;
    }
    std::string text;
    if (!GetGlobalString(static_cast<WORD>(token - 100), text)) {
        return nullptr;
    }
    return CObSeqID::CreateNewID(std::string_view(text));
}
