#include "system/sysmaster/SystemManager.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "system/sysmaster/BlockAccess.h"
#include "system/sysmaster/SystemManagerDll.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/VersionID.h"

namespace {

// Texts the setters keep of names, states and dye names.
constexpr std::size_t ShortTextLimit = 49;
constexpr std::size_t NameTextLimit = 127;
constexpr DWORD ProfileTextBuffer = 259; // 258 characters and the terminator

template <std::size_t N>
void StoreText(char (&field)[N], std::string_view text, std::size_t limit)
{
    platform::CopyToField(field, text.substr(0, std::min(limit, N - 1)));
}

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return std::string(platform::FieldText(field));
}

bool IsInstrument(int instrument)
{
    return instrument >= 1 && instrument <= InstrumentCount;
}

} // namespace

// --- Locks ---

CSystemManagerLock::CSystemManagerLock(CSystemManager& manager) : manager_(&manager)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (attempt > 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(RetryMs));
        }
        if (manager_->busy_.exchange(1) == 0) {
            acquired_ = true;
            return;
        }
    }
}

void CSystemManagerLock::Unlock()
{
    if (acquired_) {
        acquired_ = false;
        manager_->busy_.exchange(0);
    }
}

BlockAccess::BlockAccess(CSystemManager& manager)
{
    if (manager.view_ == nullptr || manager.library_ == nullptr) {
        return;
    }
    platform::NamedMutex* mutex = manager.library_->GetMutex();
    if (mutex == nullptr) {
        return;
    }
    // A holder that died leaves the mutex abandoned; its last write to the block is as good as
    // any other plain store, so the block is used as it is.
    const DWORD wait = mutex->Lock(CSystemManagerDLL::BlockMutexTimeoutMs);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        return;
    }
    mutex_ = mutex;
    block_ = manager.view_;
}

BlockAccess::~BlockAccess()
{
    if (mutex_ != nullptr) {
        mutex_->Unlock();
    }
}

// --- Construction ---

CSystemManager::CSystemManager() : CSystemManager(CSystemManagerDLL::Instance()) {}

CSystemManager::CSystemManager(CSystemManagerDLL& library) : library_(&library), view_(library.View()) {}

CSystemManager::CSystemManager(const CSystemManager& other)
    : busy_(other.busy_.load()), library_(other.library_), view_(other.view_)
{
}

CSystemManager& CSystemManager::operator=(const CSystemManager& other)
{
    busy_.store(other.busy_.load());
    library_ = other.library_;
    view_ = other.view_;
    return *this;
}

CSystemManager::~CSystemManager() = default;

// --- Directories and the database ---

#define VAZ_LOCKED_TEXT_GETTER(Name, field)                                                             \
    BOOL CSystemManager::Name(std::string& out)                                                         \
    {                                                                                                   \
        LockedBlock block(*this);                                                                       \
        if (!block) {                                                                                   \
            return FALSE;                                                                               \
        }                                                                                               \
        out = Text(block->field);                                                                       \
        return TRUE;                                                                                    \
    }

VAZ_LOCKED_TEXT_GETTER(GetInstallDirectory, installDirectory)
VAZ_LOCKED_TEXT_GETTER(GetMultiMediaDirectory, multiMediaDirectory)
VAZ_LOCKED_TEXT_GETTER(GetINIPathname, iniPathname)
VAZ_LOCKED_TEXT_GETTER(GetLogDirectory, logDirectory)
VAZ_LOCKED_TEXT_GETTER(GetDbaseLogDirectory, dbaseLogDirectory)
VAZ_LOCKED_TEXT_GETTER(GetOperatorName, operatorName)
VAZ_LOCKED_TEXT_GETTER(GetAlarmState, alarmState)
VAZ_LOCKED_TEXT_GETTER(GetInstrumentName, instrumentName)
VAZ_LOCKED_TEXT_GETTER(GetUserName, userName)

#undef VAZ_LOCKED_TEXT_GETTER

BOOL CSystemManager::GetDbaseDirectory(std::string& out, int)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = Text(block->dbaseDirectory);
    return TRUE;
}

BOOL CSystemManager::GetDbasePathname(std::string& out, int)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = Text(block->dbasePathname);
    return TRUE;
}

BOOL CSystemManager::GetDbaseFilename(std::string& out, int which)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = Text(block->dbaseFilename[which == 1 ? 1 : 0]);
    return TRUE;
}

BOOL CSystemManager::SetLogDirectory(const char* directory)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    platform::CopyToField(block->logDirectory, directory != nullptr ? directory : "");
    return TRUE;
}

BOOL CSystemManager::IsSystemMemoryInitializationRequired() const
{
    return library_ != nullptr ? library_->IsCreated() : FALSE;
}

// --- Profile accessors ---

namespace {

// The vaz.ini the block names; before the profile is loaded, the one in the writable root.
std::string ProfilePath(CSystemManager& manager)
{
    std::string path;
    if (!manager.GetINIPathname(path) || path.empty()) {
        path = (platform::WritableRoot() / "vaz.ini").string();
    }
    return path;
}

// The vaz.ini the block names, or nothing while it names none.
std::string KnownProfilePath(CSystemManager& manager)
{
    std::string path;
    manager.GetINIPathname(path);
    return path;
}

} // namespace

std::string CSystemManager::GetVAZSystemProfileString(const char* section, const char* key, const char* fallback)
{
    char buffer[ProfileTextBuffer] = {};
    const DWORD length = GetPrivateProfileString(section, key, fallback != nullptr ? fallback : "", buffer,
                                                 sizeof buffer, ProfilePath(*this).c_str());
    return std::string(buffer, length);
}

BOOL CSystemManager::WriteVAZSystemProfileString(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileString(section, key, value, ProfilePath(*this).c_str());
}

UINT CSystemManager::GetVAZSystemProfileInt(const char* section, const char* key, int fallback)
{
    return GetPrivateProfileInt(section, key, fallback, ProfilePath(*this).c_str());
}

BOOL CSystemManager::WriteVAZSystemProfileInt(const char* section, const char* key, int value)
{
    return WriteVAZSystemProfileString(section, key, platform::Format("%d", value).c_str());
}

// --- System identity ---

BOOL CSystemManager::GetSystemID(CSystemID& out)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = block->systemId.Load();
    return TRUE;
}

BOOL CSystemManager::GetSystemIDString(std::string& out)
{
    CSystemID system;
    if (!GetSystemID(system)) {
        return FALSE;
    }
    system.GetIDString(out);
    return TRUE;
}

void CSystemManager::SetSystemID(const CSystemID& system)
{
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        block->systemId.Store(system);
    }
    const std::string profile = KnownProfilePath(*this);
    if (!profile.empty()) {
        WritePrivateProfileString("Preferences", "SystemName", system.GetObName().c_str(), profile.c_str());
    }
}

BOOL CSystemManager::GetSystemVersion(CVazVersionID& out)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = block->systemId.version.Load();
    return TRUE;
}

void CSystemManager::SetSystemVersion(const CVazVersionID& version)
{
    LockedBlock block(*this);
    if (block) {
        block->systemId.version.Store(version);
    }
}

BOOL CSystemManager::GetCurrentProjectID(CProjectID& out)
{
    out.SetObName("");
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out.SetObName(Text(block->currentProject));
    return TRUE;
}

void CSystemManager::SetCurrentProjectID(const CProjectID& project)
{
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        StoreText(block->currentProject, project.GetObName(), ShortTextLimit);
    }
    WriteVAZSystemProfileString("Preferences", "System Project", project.GetObName().c_str());
}

void CSystemManager::SetOperatorName(const char* name)
{
    const std::string text = name != nullptr ? name : "";
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        StoreText(block->operatorName, text, ShortTextLimit);
    }
    WriteVAZSystemProfileString("Preferences", "OperatorName", text.c_str());
}

void CSystemManager::SetAlarmState(const char* state)
{
    const std::string text = state != nullptr ? state : "";
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        StoreText(block->alarmState, text, ShortTextLimit);
    }
    WriteVAZSystemProfileString("Preferences", "AlarmState", text.c_str());
}

BOOL CSystemManager::GetDyeName(int dye, std::string& out)
{
    if (dye < 0 || dye > 3) {
        return FALSE;
    }
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = Text(block->dyeNames[dye]);
    return TRUE;
}

void CSystemManager::SetDyeName(int dye, const char* name)
{
    if (dye < 0 || dye > 3) {
        return;
    }
    const std::string text = name != nullptr ? name : "";
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        StoreText(block->dyeNames[dye], text, ShortTextLimit);
    }
    WriteVAZSystemProfileString("Preferences", platform::Format("Dye%d Name", dye + 1).c_str(), text.c_str());
}

BOOL CSystemManager::GetDyeSpectraInfo(float* spectra)
{
    if (spectra == nullptr) {
        return FALSE;
    }
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    std::memcpy(spectra, block->dyeSpectra, sizeof block->dyeSpectra);
    return TRUE;
}

BOOL CSystemManager::SetDyeSpectraInfo(const float* spectra)
{
    if (spectra == nullptr) {
        return FALSE;
    }
    {
        LockedBlock block(*this);
        if (!block) {
            return FALSE;
        }
        std::memcpy(block->dyeSpectra, spectra, sizeof block->dyeSpectra);
    }
    for (int channel = 0; channel < 4; ++channel) {
        for (int dye = 0; dye < 4; ++dye) {
            const double value = spectra[channel * 4 + dye];
            WriteVAZSystemProfileString("DefaultDyeSpectra", platform::Format("Dye%d_Ch%d", dye, channel).c_str(),
                                        platform::Format("%.7g", value).c_str());
        }
    }
    return TRUE;
}

// --- Capillary constants ---

namespace {

template <std::size_t N>
BOOL CopyModel(const std::int32_t& present, const double (&model)[N], double* out)
{
    if (present == 0 || out == nullptr) {
        return FALSE;
    }
    std::copy(model, model + N, out);
    return TRUE;
}

} // namespace

BOOL CSystemManager::GetPeakWidthModel33cm(double* coefficients)
{
    LockedBlock block(*this);
    return block ? CopyModel(block->peakWidthModelPresent, block->peakWidthModel, coefficients) : FALSE;
}

BOOL CSystemManager::GetPeakWidthModelCorrection33cm(double* coefficients)
{
    LockedBlock block(*this);
    return block ? CopyModel(block->peakWidthCorrectionPresent, block->peakWidthCorrection, coefficients) : FALSE;
}

BOOL CSystemManager::GetScaleModel33cm(double* coefficients)
{
    LockedBlock block(*this);
    return block ? CopyModel(block->scaleModelPresent, block->scaleModel, coefficients) : FALSE;
}

BOOL CSystemManager::GetOffsetModel33cm(double* coefficients)
{
    LockedBlock block(*this);
    return block ? CopyModel(block->offsetModelPresent, block->offsetModel, coefficients) : FALSE;
}

// --- Versions and states ---

BOOL CSystemManager::GetAlgorithmVersion(CVazVersionID& out, int which)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = (which != 0 ? block->fragmentAlgorithmVersion : block->sequenceAlgorithmVersion).Load();
    return TRUE;
}

void CSystemManager::SetAlgorithmVersion(const CVazVersionID& version, int which)
{
    LockedBlock block(*this);
    if (block) {
        (which != 0 ? block->fragmentAlgorithmVersion : block->sequenceAlgorithmVersion).Store(version);
    }
}

LONG CSystemManager::GetDBUpdateState()
{
    BlockAccess block(*this);
    return block ? block->dbUpdateState : 0;
}

void CSystemManager::SetDBUpdateState(LONG state)
{
    {
        LockedBlock block(*this);
        if (!block) {
            return;
        }
        block->dbUpdateState = state;
    }
    WriteVAZSystemProfileInt("DATABASE", "DBUpdateState", state);
}

ESYSTEM_OPERATING_STATE CSystemManager::GetSystemOperatingState()
{
    BlockAccess block(*this);
    return static_cast<ESYSTEM_OPERATING_STATE>(block ? block->operatingState : 0);
}

ESYSTEM_OPERATING_STATE CSystemManager::SetSystemOperatingState(ESYSTEM_OPERATING_STATE state)
{
    CSystemManagerLock lock(*this);
    BlockAccess block(*this);
    if (!block) {
        return SYSTEM_OPERATING_STATE_0;
    }
    const auto previous = static_cast<ESYSTEM_OPERATING_STATE>(block->operatingState);
    if (lock.IsLocked()) {
        block->operatingState = state;
    }
    return previous;
}

BOOL CSystemManager::IsSystemExitEnabled()
{
    BlockAccess block(*this);
    return block && block->exitDisableCount < 1 ? TRUE : FALSE;
}

BOOL CSystemManager::DisableSystemExit(BOOL disable)
{
    CSystemManagerLock lock(*this);
    BlockAccess block(*this);
    if (!block) {
        return FALSE;
    }
    const BOOL wasDisabled = block->exitDisableCount >= 1 ? TRUE : FALSE;
    if (lock.IsLocked()) {
        if (disable) {
            ++block->exitDisableCount;
        } else if (block->exitDisableCount > 0) {
            --block->exitDisableCount;
        }
    }
    return wasDisabled;
}

BOOL CSystemManager::SetSystemLogName(const std::string& name)
{
    LockedBlock block(*this);
    if (!block || block->systemLogName[0] != '\0') {
        return FALSE;
    }
    platform::CopyToField(block->systemLogName, name);
    return TRUE;
}

BOOL CSystemManager::GetSystemLogName(std::string& out)
{
    LockedBlock block(*this);
    if (!block || block->systemLogName[0] == '\0') {
        return FALSE;
    }
    out = Text(block->systemLogName);
    return TRUE;
}

// --- Published values (no busy flag) ---

std::string CSystemManager::GetSQLServerName()
{
    BlockAccess block(*this);
    return block ? Text(block->sqlServerName) : std::string();
}

void CSystemManager::SetSQLServerName(const std::string& name)
{
    BlockAccess block(*this);
    if (block) {
        platform::CopyToField(block->sqlServerName, name);
    }
}

DWORD CSystemManager::GetLaunchpadHwnd()
{
    BlockAccess block(*this);
    return block ? block->launchpadHwnd : 0;
}

void CSystemManager::SetLaunchpadHwnd(DWORD window)
{
    BlockAccess block(*this);
    if (block) {
        block->launchpadHwnd = window;
    }
}

DWORD CSystemManager::GetRegisterProcessID()
{
    BlockAccess block(*this);
    return block ? block->registerProcessId : 0;
}

void CSystemManager::SetRegisterProcessID(DWORD processId)
{
    BlockAccess block(*this);
    if (block) {
        block->registerProcessId = processId;
    }
}

BOOL CSystemManager::IsSplitDatabaseEnable()
{
    BlockAccess block(*this);
    return block && block->splitDatabase != 0 ? TRUE : FALSE;
}

int CSystemManager::GetCopyrightEndYear()
{
    BlockAccess block(*this);
    return block ? block->copyrightEndYear : 0;
}

int CSystemManager::GetTotalInstruments()
{
    BlockAccess block(*this);
    return block ? block->totalInstruments : 0;
}

BOOL CSystemManager::IsInstrumentController()
{
    BlockAccess block(*this);
    return block && block->instrumentController != 0 ? TRUE : FALSE;
}

int CSystemManager::GetSeparationLimit()
{
    BlockAccess block(*this);
    return block ? block->separationLimit : 0;
}

const char* CSystemManager::GetVAZProductName()
{
    return view_ != nullptr ? view_->productName : "";
}

const char* CSystemManager::GetDIDORName()
{
    return view_ != nullptr ? view_->modelName : "";
}

const char* CSystemManager::GetVAZImageName()
{
    return view_ != nullptr ? view_->imageName : "";
}

const char* CSystemManager::GetVAZLogoName()
{
    return view_ != nullptr ? view_->logoName : "";
}

BOOL CSystemManager::IsInvalidSerialNumb(const std::string& text)
{
    if (text.empty()) {
        return TRUE;
    }
    return text.find_first_not_of("0123456789") != std::string::npos ? TRUE : FALSE;
}

// --- Instrument ---

BOOL CSystemManager::GetInstrumentID(CInstrumentID& out)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = block->instrumentCalib.instrument.ToInstrumentID();
    return TRUE;
}

void CSystemManager::SetInstrumentID(const CInstrumentID& instrument)
{
    LockedBlock block(*this);
    if (block) {
        block->instrumentCalib.instrument = instrument;
    }
}

BOOL CSystemManager::GetInstrumentCalib(CInstrumentCalib& out)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = block->instrumentCalib;
    return TRUE;
}

void CSystemManager::SetInstrumentCalib(const CInstrumentCalib& calib)
{
    LockedBlock block(*this);
    if (block) {
        Map(calib, block->instrumentCalib);
    }
}

BOOL CSystemManager::GetInstrumentLastServiceData(platform::Time32& out)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    out = platform::Time32(static_cast<std::int64_t>(block->lastServiceDate));
    return TRUE;
}

void CSystemManager::SetInstrumentLastServiceData(const platform::Time32& time)
{
    LockedBlock block(*this);
    if (block) {
        block->lastServiceDate = static_cast<std::uint32_t>(time.GetTime());
    }
}

void CSystemManager::SetInstrumentName(const std::string& name)
{
    BlockAccess block(*this);
    if (block) {
        StoreText(block->instrumentName, name, NameTextLimit);
    }
}

void CSystemManager::SetUserName(const std::string& name)
{
    BlockAccess block(*this);
    if (block) {
        StoreText(block->userName, name, NameTextLimit);
    }
}

// --- Run states ---

void CSystemManager::SetRunState(LONG state, int instrument)
{
    LockedBlock block(*this);
    if (block && IsInstrument(instrument)) {
        block->runState[instrument - 1] = state;
    }
}

void CSystemManager::SetInstrumentRunning(BOOL running, int instrument)
{
    LockedBlock block(*this);
    if (block && IsInstrument(instrument)) {
        block->instrumentRunning[instrument - 1] = running;
    }
}

BOOL CSystemManager::SetSampleRunEnable(BOOL enable, int instrument)
{
    LockedBlock block(*this);
    if (!block || !IsInstrument(instrument)) {
        return FALSE;
    }
    block->sampleRunEnabled[instrument - 1] = enable;
    return TRUE;
}

LONG CSystemManager::GetRunState(int instrument)
{
    BlockAccess block(*this);
    if (!block) {
        return 0;
    }
    return block->runState[IsInstrument(instrument) ? instrument - 1 : 0];
}

BOOL CSystemManager::IsInstrumentRunning(int instrument)
{
    BlockAccess block(*this);
    return block && IsInstrument(instrument) && block->instrumentRunning[instrument - 1] != 0 ? TRUE : FALSE;
}

BOOL CSystemManager::IsSampleRunEnabled(int instrument)
{
    BlockAccess block(*this);
    return block && IsInstrument(instrument) && block->sampleRunEnabled[instrument - 1] != 0 ? TRUE : FALSE;
}

BOOL CSystemManager::IsAnyInstrumentNotRunning()
{
    BlockAccess block(*this);
    if (!block) {
        return FALSE;
    }
    const int count = std::clamp(block->totalInstruments, 0, InstrumentCount);
    for (int index = 0; index < count; ++index) {
        if (block->instrumentRunning[index] == 0) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CSystemManager::IsAnySampleRunEnabled()
{
    BlockAccess block(*this);
    if (!block) {
        return FALSE;
    }
    const int count = std::clamp(block->totalInstruments, 0, InstrumentCount);
    for (int index = 0; index < count; ++index) {
        if (block->sampleRunEnabled[index] != 0) {
            return TRUE;
        }
    }
    return FALSE;
}

// --- Active plate ---

BOOL CSystemManager::SetActivePlateName(const char* name)
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    StoreText(block->activePlateName, name != nullptr ? name : "", NameTextLimit);
    return TRUE;
}

BOOL CSystemManager::IsActivePlate(const char* name)
{
    if (name == nullptr) {
        return FALSE;
    }
    BlockAccess block(*this);
    if (!block) {
        return FALSE;
    }
    return std::strncmp(name, block->activePlateName, NameFieldSize) == 0 ? TRUE : FALSE;
}

BOOL CSystemManager::IsActivePlateExist()
{
    BlockAccess block(*this);
    return block && block->activePlateName[0] != '\0' ? TRUE : FALSE;
}
