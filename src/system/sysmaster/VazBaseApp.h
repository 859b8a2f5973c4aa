#pragma once
// The application object of every program of the suite outside the workstation. It joins the
// program to the suite: its handle on the shared system memory, the suite's command-line switches,
// its profile and help files, its registration in the program registry with its main thread, the
// text or object id its parent handed over, and at the end the message to the parent and the
// unregistration. It carries the thread messages between programs, the error messages and system
// checks, window placements, help, screen printing and the GetMessage hooks.
//
// The object is headless. Its message loop runs on the thread that made it, over that thread's
// platform message queue. What shows a window goes elsewhere: message boxes through the process's
// Prompter (platform/ui/Prompter.h); the main window, the about box, help and screen printing
// through the hooks below (SetMainWnd, SetDesktop), which a program with windows fills; a web
// address goes to the desktop's opener program (SetAddressOpener replaces it).
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ipc/MessageQueue.h"
#include "system/sysmaster/GetMessageHooks.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemChecks.h"
#include "system/sysmaster/VazAppMessages.h"
#include "system/sysmaster/VazMainWindow.h"
#include "system/sysmaster/WindowPlacement.h"

class CCommandLineInfo;
class CObSeqID;
class CSystemManager;
class CSystemProcessMap;
class CSystemStatusHelper;
class CVazVersionID;
class VazAppDesktop;

// Modal-loop codes of the message filter.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;
inline constexpr int MSGF_MENU = 2;
inline constexpr int MSGF_SCROLLBAR = 5;
inline constexpr int MSGF_NEXTWINDOW = 6;
inline constexpr int MSGF_COMMCTRL_BEGINDRAG = 0x4200;
inline constexpr int MSGF_COMMCTRL_TOOLBARCUST = 0x4203;

class CVazBaseApp : public CVazSystemChecks {
public:
    // Takes the calling thread as the program's main thread and opens its message queue.
    CVazBaseApp(EWYN_APP_ID appID, BOOL bMultipleInstances);
    CVazBaseApp(const CVazBaseApp&) = delete;
    CVazBaseApp& operator=(const CVazBaseApp&) = delete;
    ~CVazBaseApp() override;

    // The process's application object (the most recent one made), or null.
    static CVazBaseApp* GetVazApp();

    // ---- The framework part -------------------------------------------------------------
    // The arguments after the program name; the process's own command line until set.
    void SetCommandLine(std::vector<std::string> arguments);
    const std::vector<std::string>& GetCommandLine() const { return m_commandLine; }
    const std::string& GetAppName() const { return m_strAppName; }
    void SetAppName(std::string name) { m_strAppName = std::move(name); }
    // The thread that made the object: the target of the program's thread messages.
    DWORD GetMainThreadID() const override { return m_nThreadID; }
    // The program's main window; null while it has none (never owned).
    void SetMainWnd(VazMainWindow* window) { m_pMainWnd = window; }
    VazMainWindow* GetMainWnd() const { return m_pMainWnd; }
    // The window services of the program; null for a program without windows (never owned).
    void SetDesktop(VazAppDesktop* desktop) { m_pDesktop = desktop; }
    VazAppDesktop* GetDesktop() const { return m_pDesktop; }
    // Hands a web address on to be opened; the result is numbered as the shell's open call
    // numbers it (above 32: success).
    using AddressOpener = std::function<long(const std::string& address)>;
    // Replaces the desktop's opener program; an empty function restores it.
    void SetAddressOpener(AddressOpener opener) { m_addressOpener = std::move(opener); }
    // The profile file chosen at start-up, where placements and the program's settings go.
    const std::string& GetProfileName() const { return m_strProfileName; }
    int GetPreviewPages() const { return m_nPreviewPages; }
    std::string GetProfileString(const char* section, const char* key, const char* fallback) const;
    BOOL WriteProfileString(const char* section, const char* key, const char* value);

    // Runs the message loop until WM_QUIT, then ExitInstance; returns its exit code.
    virtual int Run();
    // Takes, pre-translates and dispatches one message; FALSE at WM_QUIT (or a failed queue).
    BOOL PumpMessage();
    // For an event loop that watches the queue (QueueHandle readable) in place of Run: handles the
    // messages that wait, without waiting; FALSE once WM_QUIT came (its wParam is the exit code).
    BOOL PumpWaitingMessages();
    int QueueHandle() const { return m_messageQueue ? m_messageQueue->NativeHandle() : -1; }
    int GetExitCode() const { return m_exitCode; }
    // What a modal loop (a dialog, a message box) of the program does with the thread messages
    // that wait: each goes through ProcessMessageFilter with `code`. A window layer calls this
    // while its modal loops run; WM_QUIT ends the draining and is put back for the main loop.
    void ProcessModalLoopMessages(int code);
    // The message map: the thread messages 10325 to 10333; FALSE for any other. Programs that
    // handle more (the launcher) override and call this for the rest.
    virtual BOOL DispatchThreadMessage(MSG* message);
    // Offers the message to the GetMessage hooks; TRUE when one claimed it.
    virtual BOOL PreTranslateMessage(MSG* message);
    // During a modal loop, thread messages are dispatched here (a close request then always
    // refused); TRUE when the message was taken.
    virtual BOOL ProcessMessageFilter(int code, MSG* message);
    // Commands of the program; the base knows ID_APP_ABOUT.
    virtual BOOL OnCommand(UINT command);

    // ---- Start-up and end ---------------------------------------------------------------
    // DoVazBaseInitInstance; TRUE when it succeeds.
    virtual BOOL InitInstance();
    // Every program calls this once at the end of its own start-up: the parent gets 10328, or
    // 10330 with the last error.
    virtual void EndInitInstance(BOOL bSuccess);
    virtual int ExitInstance();
    // The standard meaning of the command line; a plain CCommandLineInfo gets it with the suite's
    // switches taken out.
    void ParseCommandLine(CCommandLineInfo& info);
    // Asked at start-up when instances of this program already run; the base answers with the
    // multiple-instances flag.
    virtual BOOL HandleMultipleInstance(int nInstances);
    // Sets the number of print-preview pages ("Settings" "PreviewPages" of vaz.ini).
    virtual void _LoadStdProfileSettings(UINT nMaxMRU);

    // ---- Accessors ----------------------------------------------------------------------
    BOOL GetINIPathname(std::string& out);
    BOOL GetInstallDirectory(std::string& out);
    BOOL GetDbaseDirectory(std::string& out);
    void GetHelpPathname(std::string& out) const { out = m_strHelpFilePath; }
    // The version record of the program's own file.
    BOOL GetAppVersionID(CVazVersionID& version);
    EWYN_APP_ID GetRunAppID() const { return m_eAppID; }
    void SetRunAppID(EWYN_APP_ID appID) { m_eAppID = appID; }
    BOOL IsWindow2000() const { return m_bNT5; }
    BOOL IsWindowXP() const { return m_bXP; }
    // The system is never Windows NT 5: both flags stay FALSE.
    void CheckWindowsVersion();
    std::string GetVAZSystemProfileString(const char* section, const char* key, const char* fallback);
    BOOL WriteVAZSystemProfileString(const char* section, const char* key, const char* value);
    UINT GetVAZSystemProfileInt(const char* section, const char* key, int fallback);
    BOOL WriteVAZSystemProfileInt(const char* section, const char* key, int value);
    BOOL IsOldFragmentDisabled();
    void SetLaunchpadHwnd(DWORD window);
    DWORD GetLaunchpadHwnd();
    // The token, text and object id received at start-up or with the last open-file message.
    WORD GetToken() const { return m_wToken; }
    BOOL IsTokenID() const { return m_bTokenIsID; }
    const std::string& GetPassedText() const { return m_strPassedText; }
    const CObSeqID* GetPassedID() const { return m_pPassedID.get(); }
    DWORD GetParentThreadID() const { return m_dwParentThreadID; }

    // ---- Thread messages between programs -----------------------------------------------
    LONG PostParentApp(UINT message, WPARAM wParam);
    LONG PostParentApp(UINT message, WPARAM wParam, LPARAM lParam);
    LONG PostMainApp(UINT message, WPARAM wParam);
    LONG PostMainApp(UINT message, WPARAM wParam, LPARAM lParam);
    void PostCloseCancelled();
    virtual BOOL IsStandAloneApp();

    LONG GoToApp(EWYN_APP_ID id, const char* text);
    LONG GoToApp(EWYN_APP_ID id, const CObSeqID* object);
    LONG GoToApp(EWYN_APP_ID id, WORD token);
    DWORD OpenChildApp(EWYN_APP_ID id, const char* text);
    DWORD OpenChildApp(EWYN_APP_ID id, const CObSeqID* object);
    DWORD OpenChildApp(EWYN_APP_ID id, WORD token);
    DWORD CreateChildApp(EWYN_APP_ID id, const char* text);
    DWORD CreateChildApp(EWYN_APP_ID id, const CObSeqID* object);
    DWORD CreateChildApp(EWYN_APP_ID id, WORD token);
    DWORD OpenApp(EWYN_APP_ID id, const char* text);
    DWORD OpenApp(EWYN_APP_ID id, const CObSeqID* object);
    DWORD OpenApp(EWYN_APP_ID id, WORD token);
    DWORD CreateApp(EWYN_APP_ID id, const char* text);
    DWORD CreateApp(EWYN_APP_ID id, const CObSeqID* object);
    DWORD CreateApp(EWYN_APP_ID id, WORD token);
    LONG CloseChildApp(DWORD processID);
    LONG CloseAllChildApps(EWYN_APP_ID id);
    LONG CloseAllChildApps();
    BOOL AreAnyChildrenAlive();
    CSystemProcessMap* GetProcessMap() const { return m_pProcessMap.get(); }

    // Closes this program, its children first.
    virtual void CloseVazApp();
    // Asked first when a close request arrives; FALSE ends it silently.
    virtual BOOL QueryCloseVazApp();
    // Asked first when a display request arrives; FALSE ends it.
    virtual BOOL DisplayVazApp();
    // Returns CanAppBeClosed as it was, then counts one disable more (TRUE) or less (FALSE).
    BOOL DisableAppClose(BOOL bDisable);
    BOOL CanAppBeClosed() const;
    BOOL DisableSystemExit(BOOL bDisable);
    BOOL IsSystemExitEnabled();
    // What another program sent; the base opens nothing.
    virtual void DoOpenFile(const CObSeqID* object);
    virtual void DoOpenFile(const std::string& text);

    // Error messages and system checks are CVazSystemChecks's.

    // ---- Window placement, help, screen printing, browser, about box --------------------
    void GetAppSectionName(std::string& out);
    BOOL ReadWindowPlacement(WINDOWPLACEMENT& placement, const char* windowName, BOOL bFixMinimized,
                             const char* section);
    void WriteWindowPlacement(const WINDOWPLACEMENT& placement, const char* windowName, BOOL bFixMinimized,
                              const char* section);
    BOOL IsHtmlHelpEnabled();
    // Opens help for a WinHelp command; the window is not used.
    virtual void VazHelp(DWORD data, UINT command, DWORD window);
    // Prints the image of a window (0: the desktop) titled after the program; kind 0 desktop,
    // 1 application window, 2 main window.
    void PrintAppScreen(LONG kind, LONG window);
    // Opens an http, https or mailto address in the user's browser; any other address is refused
    // without starting a program. On failure the text names the address and the result number.
    BOOL ConnectToWWW(const char* address, std::string* errorText);
    virtual void DisplayAboutBox();
    void OnAppAbout();

    // ---- GetMessage hooks ---------------------------------------------------------------
    void* AddGetMessageHook(GetMessageHookFunction function, void* userData);
    void RemoveGetMessageHook(void* handle);

protected:
    // The common start-up; FALSE only when HandleMultipleInstance refuses.
    BOOL DoVazBaseInitInstance();
    int GetNumberOfInstancesForThisApp();
    BOOL CreateProcessMap();
    // Whether a document of the program has unsaved changes; a program with documents overrides.
    virtual BOOL AreAnyDocumentsModified();

    // Thread-message handlers.
    virtual void OnVazDisplayApp(WPARAM wParam, LPARAM lParam);
    virtual void OnVazOpenFile(WPARAM wParam, LPARAM lParam);
    virtual void OnVazCloseApp(WPARAM wParam, LPARAM lParam);
    virtual void OnVazAppOpened(WPARAM wParam, LPARAM lParam);
    virtual void OnVazAppClosed(WPARAM wParam, LPARAM lParam);
    virtual void OnVazAppOpenFailed(WPARAM wParam, LPARAM lParam);
    virtual void OnVazGotoAppOpened(WPARAM wParam, LPARAM lParam);
    virtual void OnVazGotoAppFailed(WPARAM wParam, LPARAM lParam);
    virtual void OnVazAppCloseCancelled(WPARAM wParam, LPARAM lParam);

    // The main window as the error messages use it.
    bool HasMainWindow() const override;
    std::string GetMainWindowCaption() const override;
    // One instance of a program that may not be doubled runs: it gets the token (10326).
    DWORD OpenRunningInstance(EWYN_APP_ID id, WORD token);
    // A text or object id as global data for another program: its token, 0 for none.
    WORD StoreForHandOver(const char* text);
    WORD StoreForHandOver(const CObSeqID* object);
    // Posts WM_CLOSE to the main window when there is one.
    void CloseMainWindow();
    // The title of a screen print; empty when the program prints none.
    std::string GetScreenPrintTitle(LONG kind) const;
    void ReleasePassedData();

    // The framework part.
    DWORD m_nThreadID = 0;
    std::optional<platform::MessageQueue> m_messageQueue;
    std::vector<std::string> m_commandLine;
    std::string m_strAppName;
    std::string m_strProfileName;
    std::string m_strHelpFilePath;
    int m_nPreviewPages = 0;
    int m_exitCode = 0; // the wParam of WM_QUIT
    VazMainWindow* m_pMainWnd = nullptr;
    VazAppDesktop* m_pDesktop = nullptr;
    AddressOpener m_addressOpener;

    std::unique_ptr<CSystemManager> m_pSystemManager;
    WORD m_wToken = 0;
    BOOL m_bTokenIsID = FALSE;
    std::unique_ptr<CObSeqID> m_pPassedID;
    std::string m_strPassedText;
    EWYN_APP_ID m_eAppID;
    BOOL m_bMultipleInstances;
    BOOL m_bStandAlone = TRUE;
    DWORD m_dwParentThreadID = 0;
    std::unique_ptr<CSystemProcessMap> m_pProcessMap;
    BOOL m_bClosing = FALSE;
    BOOL m_bRegistered = FALSE;
    std::atomic<LONG> m_nCloseDisable{0};
    BOOL m_bCloseRefusal = FALSE;
    std::unique_ptr<CSystemStatusHelper> m_pStatusHelper;
    BOOL m_bXP = FALSE;
    BOOL m_bNT5 = FALSE;
    std::unique_ptr<CGetMessageHooks> m_pGetMessageHooks;
};
