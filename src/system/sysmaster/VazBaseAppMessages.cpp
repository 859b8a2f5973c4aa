// The thread messages between programs: posting to the parent and to the main program, reaching
// other programs, the handlers of messages 10325 to 10333, and the close protocol with its
// refusal.
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/ProcessMap.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

constexpr const char* CloseRefusalText =
    "\nPlease complete or cancel the current operation\n\nbefore exiting the VAZ Sequencing system.\n\n";

LPARAM OwnProcessId()
{
    return static_cast<LPARAM>(getpid());
}

// A stand-alone program that asks for the genotype controller counts as started by the suite from
// then on.
constexpr EWYN_APP_ID GenotypeController = APP_ID_NYQCTRL;

} // namespace

// ---- Posting --------------------------------------------------------------------------------

LONG CVazBaseApp::PostParentApp(UINT message, WPARAM wParam)
{
    return PostParentApp(message, wParam, OwnProcessId());
}

LONG CVazBaseApp::PostParentApp(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsStandAloneApp() || m_dwParentThreadID == 0) {
        return VAZ_POST_OK;
    }
    if (!platform::PostThreadMessage(m_dwParentThreadID, message, wParam, lParam)) {
        ProcessErrorMsg(FALSE, APP_ID_NONE);
        return VAZ_POST_FAILED;
    }
    return VAZ_POST_OK;
}

LONG CVazBaseApp::PostMainApp(UINT message, WPARAM wParam)
{
    return PostMainApp(message, wParam, OwnProcessId());
}

LONG CVazBaseApp::PostMainApp(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsStandAloneApp() || !m_pSystemManager) {
        return VAZ_POST_OK;
    }
    const DWORD mainThread = m_pSystemManager->GetMainAppThreadID();
    if (mainThread == 0) {
        ProcessErrorMsg(FALSE, APP_ID_NONE);
        return VAZ_NO_MAIN_APP;
    }
    if (!platform::PostThreadMessage(mainThread, message, wParam, lParam)) {
        ProcessErrorMsg(FALSE, APP_ID_NONE);
        return VAZ_POST_FAILED;
    }
    return VAZ_POST_OK;
}

void CVazBaseApp::PostCloseCancelled()
{
    PostParentApp(VAZ_APP_CLOSE_CANCELLED, 0);
}

BOOL CVazBaseApp::IsStandAloneApp()
{
    return m_bStandAlone;
}

// ---- Reaching other programs ----------------------------------------------------------------

WORD CVazBaseApp::StoreForHandOver(const char* text)
{
    return text != nullptr && m_pSystemManager ? m_pSystemManager->StoreGlobalString(text) : 0;
}

WORD CVazBaseApp::StoreForHandOver(const CObSeqID* object)
{
    return object != nullptr && m_pSystemManager ? m_pSystemManager->StoreGlobalID(object) : 0;
}

LONG CVazBaseApp::GoToApp(EWYN_APP_ID id, const char* text)
{
    if (id == GenotypeController && IsStandAloneApp()) {
        m_bStandAlone = FALSE;
    }
    const WORD token = StoreForHandOver(text);
    const LONG result = GoToApp(id, token);
    if (result != VAZ_POST_OK && token != 0 && m_pSystemManager) {
        m_pSystemManager->DeleteGlobalData(token);
    }
    return result;
}

LONG CVazBaseApp::GoToApp(EWYN_APP_ID id, const CObSeqID* object)
{
    const WORD token = StoreForHandOver(object);
    const LONG result = GoToApp(id, token);
    if (result != VAZ_POST_OK && token != 0 && m_pSystemManager) {
        m_pSystemManager->DeleteGlobalData(token);
    }
    return result;
}

LONG CVazBaseApp::GoToApp(EWYN_APP_ID id, WORD token)
{
    if (m_bNT5 && m_pSystemManager) {
        m_pSystemManager->SetRegisterProcessID(static_cast<DWORD>(OwnProcessId()));
    }
    return PostMainApp(VAZ_GOTO_APP, MAKELONG(static_cast<WORD>(id), token));
}

DWORD CVazBaseApp::OpenChildApp(EWYN_APP_ID id, const char* text)
{
    return OpenChildApp(id, StoreForHandOver(text));
}

DWORD CVazBaseApp::OpenChildApp(EWYN_APP_ID id, const CObSeqID* object)
{
    return OpenChildApp(id, StoreForHandOver(object));
}

DWORD CVazBaseApp::OpenChildApp(EWYN_APP_ID id, WORD token)
{
    if (!CreateProcessMap()) {
        return 0;
    }
    if (m_pProcessMap->GetNumberOfChildren(id) > 0) {
        return m_pProcessMap->OpenChildApp(id, token);
    }
    if (m_pSystemManager->GetNumberOfInstances(id) <= 0 || m_pSystemManager->AreMultipleInstancesAllowed(id)) {
        return m_pProcessMap->CreateChildApp(id, token);
    }
    return OpenRunningInstance(id, token);
}

DWORD CVazBaseApp::OpenRunningInstance(EWYN_APP_ID id, WORD token)
{
    // One instance runs that may not be doubled: it gets the data.
    const DWORD processId = m_pSystemManager->GetAppProcessID(id);
    const DWORD threadId = m_pSystemManager->GetAppThreadID(id);
    if (threadId != 0 && !platform::PostThreadMessage(threadId, VAZ_OPEN_FILE, token, OwnProcessId())) {
        ProcessErrorMsg(TRUE, APP_ID_NONE);
        m_pSystemManager->DeleteGlobalData(token);
    }
    return processId;
}

DWORD CVazBaseApp::CreateChildApp(EWYN_APP_ID id, const char* text)
{
    return CreateChildApp(id, StoreForHandOver(text));
}

DWORD CVazBaseApp::CreateChildApp(EWYN_APP_ID id, const CObSeqID* object)
{
    return CreateChildApp(id, StoreForHandOver(object));
}

DWORD CVazBaseApp::CreateChildApp(EWYN_APP_ID id, WORD token)
{
    if (!CreateProcessMap()) {
        return 0;
    }
    DWORD registered = 0;
    if (!m_pProcessMap->IsAppReallyExist(id, registered)) {
        m_pSystemManager->UnRegisterApp(id, registered);
    }
    if (m_pSystemManager->GetNumberOfInstances(id) > 0 && !m_pSystemManager->AreMultipleInstancesAllowed(id)) {
        const DWORD result = OpenChildApp(id, token);
        // This program's own handlers see the same reply as from a child that started.
        if (result != 0) {
            platform::PostThreadMessage(m_nThreadID, VAZ_APP_OPENED, 0, static_cast<LPARAM>(result));
        } else {
            platform::PostThreadMessage(m_nThreadID, VAZ_APP_OPEN_FAILED, static_cast<DWORD>(GetLastError()), 0);
        }
        return result;
    }
    return m_pProcessMap->CreateChildApp(id, token);
}

DWORD CVazBaseApp::OpenApp(EWYN_APP_ID id, const char* text)
{
    return OpenApp(id, StoreForHandOver(text));
}

DWORD CVazBaseApp::OpenApp(EWYN_APP_ID id, const CObSeqID* object)
{
    return OpenApp(id, StoreForHandOver(object));
}

DWORD CVazBaseApp::OpenApp(EWYN_APP_ID id, WORD token)
{
    if (!CreateProcessMap()) {
        return 0;
    }
    if (m_pSystemManager->GetNumberOfInstances(id) <= 0 || m_pSystemManager->AreMultipleInstancesAllowed(id)) {
        return m_pProcessMap->CreateApp(id, token);
    }
    return OpenRunningInstance(id, token);
}

DWORD CVazBaseApp::CreateApp(EWYN_APP_ID id, const char* text)
{
    return CreateApp(id, StoreForHandOver(text));
}

DWORD CVazBaseApp::CreateApp(EWYN_APP_ID id, const CObSeqID* object)
{
    return CreateApp(id, StoreForHandOver(object));
}

DWORD CVazBaseApp::CreateApp(EWYN_APP_ID id, WORD token)
{
    if (!CreateProcessMap()) {
        return 0;
    }
    if (m_pSystemManager->GetNumberOfInstances(id) > 0 && !m_pSystemManager->AreMultipleInstancesAllowed(id)) {
        return OpenApp(id, token);
    }
    return m_pProcessMap->CreateApp(id, token);
}

LONG CVazBaseApp::CloseChildApp(DWORD processID)
{
    return m_pProcessMap ? m_pProcessMap->CloseChildApp(processID) : 0;
}

LONG CVazBaseApp::CloseAllChildApps(EWYN_APP_ID id)
{
    return m_pProcessMap ? m_pProcessMap->CloseAllChildApps(id) : 0;
}

LONG CVazBaseApp::CloseAllChildApps()
{
    return m_pProcessMap ? m_pProcessMap->CloseAllChildApps() : 0;
}

BOOL CVazBaseApp::AreAnyChildrenAlive()
{
    return m_pProcessMap ? m_pProcessMap->AreAnyChildrenAlive() : FALSE;
}

// ---- Closing --------------------------------------------------------------------------------

void CVazBaseApp::CloseVazApp()
{
    if (!AreAnyChildrenAlive()) {
        CloseMainWindow();
        return;
    }
    m_bClosing = TRUE;
    if (!m_pProcessMap->AreAnyChildrenAlive()) {
        CloseMainWindow();
    } else {
        CloseAllChildApps();
    }
}

BOOL CVazBaseApp::QueryCloseVazApp()
{
    return TRUE;
}

BOOL CVazBaseApp::DisplayVazApp()
{
    return TRUE;
}

BOOL CVazBaseApp::DisableAppClose(BOOL bDisable)
{
    const BOOL couldClose = CanAppBeClosed();
    if (bDisable) {
        m_nCloseDisable.fetch_add(1);
    } else {
        m_nCloseDisable.fetch_sub(1);
    }
    return couldClose;
}

BOOL CVazBaseApp::CanAppBeClosed() const
{
    return m_nCloseDisable.load() < 1 ? TRUE : FALSE;
}

BOOL CVazBaseApp::DisableSystemExit(BOOL bDisable)
{
    return m_pSystemManager ? m_pSystemManager->DisableSystemExit(bDisable) : TRUE;
}

BOOL CVazBaseApp::IsSystemExitEnabled()
{
    return m_pSystemManager ? m_pSystemManager->IsSystemExitEnabled() : TRUE;
}

void CVazBaseApp::DoOpenFile(const CObSeqID* /*object*/) {}

void CVazBaseApp::DoOpenFile(const std::string& /*text*/) {}

BOOL CVazBaseApp::AreAnyDocumentsModified()
{
    return FALSE;
}

void CVazBaseApp::CloseMainWindow()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->IsWindow()) {
        m_pMainWnd->PostClose();
    }
}

void CVazBaseApp::ReleasePassedData()
{
    m_pPassedID.reset();
    m_wToken = 0;
    m_strPassedText.clear();
}

// ---- Handlers -------------------------------------------------------------------------------

void CVazBaseApp::OnVazOpenFile(WPARAM wParam, LPARAM lParam)
{
    ReleasePassedData();
    OnVazDisplayApp(SW_SHOW, lParam);
    const WORD token = static_cast<WORD>(wParam & 0xFFFFu);
    if (token == 0 || !m_pSystemManager) {
        return;
    }
    m_wToken = token;
    bool opened = false;
    if (CSystemManager::IsGlobalIDToken(token)) {
        m_pPassedID = m_pSystemManager->GetGlobalID(token);
        if (m_pPassedID) {
            DoOpenFile(m_pPassedID.get());
            opened = true;
        }
    } else if (m_pSystemManager->GetGlobalString(token, m_strPassedText)) {
        DoOpenFile(m_strPassedText);
        opened = true;
    }
    m_pSystemManager->DeleteGlobalData(token);
    if (!opened) {
        m_wToken = 0;
    }
}

void CVazBaseApp::OnVazDisplayApp(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!DisplayVazApp()) {
        return;
    }
    VazMainWindow* window = m_pMainWnd;
    if (window == nullptr || !window->IsWindow()) {
        return;
    }
    int command = static_cast<int>(wParam);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    const bool minimized = window->GetWindowPlacement(placement) && placement.showCmd == SW_SHOWMINIMIZED;
    const bool restoring = (command == SW_RESTORE || command == SW_SHOW) && minimized;
    if (restoring) {
        command = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0 ? SW_SHOWMAXIMIZED : SW_RESTORE;
    }
    if (!window->ShowWindow(command)) {
        ProcessErrorMsg(FALSE, APP_ID_NONE);
    }
    if (!restoring && m_bNT5 && window->IsVisible() && window->GetWindowPlacement(placement) &&
        placement.showCmd != SW_SHOWMINIMIZED) {
        // Minimising and showing again brings a window of a background process to the front.
        if (placement.showCmd == SW_SHOWMAXIMIZED) {
            window->ShowWindow(SW_MINIMIZE);
            if (!window->ShowWindow(SW_SHOWMAXIMIZED)) {
                ProcessErrorMsg(FALSE, APP_ID_NONE);
            }
        } else {
            window->ShowWindow(SW_MINIMIZE);
            placement.showCmd = SW_SHOWNORMAL;
            window->SetWindowPlacement(placement);
        }
    }
    if (!window->SetForegroundWindow()) {
        ProcessErrorMsg(FALSE, APP_ID_NONE);
    }
}

void CVazBaseApp::OnVazCloseApp(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!QueryCloseVazApp()) {
        return;
    }
    VazMainWindow* window = m_pMainWnd;
    if (window == nullptr || !window->IsWindow()) {
        return;
    }
    if (wParam == 0 && CanAppBeClosed() && window->IsEnabled()) {
        if (AreAnyDocumentsModified()) {
            OnVazDisplayApp(SW_SHOW, 0);
        }
        window->PostClose();
        return;
    }
    OnVazDisplayApp(SW_SHOW, 0);
    if (!m_bCloseRefusal) {
        m_bCloseRefusal = TRUE;
        platform::CurrentPrompter().MessageBox(CloseRefusalText, m_strAppName, MB_OK);
        m_bCloseRefusal = FALSE;
    }
    PostCloseCancelled();
}

void CVazBaseApp::OnVazAppOpened(WPARAM wParam, LPARAM lParam)
{
    if (m_pProcessMap) {
        m_pProcessMap->OnVazAppOpened(wParam, lParam);
    }
}

void CVazBaseApp::OnVazAppClosed(WPARAM wParam, LPARAM lParam)
{
    if (!m_pProcessMap) {
        return;
    }
    m_pProcessMap->OnVazAppClosed(wParam, lParam);
    if (m_bClosing && !m_pProcessMap->AreAnyChildrenAlive()) {
        CloseMainWindow();
    }
}

void CVazBaseApp::OnVazAppOpenFailed(WPARAM wParam, LPARAM lParam)
{
    OnVazAppClosed(wParam, lParam);
}

void CVazBaseApp::OnVazGotoAppOpened(WPARAM /*wParam*/, LPARAM /*lParam*/) {}

void CVazBaseApp::OnVazGotoAppFailed(WPARAM wParam, LPARAM lParam)
{
    ProcessErrorMsg(static_cast<DWORD>(lParam), TRUE, static_cast<EWYN_APP_ID>(static_cast<int>(wParam)));
}

void CVazBaseApp::OnVazAppCloseCancelled(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bClosing = FALSE;
}
