#include "platform/ipc/AtomTable.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/FixedText.h"
#include "platform/base/LastError.h"
#include "platform/ipc/NamedObjectPath.h"

namespace platform {

namespace {

// The table's bytes, shared by every process of the instance. A slot is in use while its
// reference count is above 0; a new entry gets its name before its count, and a deleted one
// loses its count first, so that a process killed halfway leaves no half-made atom visible.
struct AtomEntry {
    std::uint32_t references;
    std::uint16_t length;
    char name[256]; // not terminated; `length` bytes are the name
    std::uint8_t reserved[2];
};
static_assert(sizeof(AtomEntry) == 264);
static_assert(offsetof(AtomEntry, references) == 0);
static_assert(offsetof(AtomEntry, length) == 4);
static_assert(offsetof(AtomEntry, name) == 6);

struct AtomTableLayout {
    std::uint32_t slotsUsed; // slots at or above it have never been used
    std::uint32_t reserved;
    AtomEntry entries[AtomTable::Capacity];
};
static_assert(offsetof(AtomTableLayout, entries) == 8);
static_assert(sizeof(AtomTableLayout) == 8 + 264 * AtomTable::Capacity);

// Holds the table's mutex for one operation. An owner that died inside an operation is taken
// over: the order of the writes keeps every slot either in use and whole, or free.
class TableLock {
public:
    explicit TableLock(NamedMutex& mutex) : mutex_(mutex)
    {
        const DWORD result = mutex_.Lock(INFINITE);
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~TableLock()
    {
        if (held_) {
            mutex_.Unlock();
        }
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    bool Held() const { return held_; }

private:
    NamedMutex& mutex_;
    bool held_ = false;
};

AtomTableLayout& LayoutOf(const SharedMemory& block)
{
    return *static_cast<AtomTableLayout*>(block.Data());
}

// Every number read from the block is bounded before use: another process may have written it.
std::size_t SlotsUsed(const AtomTableLayout& table)
{
    return table.slotsUsed < AtomTable::Capacity ? table.slotsUsed : AtomTable::Capacity;
}

std::string_view NameOf(const AtomEntry& entry)
{
    const std::size_t length = entry.length <= AtomTable::MaxNameLength ? entry.length : AtomTable::MaxNameLength;
    return std::string_view(entry.name, length);
}

// The slot holding `name`, or Capacity.
std::size_t FindSlot(const AtomTableLayout& table, std::string_view name)
{
    const std::size_t used = SlotsUsed(table);
    for (std::size_t slot = 0; slot < used; ++slot) {
        if (table.entries[slot].references > 0 && CompareNoCase(NameOf(table.entries[slot]), name) == 0) {
            return slot;
        }
    }
    return AtomTable::Capacity;
}

// The slot of a live atom, or Capacity.
std::size_t SlotOfAtom(const AtomTableLayout& table, WORD atom)
{
    if (atom < FirstStringAtom) {
        return AtomTable::Capacity;
    }
    const std::size_t slot = atom - FirstStringAtom;
    if (slot >= SlotsUsed(table) || table.entries[slot].references == 0) {
        return AtomTable::Capacity;
    }
    return slot;
}

bool ValidName(std::string_view name)
{
    return !name.empty() && name.size() <= AtomTable::MaxNameLength;
}

WORD AtomOfSlot(std::size_t slot)
{
    return static_cast<WORD>(FirstStringAtom + slot);
}

} // namespace

static_assert(FirstStringAtom + AtomTable::Capacity - 1 <= 0xFFFF);

std::optional<AtomTable> AtomTable::Open(std::string_view tableName)
{
    const auto file = NamedObjectPath(tableName, "atoms");
    if (!file) {
        return std::nullopt;
    }
    // The mutex is made first: the table is only touched under it.
    auto mutex = NamedMutex::Open(std::string("AtomTable:") + std::string(tableName));
    if (!mutex) {
        return std::nullopt;
    }
    auto block = SharedMemory::OpenFile(*file, sizeof(AtomTableLayout), {}, SharedMemory::Lifetime::Session);
    if (!block) {
        return std::nullopt;
    }
    return AtomTable(std::move(*block), std::move(*mutex));
}

AtomTable* AtomTable::Global()
{
    static std::optional<AtomTable> table = Open();
    return table ? &*table : nullptr;
}

AtomTable::AtomTable(SharedMemory block, NamedMutex mutex) : block_(std::move(block)), mutex_(std::move(mutex))
{
}

WORD AtomTable::Add(std::string_view name)
{
    if (!ValidName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TableLock lock(mutex_);
    if (!lock.Held()) {
        return 0;
    }
    AtomTableLayout& table = LayoutOf(block_);
    if (std::size_t slot = FindSlot(table, name); slot < Capacity) {
        if (table.entries[slot].references < UINT32_MAX) {
            ++table.entries[slot].references;
        }
        return AtomOfSlot(slot);
    }
    const std::size_t used = SlotsUsed(table);
    std::size_t slot = 0;
    while (slot < used && table.entries[slot].references > 0) {
        ++slot;
    }
    if (slot == Capacity) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    AtomEntry& entry = table.entries[slot];
    std::memcpy(entry.name, name.data(), name.size());
    entry.length = static_cast<std::uint16_t>(name.size());
    entry.references = 1;
    if (slot == used) {
        table.slotsUsed = static_cast<std::uint32_t>(used + 1);
    }
    return AtomOfSlot(slot);
}

WORD AtomTable::Find(std::string_view name)
{
    if (!ValidName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TableLock lock(mutex_);
    if (!lock.Held()) {
        return 0;
    }
    const std::size_t slot = FindSlot(LayoutOf(block_), name);
    if (slot == Capacity) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return AtomOfSlot(slot);
}

bool AtomTable::GetName(WORD atom, std::string& name)
{
    name.clear();
    TableLock lock(mutex_);
    if (!lock.Held()) {
        return false;
    }
    const AtomTableLayout& table = LayoutOf(block_);
    const std::size_t slot = SlotOfAtom(table, atom);
    if (slot == Capacity) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    name = NameOf(table.entries[slot]);
    return true;
}

bool AtomTable::Delete(WORD atom)
{
    TableLock lock(mutex_);
    if (!lock.Held()) {
        return false;
    }
    AtomTableLayout& table = LayoutOf(block_);
    const std::size_t slot = SlotOfAtom(table, atom);
    if (slot == Capacity) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    --table.entries[slot].references;
    return true;
}

} // namespace platform
