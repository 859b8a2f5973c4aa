// The application object itself: the framework part (message loop, command line, profile), the
// common start-up and end, the accessors and the GetMessage hooks.
#include "system/sysmaster/VazBaseApp.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "inc/ApplicationProfile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "system/faultinfo/ComErrFunctions.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/ProcessMap.h"
#include "system/sysmaster/SystemStatusHelper.h"
#include "system/sysmaster/VazCommandLineInfo.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/VersionID.h"

namespace {

std::atomic<CVazBaseApp*> currentApp{nullptr};

// The arguments after the program name, as the process was started.
std::vector<std::string> ProcessArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

DWORD OwnProcessId()
{
    return static_cast<DWORD>(getpid());
}

// Programs that keep a profile of their own beside vaz.ini: the launcher, the run-control
// instances, the sequence analysis program, the older fragment program, the sequence investigator.
bool HasOwnProfile(EWYN_APP_ID id)
{
    return (id >= APP_ID_LAUNCHPAD && id <= APP_ID_RUNPILOT4) || id == APP_ID_CALLSTATION ||
           id == APP_ID_VAZFRAGMENT || id == APP_ID_READCOMPARE;
}

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

} // namespace

CVazBaseApp::CVazBaseApp(EWYN_APP_ID appID, BOOL bMultipleInstances)
    : CVazSystemChecks(nullptr, nullptr),
      m_nThreadID(platform::GetCurrentThreadId()),
      m_messageQueue(platform::MessageQueue::Create()),
      m_commandLine(ProcessArguments()),
      m_strAppName(program_invocation_short_name),
      m_eAppID(appID),
      m_bMultipleInstances(bMultipleInstances),
      m_pGetMessageHooks(std::make_unique<CGetMessageHooks>(10))
{
    CheckWindowsVersion();
    currentApp.store(this);
}

CVazBaseApp::~CVazBaseApp()
{
    m_pPassedID.reset();
    m_pProcessMap.reset();
    m_pSystemManager.reset();
    m_pGetMessageHooks.reset();
    CVazBaseApp* self = this;
    currentApp.compare_exchange_strong(self, nullptr);
}

CVazBaseApp* CVazBaseApp::GetVazApp()
{
    return currentApp.load();
}

// ---- The framework part ---------------------------------------------------------------------

void CVazBaseApp::SetCommandLine(std::vector<std::string> arguments)
{
    m_commandLine = std::move(arguments);
}

std::string CVazBaseApp::GetProfileString(const char* section, const char* key, const char* fallback) const
{
    return platform::ProfileFile(m_strProfileName.empty() ? ApplicationProfile::Path() : m_strProfileName)
        .ReadString(section, key, fallback != nullptr ? fallback : "");
}

BOOL CVazBaseApp::WriteProfileString(const char* section, const char* key, const char* value)
{
    platform::ProfileFile profile(m_strProfileName.empty() ? ApplicationProfile::Path() : m_strProfileName);
    return profile.WriteString(section, key, value != nullptr ? value : "") == 0 ? TRUE : FALSE;
}

int CVazBaseApp::Run()
{
    while (PumpMessage()) {
    }
    return ExitInstance();
}

BOOL CVazBaseApp::PumpMessage()
{
    if (!m_messageQueue) {
        return FALSE;
    }
    platform::ThreadMessage received;
    const BOOL got = m_messageQueue->GetMessage(received);
    if (got != TRUE) {
        if (got == FALSE) {
            m_exitCode = static_cast<int>(received.wParam);
        }
        return FALSE;
    }
    MSG message{0, received.message, received.wParam, received.lParam, received.senderProcessId};
    PreTranslateMessage(&message);
    return TRUE;
}

BOOL CVazBaseApp::PumpWaitingMessages()
{
    if (!m_messageQueue) {
        return FALSE;
    }
    platform::ThreadMessage received;
    while (m_messageQueue->PeekMessage(received, true)) {
        if (received.message == WM_QUIT) {
            m_exitCode = static_cast<int>(received.wParam);
            return FALSE;
        }
        MSG message{0, received.message, received.wParam, received.lParam, received.senderProcessId};
        PreTranslateMessage(&message);
    }
    return TRUE;
}

void CVazBaseApp::ProcessModalLoopMessages(int code)
{
    if (!m_messageQueue) {
        return;
    }
    platform::ThreadMessage received;
    while (m_messageQueue->PeekMessage(received, true)) {
        if (received.message == WM_QUIT) {
            // The main loop ends with it once the modal loop is over.
            platform::PostQuitMessage(static_cast<int>(received.wParam));
            return;
        }
        MSG message{0, received.message, received.wParam, received.lParam, received.senderProcessId};
        ProcessMessageFilter(code, &message);
    }
}

BOOL CVazBaseApp::DispatchThreadMessage(MSG* message)
{
    if (message == nullptr || message->hwnd != 0) {
        return FALSE;
    }
    const WPARAM wParam = message->wParam;
    const LPARAM lParam = message->lParam;
    switch (message->message) {
    case VAZ_DISPLAY_APP: OnVazDisplayApp(wParam, lParam); return TRUE;
    case VAZ_OPEN_FILE: OnVazOpenFile(wParam, lParam); return TRUE;
    case VAZ_CLOSE_APP: OnVazCloseApp(wParam, lParam); return TRUE;
    case VAZ_APP_OPENED: OnVazAppOpened(wParam, lParam); return TRUE;
    case VAZ_APP_CLOSED: OnVazAppClosed(wParam, lParam); return TRUE;
    case VAZ_APP_OPEN_FAILED: OnVazAppOpenFailed(wParam, lParam); return TRUE;
    case VAZ_GOTO_APP_OPENED: OnVazGotoAppOpened(wParam, lParam); return TRUE;
    case VAZ_GOTO_APP_FAILED: OnVazGotoAppFailed(wParam, lParam); return TRUE;
    case VAZ_APP_CLOSE_CANCELLED: OnVazAppCloseCancelled(wParam, lParam); return TRUE;
    default: return FALSE;
    }
}

BOOL CVazBaseApp::PreTranslateMessage(MSG* message)
{
    if (m_pGetMessageHooks && m_pGetMessageHooks->Offer(message)) {
        return TRUE;
    }
    // The framework's own pre-translation dispatches thread messages through the message map.
    return message != nullptr && message->hwnd == 0 ? DispatchThreadMessage(message) : FALSE;
}

BOOL CVazBaseApp::ProcessMessageFilter(int code, MSG* message)
{
    const bool modalLoop = code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX || code == MSGF_MENU ||
                           code == MSGF_SCROLLBAR || code == MSGF_NEXTWINDOW ||
                           (code >= MSGF_COMMCTRL_BEGINDRAG && code <= MSGF_COMMCTRL_TOOLBARCUST);
    if (message != nullptr && message->hwnd == 0 && modalLoop) {
        if (message->message == VAZ_CLOSE_APP) {
            message->wParam = 1;
        }
        DispatchThreadMessage(message);
        return TRUE;
    }
    return FALSE;
}

BOOL CVazBaseApp::OnCommand(UINT command)
{
    if (command == ID_APP_ABOUT) {
        OnAppAbout();
        return TRUE;
    }
    return FALSE;
}

// ---- Start-up and end -----------------------------------------------------------------------

BOOL CVazBaseApp::InitInstance()
{
    return DoVazBaseInitInstance();
}

BOOL CVazBaseApp::DoVazBaseInitInstance()
{
    m_bClosing = FALSE;
    m_bRegistered = FALSE;
    ProcessErrorMsg(static_cast<DWORD>(0), FALSE, APP_ID_NONE); // the last error starts at 0
    m_nCloseDisable.store(0);
    m_bCloseRefusal = FALSE;

    if (!m_pSystemManager) {
        m_pSystemManager = std::make_unique<CSystemManager>();
    }
    SetSystemManager(m_pSystemManager.get());

    CVazCommandLineInfo commandLine(1);
    ParseCommandLine(commandLine);
    m_bStandAlone = commandLine.IsStandAlone();
    m_dwParentThreadID = commandLine.GetParentThreadID();
    m_wToken = commandLine.GetToken();

    m_pPassedID.reset();
    m_strPassedText.clear();

    const BOOL firstProcess = m_pSystemManager->IsSystemMemoryInitializationRequired();
    if (firstProcess) {
        m_pSystemManager->InitINIFile();
    }

    // The profile: vaz.ini itself, or a file named after the program beside it. Without a known
    // vaz.ini the one of the writable root stands in (nothing is written to a drive root).
    std::string profile;
    if (!m_pSystemManager->GetINIPathname(profile) || profile.empty()) {
        profile = (platform::WritableRoot() / "vaz.ini").string();
    }
    if (HasOwnProfile(m_eAppID)) {
        const std::size_t separator = LastSeparator(profile);
        if (separator != std::string::npos) {
            profile.erase(separator + 1);
        }
        profile += ProgramBaseName(m_eAppID) + ".ini";
    }
    m_strProfileName = profile;
    ApplicationProfile::SetPath(profile);

    std::string installDirectory;
    m_pSystemManager->GetInstallDirectory(installDirectory);
    m_strHelpFilePath = installDirectory + "\\HELP\\VAZMk1.CHM";

    if (!firstProcess) {
        const int instances = GetNumberOfInstancesForThisApp();
        if (instances > 0 && !HandleMultipleInstance(instances)) {
            return FALSE;
        }
    }

    _LoadStdProfileSettings(0);

    if (m_eAppID >= 0) {
        if (m_eAppID != 14) {
            m_pSystemManager->RegisterApp(m_eAppID, OwnProcessId(), m_nThreadID, m_bMultipleInstances);
        }
        m_bRegistered = TRUE;
        if (m_eAppID == APP_ID_LAUNCHPAD) {
            m_pSystemManager->RegisterMainApp(OwnProcessId(), m_nThreadID);
        }
    }

    if (m_wToken != 0) {
        m_bTokenIsID = CSystemManager::IsGlobalIDToken(m_wToken);
        bool pickedUp = false;
        if (m_bTokenIsID) {
            m_pPassedID = m_pSystemManager->GetGlobalID(m_wToken);
            pickedUp = m_pPassedID != nullptr;
        } else {
            pickedUp = m_pSystemManager->GetGlobalString(m_wToken, m_strPassedText) && !m_strPassedText.empty();
        }
        m_pSystemManager->DeleteGlobalData(m_wToken);
        if (!pickedUp) {
            m_bTokenIsID = FALSE;
            m_wToken = 0;
        }
    }

    m_pStatusHelper = std::make_unique<CSystemStatusHelper>();
    SetStatusHelper(m_pStatusHelper.get());
    m_pStatusHelper->SetLogFile(GetLogFileName());
    m_pStatusHelper->SetReport(GetStatusReportConfig());
    m_pStatusHelper->SetWarningLimit(GetVirtualMemWarningLimit());
    if (m_bNT5) {
        m_pStatusHelper->AllowForegroundForAll();
    }
    return TRUE;
}

void CVazBaseApp::EndInitInstance(BOOL bSuccess)
{
    if (bSuccess) {
        PostParentApp(VAZ_APP_OPENED, 0);
    } else {
        PostParentApp(VAZ_APP_OPEN_FAILED, static_cast<DWORD>(GetLastError()));
    }
}

int CVazBaseApp::ExitInstance()
{
    PostParentApp(VAZ_APP_CLOSED, 0);
    if (m_bRegistered && m_eAppID >= 0 && m_pSystemManager) {
        m_pSystemManager->UnRegisterApp(m_eAppID, OwnProcessId());
        m_bRegistered = FALSE;
        if (m_eAppID == APP_ID_LAUNCHPAD) {
            m_pSystemManager->UnRegisterMainApp(OwnProcessId());
        }
    }
    SetSystemManager(nullptr);
    m_pSystemManager.reset();
    SetStatusHelper(nullptr);
    m_pStatusHelper.reset();
    ComErr_Clear();
    return m_exitCode;
}

void CVazBaseApp::ParseCommandLine(CCommandLineInfo& info)
{
    if (dynamic_cast<CVazCommandLineInfo*>(&info) != nullptr) {
        ParseCommandLineArguments(m_commandLine, info);
        return;
    }
    CVazCommandLineInfo full(0);
    ParseCommandLineArguments(m_commandLine, full);
    full.GetStandardCommands(info);
}

BOOL CVazBaseApp::HandleMultipleInstance(int /*nInstances*/)
{
    return m_bMultipleInstances;
}

void CVazBaseApp::_LoadStdProfileSettings(UINT /*nMaxMRU*/)
{
    m_nPreviewPages = static_cast<int>(GetVAZSystemProfileInt("Settings", "PreviewPages", 0));
}

int CVazBaseApp::GetNumberOfInstancesForThisApp()
{
    if (!m_pSystemManager || m_eAppID < 0) {
        return 0;
    }
    return m_pSystemManager->GetNumberOfInstances(m_eAppID);
}

BOOL CVazBaseApp::CreateProcessMap()
{
    if (m_pProcessMap) {
        return TRUE;
    }
    if (!m_pSystemManager) {
        return FALSE;
    }
    m_pProcessMap = std::make_unique<CSystemProcessMap>(this, m_pSystemManager.get());
    return TRUE;
}

// ---- Accessors ------------------------------------------------------------------------------

BOOL CVazBaseApp::GetINIPathname(std::string& out)
{
    out.clear();
    return m_pSystemManager ? m_pSystemManager->GetINIPathname(out) : FALSE;
}

BOOL CVazBaseApp::GetInstallDirectory(std::string& out)
{
    out.clear();
    return m_pSystemManager ? m_pSystemManager->GetInstallDirectory(out) : FALSE;
}

BOOL CVazBaseApp::GetDbaseDirectory(std::string& out)
{
    out.clear();
    return m_pSystemManager ? m_pSystemManager->GetDbaseDirectory(out, 0) : FALSE;
}

BOOL CVazBaseApp::GetAppVersionID(CVazVersionID& version)
{
    version.SetDefaultValues();
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.string().size() > 259) {
        return FALSE;
    }
    return version.ReadFileVersion(program.c_str(), nullptr);
}

void CVazBaseApp::CheckWindowsVersion()
{
    m_bNT5 = FALSE;
    m_bXP = FALSE;
}

std::string CVazBaseApp::GetVAZSystemProfileString(const char* section, const char* key, const char* fallback)
{
    return m_pSystemManager ? m_pSystemManager->GetVAZSystemProfileString(section, key, fallback) : std::string();
}

BOOL CVazBaseApp::WriteVAZSystemProfileString(const char* section, const char* key, const char* value)
{
    return m_pSystemManager ? m_pSystemManager->WriteVAZSystemProfileString(section, key, value) : FALSE;
}

UINT CVazBaseApp::GetVAZSystemProfileInt(const char* section, const char* key, int fallback)
{
    return m_pSystemManager ? m_pSystemManager->GetVAZSystemProfileInt(section, key, fallback)
                            : static_cast<UINT>(fallback);
}

BOOL CVazBaseApp::WriteVAZSystemProfileInt(const char* section, const char* key, int value)
{
    return m_pSystemManager ? m_pSystemManager->WriteVAZSystemProfileInt(section, key, value) : FALSE;
}

BOOL CVazBaseApp::IsOldFragmentDisabled()
{
    return m_pSystemManager ? m_pSystemManager->IsOldFragmentDisabled() : TRUE;
}

void CVazBaseApp::SetLaunchpadHwnd(DWORD window)
{
    if (m_pSystemManager) {
        m_pSystemManager->SetLaunchpadHwnd(window);
    }
}

DWORD CVazBaseApp::GetLaunchpadHwnd()
{
    return m_pSystemManager ? m_pSystemManager->GetLaunchpadHwnd() : 0;
}

// ---- GetMessage hooks -----------------------------------------------------------------------

void* CVazBaseApp::AddGetMessageHook(GetMessageHookFunction function, void* userData)
{
    return m_pGetMessageHooks->Add(function, userData);
}

void CVazBaseApp::RemoveGetMessageHook(void* handle)
{
    m_pGetMessageHooks->Remove(handle);
}
