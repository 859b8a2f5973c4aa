#pragma once
// CSystemManager: a program's access object on the shared system memory (SystemMemory.h). Any
// number may exist per process, also short-lived ones on the stack; they all borrow the process's
// one library object (SystemManagerDll.h), which owns the mapping.
//
// Two locks guard the block:
// - the object's own busy flag (CSystemManagerLock): a "locked" operation waits for it at most
//   six attempts 100 ms apart and, when it stays taken, gives up with its failure value (FALSE,
//   0, an empty text or NULL) and changes nothing;
// - the suite-wide mutex "SysmasterMutex", taken by every read and write of the block, locked or
//   not, so that threads and processes never see a half-written field. A program killed while
//   holding it does not block the others (the next locker takes it over).
// Without a view of the block every operation returns its failure value and writes nothing.
//
// Registrations of programs that are no longer running are dropped whenever the registry is read
// or changed, so that a killed program never blocks its next start.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "platform/ipc/ThreadMessage.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemMemory.h"

class CInstrumentCalib;
class CInstrumentID;
class CObSeqID;
class CProjectID;
class CSystemID;
class CSystemManagerDLL;
class CVazVersionID;

// The system's operating state, kept in the block; the profile gives 0 to 2, and 3 for 999 or more.
enum ESYSTEM_OPERATING_STATE : std::int32_t {
    SYSTEM_OPERATING_STATE_0 = 0,
    SYSTEM_OPERATING_STATE_1 = 1,
    SYSTEM_OPERATING_STATE_2 = 2,
    SYSTEM_OPERATING_STATE_3 = 3,
};

class CSystemManager {
public:
    // The process's library object (made and started on first use) and its view.
    CSystemManager();
    // An access object on a given library object; tests use their own blocks this way.
    explicit CSystemManager(CSystemManagerDLL& library);
    // Copies share the library object and the view and take over the busy flag's state.
    CSystemManager(const CSystemManager& other);
    CSystemManager& operator=(const CSystemManager& other);
    virtual ~CSystemManager();

    // --- Directories and the database (texts are paths of this machine) ---
    BOOL GetInstallDirectory(std::string& out);
    BOOL GetMultiMediaDirectory(std::string& out);
    BOOL GetINIPathname(std::string& out);
    BOOL GetLogDirectory(std::string& out);
    BOOL GetDbaseLogDirectory(std::string& out);
    // `which` is ignored by the directory and path; the file name is database 1's for 1, else 0's.
    BOOL GetDbaseDirectory(std::string& out, int which = 0);
    BOOL GetDbasePathname(std::string& out, int which = 0);
    BOOL GetDbaseFilename(std::string& out, int which = 0);
    // At most 259 characters are kept.
    BOOL SetLogDirectory(const char* directory);
    // Changes the database directory, file name and path and writes DBD_NAME and DBD_DIR to
    // vaz.ini; stops before changing the fields when that write fails.
    void SetDbasePathname(const char* path, int which = 0);

    // --- System profile ---
    // Loads vaz.ini into the block once per creating process (SystemProfileLoader.cpp): TRUE when
    // it is (or already was) loaded.
    BOOL InitINIFile();
    // TRUE for the whole life of the process whose library object created the block.
    BOOL IsSystemMemoryInitializationRequired() const;
    // Profile accessors on the vaz.ini the block names (without one, vaz.ini in the writable
    // root). Texts are read with at most 258 characters; an integer is written as "%d".
    std::string GetVAZSystemProfileString(const char* section, const char* key, const char* fallback);
    BOOL WriteVAZSystemProfileString(const char* section, const char* key, const char* value);
    UINT GetVAZSystemProfileInt(const char* section, const char* key, int fallback);
    BOOL WriteVAZSystemProfileInt(const char* section, const char* key, int value);

    // --- System identity ---
    BOOL GetSystemID(CSystemID& out);
    BOOL GetSystemIDString(std::string& out);
    // Also writes the name as [Preferences] SystemName when the vaz.ini path is known.
    void SetSystemID(const CSystemID& system);
    BOOL GetSystemVersion(CVazVersionID& out);
    void SetSystemVersion(const CVazVersionID& version);

    // Only the project's name travels (at most 49 characters kept; vaz.ini gets it whole).
    BOOL GetCurrentProjectID(CProjectID& out);
    void SetCurrentProjectID(const CProjectID& project);
    BOOL GetOperatorName(std::string& out);
    void SetOperatorName(const char* name);
    BOOL GetAlarmState(std::string& out);
    void SetAlarmState(const char* state);
    // Dyes 0 to 3; other numbers give FALSE and change nothing.
    BOOL GetDyeName(int dye, std::string& out);
    void SetDyeName(int dye, const char* name);
    // 16 floats, [channel][dye].
    BOOL GetDyeSpectraInfo(float* spectra);
    BOOL SetDyeSpectraInfo(const float* spectra);

    // Capillary constants of the 33 cm array: FALSE, nothing copied, while the model is absent.
    BOOL GetPeakWidthModel33cm(double* coefficients);           // 4 values
    BOOL GetPeakWidthModelCorrection33cm(double* coefficients); // 4 values
    BOOL GetScaleModel33cm(double* coefficients);               // 5 values
    BOOL GetOffsetModel33cm(double* coefficients);              // 5 values

    // `which` nonzero: the fragment analysis version; 0: the sequence analysis version.
    BOOL GetAlgorithmVersion(CVazVersionID& out, int which);
    void SetAlgorithmVersion(const CVazVersionID& version, int which);

    LONG GetDBUpdateState();
    // Also writes [DATABASE] DBUpdateState.
    void SetDBUpdateState(LONG state);
    ESYSTEM_OPERATING_STATE GetSystemOperatingState();
    // The state held before the call.
    ESYSTEM_OPERATING_STATE SetSystemOperatingState(ESYSTEM_OPERATING_STATE state);

    // Exit is enabled while the counter is below 1. DisableSystemExit(TRUE) adds one,
    // (FALSE) takes one off (never below 0); the result tells whether exit was already disabled.
    BOOL IsSystemExitEnabled();
    BOOL DisableSystemExit(BOOL disable);

    // The first name stays while the block lives: FALSE once a name is held.
    BOOL SetSystemLogName(const std::string& name);
    BOOL GetSystemLogName(std::string& out);

    std::string GetSQLServerName();
    void SetSQLServerName(const std::string& name);
    // The launcher's main window, an opaque window id.
    DWORD GetLaunchpadHwnd();
    void SetLaunchpadHwnd(DWORD window);
    DWORD GetRegisterProcessID();
    void SetRegisterProcessID(DWORD processId);
    BOOL IsSplitDatabaseEnable();
    int GetCopyrightEndYear();
    int GetTotalInstruments();
    BOOL IsInstrumentController();
    int GetSeparationLimit();
    // Pointers into the block (an empty text without one); valid while the library object lives.
    const char* GetVAZProductName();
    const char* GetDIDORName();
    const char* GetVAZImageName();
    const char* GetVAZLogoName();

    BOOL IsHTMLHelpEnabled() const { return TRUE; }
    BOOL IsOldFragmentDisabled() const { return TRUE; }
    int GetAnalysisAppConfig() const { return 2; }
    // TRUE for an empty text or one holding anything but decimal digits.
    static BOOL IsInvalidSerialNumb(const std::string& text);

    // --- Instrument ---
    BOOL GetInstrumentID(CInstrumentID& out);
    void SetInstrumentID(const CInstrumentID& instrument);
    BOOL GetInstrumentCalib(CInstrumentCalib& out);
    void SetInstrumentCalib(const CInstrumentCalib& calib);
    BOOL GetInstrumentLastServiceData(platform::Time32& out);
    void SetInstrumentLastServiceData(const platform::Time32& time);
    BOOL GetInstrumentName(std::string& out);
    BOOL GetUserName(std::string& out);
    // The first 127 characters are kept.
    void SetInstrumentName(const std::string& name);
    void SetUserName(const std::string& name);

    // Instruments 1 to 4; other numbers change nothing.
    void SetRunState(LONG state, int instrument);
    void SetInstrumentRunning(BOOL running, int instrument);
    BOOL SetSampleRunEnable(BOOL enable, int instrument);
    // Instrument 1's state for any other number.
    LONG GetRunState(int instrument);
    BOOL IsInstrumentRunning(int instrument);
    BOOL IsSampleRunEnabled(int instrument);
    // Over instruments 1 to the number of instruments (at most 4).
    BOOL IsAnyInstrumentNotRunning();
    BOOL IsAnySampleRunEnabled();

    // At most 127 characters; NULL empties the name.
    BOOL SetActivePlateName(const char* name);
    BOOL IsActivePlate(const char* name);
    BOOL IsActivePlateExist();

    // --- Program table (ProgramTable.h) ---
    // The exe file name or program name of id 0 to 15 (empty for rows without a program); FALSE
    // and an empty text for other ids.
    static BOOL GetAppEXEPathname(int appId, std::string& out);
    static BOOL GetAppName(int appId, std::string& out);

    // --- Registry of running programs ---
    // The slot of id 0 to 15 in the block, read and written by the caller without a lock; NULL
    // for other ids or without the block.
    VazAppInstances* GetAppInstances(int appId);
    // The first in-use instance of `appId` with that process (thread) id, or NULL; `index` gets
    // its position (0 when none) and `slot` the id's slot. The caller holds the block's mutex.
    VazAppInfo* GetAppInfoForProcess(int appId, DWORD processId, int& index, VazAppInstances*& slot);
    VazAppInfo* GetAppInfoForThread(int appId, DWORD threadId, int& index, VazAppInstances*& slot);

    // A process that registers again only refreshes its thread id; the eleventh instance is
    // refused. The multiple-instances flag becomes 1 with `multipleAllowed` or a second instance.
    BOOL RegisterApp(int appId, DWORD processId, DWORD threadId, BOOL multipleAllowed);
    // TRUE also when the process was not registered.
    BOOL UnRegisterApp(int appId, DWORD processId);
    DWORD GetAppProcessID(int appId);
    DWORD GetAppThreadID(int appId);
    DWORD GetAppProcessID(int appId, DWORD threadId);
    DWORD GetAppThreadID(int appId, DWORD processId);
    int GetNumberOfInstances(int appId);
    BOOL AreMultipleInstancesAllowed(int appId);
    int GetRegisteredInstances(int appId, std::vector<VazAppInfo>& out);
    // The thread id of the first instance of any program with that process id; `appId` gets its
    // application id, -1 when none.
    DWORD GetProcessThreadID(DWORD processId, int& appId);
    // A program other than the launcher and the data manager (and the genotype controller when
    // `ignoreGenotypeController`) is registered.
    BOOL OtherAppsRunning(BOOL ignoreGenotypeController);
    BOOL MainAppRunning();
    BOOL RegisterMainApp(DWORD processId, DWORD threadId);
    BOOL UnRegisterMainApp(DWORD processId);
    DWORD GetMainAppProcessID();
    DWORD GetMainAppThreadID();
    // Posts to the main thread of every registered instance; results are not checked.
    void BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // A handler value (opaque, 0 = none) per application id, owned by the process of the id's
    // first instance. A new handler is taken only while the id has none.
    BOOL SetStatusHandler(DWORD handler, int appId, DWORD processId);
    DWORD GetStatusHandler(DWORD processId);

    // --- Texts and object ids handed between programs as tokens ---
    // Text tokens are 1 to 100, object id tokens 101 to 200; 0 means none.
    WORD StoreGlobalString(const char* text);
    BOOL GetGlobalString(WORD token, std::string& text);
    void DeleteGlobalData(WORD token);
    static BOOL IsGlobalIDToken(WORD token) { return token > 100 ? TRUE : FALSE; }
    WORD StoreGlobalID(const CObSeqID* id);
    // A new id rebuilt from the token's text; null below 101 or when there is none.
    std::unique_ptr<CObSeqID> GetGlobalID(WORD token);

    // The library object this access object borrows.
    CSystemManagerDLL* GetLibrary() const { return library_; }

private:
    friend class CSystemManagerLock;
    friend class BlockAccess;

    std::atomic<LONG> busy_{0};
    CSystemManagerDLL* library_ = nullptr;
    SystemMemory* view_ = nullptr;
};

// Scoped hold of one access object's busy flag (see above).
class CSystemManagerLock {
public:
    explicit CSystemManagerLock(CSystemManager& manager);
    ~CSystemManagerLock() { Unlock(); }
    CSystemManagerLock(const CSystemManagerLock&) = delete;
    CSystemManagerLock& operator=(const CSystemManagerLock&) = delete;

    bool IsLocked() const { return acquired_; }
    void Unlock();

    static constexpr int Attempts = 6;
    static constexpr unsigned RetryMs = 100;

private:
    bool acquired_ = false;
    CSystemManager* manager_;
};
