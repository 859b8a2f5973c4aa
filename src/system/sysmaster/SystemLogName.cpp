#include "system/sysmaster/SystemLogName.h"

#include <string>

#include "platform/base/Format.h"
#include "platform/base/MsvcStrftime.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedMutex.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/SystemManagerDll.h"

namespace {

constexpr const char* Section = "VazSystemInfo";
constexpr int CountWrap = 99;

// Holds the suite's mutex across the read, the profile update and the store, so that two
// programs starting together cannot both take the same count or make two names.
class SuiteHold {
public:
    explicit SuiteHold(CSystemManager& manager)
        : mutex_(manager.GetLibrary() != nullptr ? manager.GetLibrary()->GetMutex() : nullptr)
    {
        if (mutex_ != nullptr) {
            const DWORD wait = mutex_->Lock(CSystemManagerDLL::BlockMutexTimeoutMs);
            if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
                mutex_ = nullptr;
            }
        }
    }
    ~SuiteHold()
    {
        if (mutex_ != nullptr) {
            mutex_->Unlock();
        }
    }
    SuiteHold(const SuiteHold&) = delete;
    SuiteHold& operator=(const SuiteHold&) = delete;

private:
    platform::NamedMutex* mutex_;
};

std::string LocalDay(platform::Time32 now)
{
    const std::optional<std::tm> local = now.GetLocalTm();
    return local ? platform::MsvcStrftime("%y%m%d", *local) : std::string("000000");
}

} // namespace

std::string MakeSystemLogName(CSystemManager& manager, platform::Time32 now)
{
    std::string name;
    if (manager.GetSystemLogName(name)) {
        return name;
    }
    SuiteHold hold(manager);
    if (manager.GetSystemLogName(name)) {
        return name; // another program named it meanwhile
    }

    std::string directory;
    if (!manager.GetLogDirectory(directory) || directory.empty()) {
        directory = (platform::WritableRoot() / "logs").string();
    }
    int count = static_cast<int>(manager.GetVAZSystemProfileInt(Section, "SysLogCount", 0));
    // Only a hand-edited profile holds another count; the name keeps its two digits.
    if (count < 0 || count > CountWrap) {
        count = 0;
    }
    std::string storedDay = manager.GetVAZSystemProfileString(Section, "Date", "");
    const std::string today = LocalDay(now);
    if (today != storedDay) {
        count = 0;
        storedDay = today;
    }

    name = directory + "/Sys" + today + platform::Format("%02d.log", count);

    manager.WriteVAZSystemProfileString(Section, "Date", storedDay.c_str());
    manager.WriteVAZSystemProfileInt(Section, "SysLogCount", count + 1 > CountWrap ? 0 : count + 1);
    manager.SetSystemLogName(name);
    return name;
}
