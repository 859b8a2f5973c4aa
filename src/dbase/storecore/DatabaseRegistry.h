#pragma once
// The machine's table of databases in use, "MMF_VazDatabaseMemory", which every program of the
// suite maps. Programs built separately agree on it byte for byte, so it is kept as plain records
// of fixed-width fields with every offset pinned below.
//
// Beside it lies a block of our own, the holders of each slot: the processes that count a use on
// the slot's database. A process that ends without closing (killed, crashed) leaves its use behind
// in the table; its holder record lets the next process that takes the registry lock give that use
// back, so the entry is still freed once every living user has closed it.
#include <cstddef>
#include <cstdint>

inline constexpr char DatabaseMemoryName[] = "MMF_VazDatabaseMemory";
inline constexpr char DatabaseHoldersName[] = "MMF_VazDatabaseHolders";
inline constexpr char StorekeeperMutexName[] = "VazStorekeeperMutex";
inline constexpr std::size_t DatabaseMemorySize = 54548;

inline constexpr int DatabaseTypeCount = 50;  // types 0 to 49
inline constexpr int DatabaseSlotCount = 100; // slots 0 to 99
inline constexpr int DatabaseTextSize = 260;  // texts of at most 259 characters
inline constexpr int SlotHolderCount = 64;    // processes recorded per slot

inline constexpr int GenericDatabaseType = 0;
inline constexpr int GenstoreDatabaseType = 1; // the GA (laboratory) database
inline constexpr int MainDatabaseType = 2;

// One registered database; also the per-process copy of it.
struct DATABASE_DEF {
    std::int32_t nDatabaseId; // serial * 1000 + type; -1 marks a free slot of the shared table
    std::int32_t nType;
    std::int32_t nSerial;
    std::int32_t bIsDsn;      // 1: registered by data-source name, 0: by file path
    std::uint32_t nUseCount;  // in the shared table: the processes that hold a connection on it
    char szDsn[DatabaseTextSize];
    char szPath[DatabaseTextSize];
};
static_assert(sizeof(DATABASE_DEF) == 540);
static_assert(offsetof(DATABASE_DEF, nType) == 4);
static_assert(offsetof(DATABASE_DEF, nSerial) == 8);
static_assert(offsetof(DATABASE_DEF, bIsDsn) == 12);
static_assert(offsetof(DATABASE_DEF, nUseCount) == 16);
static_assert(offsetof(DATABASE_DEF, szDsn) == 20);
static_assert(offsetof(DATABASE_DEF, szPath) == 280);

struct DATABASE_REGISTRY {
    std::int32_t reserved0;
    std::int32_t anSysDefault[DatabaseTypeCount];  // machine default system database per type
    std::int32_t nSysType;                          // machine current system database type
    std::int32_t anDataDefault[DatabaseTypeCount]; // machine default data database per type
    std::int32_t nDataType;
    std::int32_t nEntries;     // used slots
    std::int32_t nHighestSlot; // highest used slot, -1 when none
    DATABASE_DEF aEntries[DatabaseSlotCount];
    std::uint8_t reserved54420[128];
};
static_assert(sizeof(DATABASE_REGISTRY) == DatabaseMemorySize);
static_assert(offsetof(DATABASE_REGISTRY, anSysDefault) == 4);
static_assert(offsetof(DATABASE_REGISTRY, nSysType) == 204);
static_assert(offsetof(DATABASE_REGISTRY, anDataDefault) == 208);
static_assert(offsetof(DATABASE_REGISTRY, nDataType) == 408);
static_assert(offsetof(DATABASE_REGISTRY, nEntries) == 412);
static_assert(offsetof(DATABASE_REGISTRY, nHighestSlot) == 416);
static_assert(offsetof(DATABASE_REGISTRY, aEntries) == 420);
static_assert(offsetof(DATABASE_REGISTRY, aEntries[1]) == 960);
static_assert(offsetof(DATABASE_REGISTRY, reserved54420) == 54420);

// Our own block: per slot, the ids of the processes that count a use on it (0 = none). A process
// counts at most one use per slot.
struct DatabaseHolders {
    std::uint32_t processIds[DatabaseSlotCount][SlotHolderCount];
};
static_assert(sizeof(DatabaseHolders) == DatabaseSlotCount * SlotHolderCount * 4);

// The values of a block its first process creates: both current types 2, no defaults, no entries.
void InitDatabaseRegistry(DATABASE_REGISTRY& registry);
