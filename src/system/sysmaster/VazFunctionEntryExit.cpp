#include "system/sysmaster/VazFunctionEntryExit.h"

#include <optional>

#include "platform/base/AtomicWrite.h"
#include "platform/base/FileException.h"
#include "platform/base/FileStatus.h"
#include "platform/base/Format.h"
#include "platform/base/TextFile.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/NamedMutex.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/SystemManagerDll.h"

namespace {

// Serialises the traces of the suite's processes, so that lines never interleave and a restart
// of the file never cuts one off.
constexpr const char* TraceMutexName = "VazFunctionEntryExitMutex";
constexpr DWORD TraceMutexTimeoutMs = 5000;

class TraceLock {
public:
    TraceLock() : mutex_(platform::NamedMutex::Open(TraceMutexName))
    {
        if (mutex_) {
            const DWORD result = mutex_->Lock(TraceMutexTimeoutMs);
            locked_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        }
    }
    ~TraceLock()
    {
        if (locked_) {
            mutex_->Unlock();
        }
    }
    TraceLock(const TraceLock&) = delete;
    TraceLock& operator=(const TraceLock&) = delete;

private:
    std::optional<platform::NamedMutex> mutex_;
    bool locked_ = false;
};

bool FileExists(const std::string& path)
{
    platform::FileStatus status;
    return platform::FileStatus::GetStatus(path, status) && (status.attribute & platform::FileStatus::directory) == 0;
}

bool WriteText(const std::string& path, const std::string& text, UINT flags)
{
    platform::TextFile file;
    if (!file.Open(path, flags)) {
        return false;
    }
    try {
        file.SeekToEnd();
        file.WriteString(text);
        file.Close();
    } catch (const platform::FileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// Writes one line at the end of the file (created when missing), or into a new file that
// replaces the old one only once the line is in it.
void WriteLine(const std::string& path, const std::string& line, bool startAfresh)
{
    if (!startAfresh) {
        WriteText(path, line, platform::File::modeCreate | platform::File::modeNoTruncate | platform::File::modeWrite);
        return;
    }
    platform::FileReplacement replacement(platform::NormalizeSeparators(path, '/'));
    if (replacement.Error() == ERROR_SUCCESS &&
        WriteText(replacement.TemporaryPath().string(), line, platform::File::modeCreate | platform::File::modeWrite)) {
        (void)replacement.Commit(); // a trace that cannot be restarted keeps its old lines
    }
}

bool IsTracing(CSystemManager& systemManager)
{
    return systemManager.GetSystemOperatingState() != SYSTEM_OPERATING_STATE_0;
}

} // namespace

VazFunctionEntryExit::VazFunctionEntryExit(std::string name, int line, int write)
    : m_strFunction(line >= 1 ? platform::Format("%s:%d", name, line) : std::move(name)), m_bWrite(write)
{
    CSystemManager systemManager;
    if (!IsTracing(systemManager)) {
        return;
    }
    std::string directory;
    if (systemManager.GetLogDirectory(directory) && !directory.empty()) {
        m_strLogFile = platform::Format("%s\\%s", directory, FileName);
        m_bWrite = 1;
    } else {
        m_bWrite = 0;
    }
    if (!m_bWrite || m_strLogFile.empty()) {
        return;
    }
    TraceLock lock;
    const bool startAfresh = FileExists(m_strLogFile) && GetNumberOfLines(m_strLogFile) > MaxLinesAfterFirst;
    WriteLine(m_strLogFile, platform::Format("ENTRY POINT - %s\n", m_strFunction), startAfresh);
}

VazFunctionEntryExit::~VazFunctionEntryExit()
{
    CSystemManager systemManager;
    if (!IsTracing(systemManager) || !m_bWrite || m_strLogFile.empty()) {
        return;
    }
    TraceLock lock;
    WriteLine(m_strLogFile, platform::Format("EXIT POINT - %s\n", m_strFunction), false);
}

unsigned VazFunctionEntryExit::GetNumberOfLines(const std::string& path)
{
    platform::TextFile file;
    if (!file.Open(path, platform::File::modeRead)) {
        return 0;
    }
    unsigned count = 0;
    try {
        std::string line;
        if (file.ReadString(line)) {
            while (file.ReadString(line)) {
                ++count;
            }
        }
        file.Close();
    } catch (const platform::FileException&) {
        file.Abort();
        return 0;
    }
    return count;
}

void InitSysmasterDLL()
{
    CSystemManagerDLL::Instance();
}
