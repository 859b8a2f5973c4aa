#include "dbase/storecore/DbLock.h"

#include <cfenv>
#include <mutex>
#include <optional>

#include "platform/ipc/NamedMutex.h"

namespace {

// The process's handle on "TablestoreMutex", opened on first use and kept for the process: a
// NamedMutex must outlive every lock taken through it.
platform::NamedMutex* TablestoreMutex()
{
    static std::once_flag opened;
    static std::optional<platform::NamedMutex>* mutex = nullptr;
    std::call_once(opened, [] { mutex = new std::optional<platform::NamedMutex>(platform::NamedMutex::Open("TablestoreMutex")); });
    return *mutex ? &**mutex : nullptr;
}

} // namespace

CDbLock::CDbLock(DbConnection* connection) : connection_(connection)
{
    if (connection_ != nullptr) {
        if (platform::NamedMutex* mutex = TablestoreMutex()) {
            // An abandoned mutex is ours all the same; its owner is gone.
            const DWORD wait = mutex->Lock(INFINITE);
            locked_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        }
    }
    if (std::fetestexcept(FE_ALL_EXCEPT) != 0)
        std::feclearexcept(FE_ALL_EXCEPT);
}

CDbLock::~CDbLock()
{
    if (locked_)
        TablestoreMutex()->Unlock();
}
