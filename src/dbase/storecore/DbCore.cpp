#include "dbase/storecore/DbCore.h"

#include <strings.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/schemalift/SchemaliftDb.h"
#include "inc/ErrorReport.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardDialogs.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazBaseApp.h"

DbCoreInitCallback CDbCore::sm_paInitCallbacks[CDbCore::MaxInitCallbacks] = {};
const CStrDbMap* CDbCore::sm_apStrMapRegistry[CDbCore::MaxStrMaps] = {};
unsigned CDbCore::sm_uStrMapRegistryNextMT = 0;

namespace {

constexpr const char* profileSection = "DATABASE";
constexpr const char* directoryKey = "DBD_DIR";
constexpr const char* nameKey = "DBD_NAME";
constexpr const char* defaultDirectory = "\\VAZ\\DBASE";
constexpr const char* defaultName = "VAZ";
constexpr std::size_t defaultNameBuffer = 260;

constexpr const char* pickTitle = "Select Database File";
constexpr const char* pickFilter = "Database Files (*.mdb)|*.mdb|All Files (*.*)|*.*||";
constexpr const char* fileMissingText =
    " The database file '%s' cannot be found.  Verify that your VAZ.INI file\n(%s) contains a valid data for the "
    "'DBD_DIR' and 'DBD_NAME' entries";
constexpr const char* readOnlyQuestion =
    " Database file %s is marked READ ONLY by the operating system.\nWould you like to write-enable this file? (The "
    "application will not run if you select 'No')";
constexpr const char* readOnlyKeptText = "Unable to alter READ ONLY status of database, possible permission violation";

// The report flags of an initialisation failure: trace once and message box.
constexpr UINT initFailureReport = YxeReportStream::ReportTraceOnce | YxeReportStream::ReportMessageBox;

// The registries and the shared core are process-wide; one lock keeps their changes whole.
std::mutex& RegistryMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

bool callbacksRun = false;

// The process's shared core holder: empty until a core initialises itself, released when the
// library is unloaded.
struct SharedCoreHolder {
    CDbCore* core = nullptr;
    ~SharedCoreHolder()
    {
        if (CDbCore* held = std::exchange(core, nullptr))
            held->Release();
    }
};

SharedCoreHolder& SharedCore()
{
    static SharedCoreHolder holder;
    return holder;
}

const char* CopyDefaultName(char (&buffer)[defaultNameBuffer])
{
    const std::string name = CSystemManager().GetVAZSystemProfileString(profileSection, nameKey, defaultName);
    platform::CopyToField(buffer, name);
    return buffer;
}

std::string ProfileText(const char* key, const char* fallback)
{
    return CSystemManager().GetVAZSystemProfileString(profileSection, key, fallback);
}

// The database file of the folder and name of the system profile, as a path of this machine.
std::string DatabasePath(const std::string& directory, const std::string& name)
{
    return (platform::LocalPath(directory) / platform::LocalPath(name)).string();
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file = platform::LocalPath(path);
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// The file's own write permission, as the read-only attribute of the file systems this code was
// written for: a user who may override it (root) still gets the question.
bool IsWritable(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(platform::LocalPath(path), error);
    return !error && (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

bool MakeWritable(const std::string& path)
{
    std::error_code error;
    std::filesystem::permissions(platform::LocalPath(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
    return !error && IsWritable(path);
}

int Tell(const std::string& text, UINT style)
{
    return platform::CurrentPrompter().MessageBox(text, "", style);
}

bool IsLauncherProgram()
{
    CVazBaseApp* app = CVazBaseApp::GetVazApp();
    std::string launcher;
    if (app == nullptr || !CSystemManager::GetAppName(APP_ID_LAUNCHPAD, launcher) || launcher.empty())
        return false;
    const std::string& name = app->GetAppName();
    return name.size() == launcher.size() && strncasecmp(name.c_str(), launcher.c_str(), name.size()) == 0;
}

bool IsAccessFile(const std::string& path)
{
    const std::string extension = platform::SplitPath(path).extension;
    return strcasecmp(extension.c_str(), ".mdb") == 0;
}

// The schema check of a database file: an Access file is imported and checked there; a file of
// this system's own engine is checked on a connection of its own.
bool CheckDatabaseFile(const std::string& path)
{
    CSchemaliftDb schema;
    if (IsAccessFile(path)) {
        std::string accessPath = path;
        return schema.CheckDatabaseVersion(accessPath);
    }
    const std::optional<ConnectString> text = ConnectString::ForSqlite(platform::LocalPath(path).string());
    if (!text)
        return false;
    DbConnection connection(text->Text().c_str(), 1, -1);
    return connection.IsOpen() && schema.CheckDatabaseVersion(&connection, path.c_str());
}

void RunInitCallbacks(const DbCoreInitCallback* callbacks, int count)
{
    for (int place = 0; place < count && callbacks[place] != nullptr; ++place)
        callbacks[place]();
}

} // namespace

void TablestoreRegisterStrMap(const CStrDbMap* map)
{
    CDbCore::registerStrMap(map);
}

CDbCore::CDbCore() : m_launcher(IsLauncherProgram() ? 1 : 0), m_ownerThread(std::this_thread::get_id())
{
    if (std::optional<platform::NamedMutex> mutex = platform::NamedMutex::Open("TablestoreMutex"))
        m_mutex = std::make_unique<platform::NamedMutex>(std::move(*mutex));
}

CDbCore::~CDbCore()
{
    if (m_initialised != 0) {
        try {
            ExitInstance();
        } catch (const std::exception&) {
            // Ended on a foreign thread: the message is in the stream; a destructor cannot raise.
            YxErr.DoReport(YxeReportStream::ReportTrace);
        }
    }
    if (m_locked && m_mutex)
        m_mutex->Unlock();
}

const char* CDbCore::GetDefaultDatabase()
{
    thread_local char buffer[defaultNameBuffer];
    return CopyDefaultName(buffer);
}

const char* CDbCore::GetDefaultDataDatabase()
{
    thread_local char buffer[defaultNameBuffer];
    return CopyDefaultName(buffer);
}

void CDbCore::RegisterInitCallback(DbCoreInitCallback callback)
{
    if (callback == nullptr)
        return;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (DbCoreInitCallback& place : sm_paInitCallbacks) {
        if (place == nullptr) {
            place = callback;
            return;
        }
    }
}

void CDbCore::registerStrMap(const CStrDbMap* map)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (sm_uStrMapRegistryNextMT < MaxStrMaps)
        sm_apStrMapRegistry[sm_uStrMapRegistryNextMT++] = map;
}

unsigned CDbCore::GetStrMapCount()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return sm_uStrMapRegistryNextMT;
}

const CStrDbMap* CDbCore::GetStrMap(unsigned index)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return index < sm_uStrMapRegistryNextMT ? sm_apStrMapRegistry[index] : nullptr;
}

void CDbCore::AddRef()
{
    ++m_refCount;
}

void CDbCore::Release()
{
    if (--m_refCount <= 0)
        delete this;
}

int CDbCore::InitInstance(const char* databaseName)
{
    try {
        threadCheck();
    } catch (const YxeException&) {
        YxErr << YxeReport;
        return 0;
    }
    if (m_initialised != 0)
        return 1;
    if (m_launcher != 0) {
        m_initialised = 1;
        return 1;
    }
    try {
        return InitInstanceChecked(databaseName);
    } catch (const std::exception& error) {
        YxErr.Flush();
        YxErr << "\nError: Unable to initialize database: " << error;
        YxErr.DoReport(initFailureReport);
        return 0;
    }
}

int CDbCore::InitInstanceChecked(const char* databaseName)
{
    CSystemManager system;
    std::string directory = ProfileText(directoryKey, defaultDirectory);
    std::string name = databaseName != nullptr ? std::string(databaseName) : ProfileText(nameKey, defaultName);
    std::string path = DatabasePath(directory, name);
    m_databaseName = name;

    bool picked = false;
    if (!FileExists(path)) {
        platform::FileDialogRequest request;
        request.mode = platform::FileDialogMode::Open;
        request.title = pickTitle;
        request.filter = pickFilter;
        request.defaultExtension = "mdb";
        request.initialFolder = platform::LocalPath(directory).string();
        const std::optional<platform::FileDialogResult> choice = platform::CurrentStandardDialogs().ChooseFile(request);
        if (!choice || choice->paths.empty())
            return 0;
        const std::filesystem::path chosen(choice->paths.front());
        system.WriteVAZSystemProfileString(profileSection, directoryKey, chosen.parent_path().string().c_str());
        system.WriteVAZSystemProfileString(profileSection, nameKey, chosen.filename().string().c_str());
        directory = ProfileText(directoryKey, defaultDirectory);
        name = databaseName != nullptr ? std::string(databaseName) : ProfileText(nameKey, defaultName);
        path = DatabasePath(directory, name);
        m_databaseName = name;
        if (!FileExists(path)) {
            std::string iniPath;
            system.GetINIPathname(iniPath);
            Tell(platform::Format(fileMissingText, path, iniPath), MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        picked = true;
    }

    if (!IsWritable(path)) {
        if (Tell(platform::Format(readOnlyQuestion, path), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (!MakeWritable(path))
                Tell(readOnlyKeptText, MB_OK | MB_ICONINFORMATION);
        } else {
            YxErr << "Database file '" << path << "' is marked READ-ONLY by the operating system." << YxeReport;
        }
        if (!IsWritable(path))
            return 0;
    }

    if (!CheckDatabaseFile(path))
        return 0;

    m_initialised = 1;
    DbCoreInitCallback callbacks[MaxInitCallbacks] = {};
    bool runCallbacks = false;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        SharedCoreHolder& shared = SharedCore();
        if (shared.core == nullptr) {
            AddRef();
            shared.core = this;
        }
        if (!callbacksRun) {
            std::memcpy(callbacks, sm_paInitCallbacks, sizeof callbacks);
            callbacksRun = true;
            runCallbacks = true;
        }
    }
    // Outside the lock: a callback may register more callbacks or string maps.
    if (runCallbacks)
        RunInitCallbacks(callbacks, MaxInitCallbacks);
    if (picked)
        system.SetDbasePathname(platform::LocalPath(path).c_str(), 0);
    return 1;
}

void CDbCore::ExitInstance()
{
    threadCheck();
}

void CDbCore::lockMutex()
{
    if (m_lockCount == 0 && m_mutex) {
        const DWORD wait = m_mutex->Lock(INFINITE);
        m_locked = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ++m_lockCount;
    try {
        threadCheck();
    } catch (...) {
        // A lock that raises is not held: the caller never reaches its unlock.
        unlockMutex();
        throw;
    }
}

void CDbCore::unlockMutex()
{
    if (m_lockCount <= 0)
        return;
    if (--m_lockCount == 0 && m_locked) {
        m_mutex->Unlock();
        m_locked = false;
    }
}

void CDbCore::threadCheck()
{
    if (std::this_thread::get_id() != m_ownerThread)
        YxErr << ThreadErrorText << YxeThrow;
}

CDbRelease::CDbRelease(CDbCore* core) : m_core(core != nullptr ? core : GetDbCore())
{
    if (m_core != nullptr)
        m_core->AddRef();
}

CDbRelease::CDbRelease(const CDbRelease& other) : m_core(other.m_core)
{
    if (m_core != nullptr)
        m_core->AddRef();
}

CDbRelease& CDbRelease::operator=(const CDbRelease& other)
{
    if (other.m_core != nullptr)
        other.m_core->AddRef();
    if (m_core != nullptr)
        m_core->Release();
    m_core = other.m_core;
    return *this;
}

CDbRelease::~CDbRelease()
{
    if (m_core != nullptr)
        m_core->Release();
}

CDbCore* GetDbCore()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return SharedCore().core;
}
