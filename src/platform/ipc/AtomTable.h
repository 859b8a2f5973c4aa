#pragma once
// The global atom table: short texts named by 16-bit numbers that any process of this suite
// instance can look up, in place of the Windows global atoms through which the programs hand
// texts to one another.
//
// Names are compared without regard to ASCII case (other bytes compare exactly); the first
// spelling added is the one kept. Every Add of a name counts one reference and every Delete
// removes one; the atom goes when its count reaches 0. Like the Windows table, the table outlives
// the processes that fill it: it lasts as long as the instance's runtime folder (the session).
// Atoms are 0xC000 and up; the integer atoms ("#123") of Windows are not offered.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"

namespace platform {

inline constexpr WORD FirstStringAtom = 0xC000;

class AtomTable {
public:
    static constexpr std::size_t Capacity = 4096;
    static constexpr std::size_t MaxNameLength = 255;

    // The table `tableName` of this instance; the global one unless a test asks for its own.
    static std::optional<AtomTable> Open(std::string_view tableName = "GlobalAtoms");

    // The process's handle on the global table, opened on first use; nullptr, with the last
    // error set, when it cannot be opened.
    static AtomTable* Global();

    // The atom of `name`, added or with one more reference; 0 with the last error set for an
    // empty name or one longer than 255 bytes (ERROR_INVALID_PARAMETER) or a full table
    // (ERROR_NOT_ENOUGH_MEMORY).
    WORD Add(std::string_view name);
    // The atom of `name`, or 0 with ERROR_FILE_NOT_FOUND.
    WORD Find(std::string_view name);
    // The atom's name; false with ERROR_INVALID_HANDLE when there is no such atom.
    bool GetName(WORD atom, std::string& name);
    // One reference less; false with ERROR_INVALID_HANDLE when there is no such atom.
    bool Delete(WORD atom);

private:
    AtomTable(SharedMemory block, NamedMutex mutex);

    SharedMemory block_;
    NamedMutex mutex_;
};

} // namespace platform
