#pragma once
// CDbCore: the older database core object. One per thread of a program, it names the database
// file it works on, guards it with the suite-wide database mutex "TablestoreMutex" and carries a
// reference count. The database registry (Storekeeper.h) has taken over opening and sharing
// databases; what stays in daily use here are the queries of the default database names and the
// process-wide registries of start-up callbacks and of field/value string maps.
//
// A core is bound to the thread that made it: locking, initialising and ending it on another
// thread raise "CDbCore database object used in different thread than created" through the
// error report stream (YxErr, YxeThrow).
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/WinTypes.h"

class CStrDbMap;
class CDbCore;

namespace platform {
class NamedMutex;
}

// A start-up callback: run once per process at the first successful InitInstance of any core.
using DbCoreInitCallback = void (*)();

// Records a field/value string map in the core's registry; maps call it when constructed. Maps
// beyond the 50th are not recorded.
void TablestoreRegisterStrMap(const CStrDbMap* map);

class CDbCore {
public:
    static constexpr int MaxInitCallbacks = 50;
    static constexpr unsigned MaxStrMaps = 50;
    static constexpr const char* ThreadErrorText = "CDbCore database object used in different thread than created";

    // Owned by the constructing thread; reference count 0 (the creator calls AddRef).
    CDbCore();
    CDbCore(const CDbCore&) = delete;
    CDbCore& operator=(const CDbCore&) = delete;
    // Ends an initialised core (ExitInstance) and lets go of the mutex.
    virtual ~CDbCore();

    // "DBD_NAME" of section "DATABASE" of the suite's INI file, default "VAZ", at most 259
    // characters. The text is the function's own, valid until its next call.
    static const char* GetDefaultDatabase();
    // The same text, from a buffer of its own.
    static const char* GetDefaultDataDatabase();

    // Keeps callback in the first free one of the 50 places; ignored when all are taken (and for
    // null).
    static void RegisterInitCallback(DbCoreInitCallback callback);
    // The recorded string maps in the order recorded.
    static unsigned GetStrMapCount();
    static const CStrDbMap* GetStrMap(unsigned index);

    void AddRef();
    // Deletes the core at the last release.
    void Release();
    int GetRefCount() const { return m_refCount.load(); }

    // Checks the database file (null: the configured "DBD_NAME") under the configured "DBD_DIR",
    // lets the user pick it when it is missing and write-enable it when it is read-only, runs
    // the schema check and, the first time in the process, the start-up callbacks. 1 when the
    // core can be used, else 0 (errors reported through the error report stream or the Prompter).
    int InitInstance(const char* databaseName);
    // The thread check only.
    void ExitInstance();

    const std::string& GetDatabaseName() const { return m_databaseName; }
    bool IsInitialised() const { return m_initialised != 0; }
    bool IsLauncher() const { return m_launcher != 0; }

protected:
    // Nested locks of the core count; the first waits without limit for the mutex. Both run the
    // thread check after taking the lock.
    void lockMutex();
    void unlockMutex();
    // Raises the thread error unless called on the owner thread.
    void threadCheck();

private:
    friend void TablestoreRegisterStrMap(const CStrDbMap* map);
    static void registerStrMap(const CStrDbMap* map);
    int InitInstanceChecked(const char* databaseName);

    int m_reserved = 0;
    int m_initialised = 0;
    int m_launcher = 0;
    std::string m_databaseName;
    std::thread::id m_ownerThread;
    std::unique_ptr<platform::NamedMutex> m_mutex;
    bool m_locked = false;
    int m_lockCount = 0;
    std::atomic<int> m_refCount{0};

    static DbCoreInitCallback sm_paInitCallbacks[MaxInitCallbacks];
    static const CStrDbMap* sm_apStrMapRegistry[MaxStrMaps];
    static unsigned sm_uStrMapRegistryNextMT;
};

// Holds one reference on a core for its lifetime: the core given, or, for null, the process's
// shared core (GetDbCore). A copy takes another reference on the same core.
class CDbRelease {
public:
    explicit CDbRelease(CDbCore* core = nullptr);
    CDbRelease(const CDbRelease& other);
    CDbRelease& operator=(const CDbRelease& other);
    ~CDbRelease();

    CDbCore* GetCore() const { return m_core; }

private:
    CDbCore* m_core = nullptr;
};

// The process's shared core: the first core that initialised itself in the process, else null
// (no program of the suite makes one; callers use the database registry).
CDbCore* GetDbCore();
