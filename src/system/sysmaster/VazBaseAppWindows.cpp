// Window placements in the program's profile, help, screen printing, the browser and the about
// box.
#include <optional>
#include <string_view>

#include "platform/base/DebugTrace.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazAppDesktop.h"
#include "system/sysmaster/VazBaseApp.h"

namespace {

// WinHelp commands the suite's callers pass.
constexpr UINT HELP_CONTEXT = 1;
constexpr UINT HELP_QUIT = 2;
constexpr UINT HELP_INDEX = 3;
constexpr UINT HELP_HELPONHELP = 4;
constexpr UINT HELP_CONTEXTMENU = 10;
constexpr UINT HELP_FINDER = 11;
constexpr UINT HELP_WM_HELP = 12;

std::optional<UINT> HtmlHelpCommand(UINT winHelpCommand)
{
    switch (winHelpCommand) {
    case HELP_CONTEXT: return HH_HELP_CONTEXT;
    case HELP_QUIT: return HH_CLOSE_ALL;
    case HELP_INDEX: return HH_DISPLAY_INDEX;
    case HELP_HELPONHELP: return HH_DISPLAY_TOPIC;
    case HELP_CONTEXTMENU: return HH_TP_HELP_CONTEXTMENU;
    case HELP_FINDER: return HH_DISPLAY_TOPIC;
    case HELP_WM_HELP: return HH_TP_HELP_WM_HELP;
    default: return std::nullopt;
    }
}

// The program name at the start of a screen print's title, by application id.
const char* ScreenPrintProgram(EWYN_APP_ID id)
{
    switch (id) {
    case APP_ID_RUNPILOT:
    case APP_ID_RUNPILOT2:
    case APP_ID_RUNPILOT3:
    case APP_ID_RUNPILOT4: return "Runpilot";
    case APP_ID_VEVUVED: return "VazExit";
    case APP_ID_CALLSTATION: return "CallstationApp";
    case APP_ID_ARCHIVIST: return "Archivist";
    case APP_ID_VAZFRAGMENT: return "VazFragmentApp";
    default: return nullptr;
    }
}

// The browser is the desktop's opener; it is started with the address as its one argument, never
// through a shell.
constexpr const char* UrlOpener = "/usr/bin/xdg-open";
// Results in the numbering of the shell's open call: above 32 is success.
constexpr long OpenSucceeded = 33;
constexpr long OpenFileNotFound = 2;   // SE_ERR_FNF
constexpr long OpenAccessDenied = 5;   // SE_ERR_ACCESSDENIED
constexpr long OpenNoAssociation = 31; // SE_ERR_NOASSOC
// How long the opener may take to hand the address on before it counts as started.
constexpr DWORD OpenerWaitMs = 15000;

// The opener would also start programs and open local files, so only web and mail addresses reach
// it.
bool IsWebAddress(std::string_view address)
{
    for (const std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (address.size() > scheme.size() && platform::CompareNoCase(address.substr(0, scheme.size()), scheme) == 0) {
            return true;
        }
    }
    return false;
}

long OpenWithDesktop(const std::string& address)
{
    auto opener = platform::Spawn(UrlOpener, {address});
    if (!opener) {
        return OpenFileNotFound;
    }
    if (opener->WaitForExit(OpenerWaitMs) != WAIT_OBJECT_0) {
        return OpenSucceeded;
    }
    DWORD exitCode = 0;
    if (!opener->GetExitCode(exitCode)) {
        return OpenNoAssociation;
    }
    switch (exitCode) {
    case 0: return OpenSucceeded;
    case 2: return OpenFileNotFound; // the file or address does not exist
    default: return OpenNoAssociation; // no program for it, or it failed
    }
}

} // namespace

bool CVazBaseApp::HasMainWindow() const
{
    return m_pMainWnd != nullptr && m_pMainWnd->IsWindow();
}

std::string CVazBaseApp::GetMainWindowCaption() const
{
    return HasMainWindow() ? m_pMainWnd->Caption() : std::string();
}

void CVazBaseApp::GetAppSectionName(std::string& out)
{
    CSystemManager::GetAppName(m_eAppID, out);
    if (out.empty()) {
        out = m_strAppName;
    }
}

// The section and key of a placement; FALSE when there is no section.
static BOOL PlacementSectionAndKey(CVazBaseApp& app, const char* windowName, const char* section,
                                   std::string& sectionOut, std::string& keyOut)
{
    keyOut.clear();
    if (section != nullptr && *section != '\0') {
        sectionOut = section;
    } else {
        app.GetAppSectionName(sectionOut);
        sectionOut += "Windows";
    }
    if (sectionOut.empty()) {
        return FALSE;
    }
    keyOut = windowName != nullptr && *windowName != '\0' ? std::string(windowName) + "_Pos" : "WindowPos";
    return TRUE;
}

BOOL CVazBaseApp::ReadWindowPlacement(WINDOWPLACEMENT& placement, const char* windowName, BOOL bFixMinimized,
                                      const char* section)
{
    std::string sectionName;
    std::string key;
    if (!PlacementSectionAndKey(*this, windowName, section, sectionName, key)) {
        return FALSE;
    }
    const std::string value = GetProfileString(sectionName.c_str(), key.c_str(), nullptr);
    if (value.empty()) {
        return FALSE;
    }
    std::optional<WINDOWPLACEMENT> read = ParseWindowPlacement(value);
    if (!read) {
        return FALSE;
    }
    if (bFixMinimized) {
        FixMinimizedPlacement(*read);
    }
    placement = *read;
    placement.length = sizeof(WINDOWPLACEMENT);
    return TRUE;
}

void CVazBaseApp::WriteWindowPlacement(const WINDOWPLACEMENT& placement, const char* windowName, BOOL bFixMinimized,
                                       const char* section)
{
    std::string sectionName;
    std::string key;
    if (!PlacementSectionAndKey(*this, windowName, section, sectionName, key)) {
        return;
    }
    WINDOWPLACEMENT copy = placement;
    copy.length = sizeof(WINDOWPLACEMENT);
    if (bFixMinimized) {
        FixMinimizedPlacement(copy);
    }
    WriteProfileString(sectionName.c_str(), key.c_str(), FormatWindowPlacement(copy).c_str());
}

BOOL CVazBaseApp::IsHtmlHelpEnabled()
{
    return m_pSystemManager ? m_pSystemManager->IsHTMLHelpEnabled() : TRUE;
}

void CVazBaseApp::VazHelp(DWORD data, UINT command, DWORD /*window*/)
{
    const std::optional<UINT> htmlCommand = HtmlHelpCommand(command);
    if (!htmlCommand) {
        platform::CurrentPrompter().MessageBox(platform::Format("HTML Help command [%u] is not supported.", command),
                                               m_strAppName, MB_OK);
        return;
    }
    std::string file = m_strHelpFilePath;
    if (command == HELP_HELPONHELP) {
        const std::size_t separator = file.rfind('\\');
        if (separator != std::string::npos) {
            file.erase(separator + 1);
        }
        file += "htmlhelp.chm";
    }
    if (m_pDesktop != nullptr) {
        m_pDesktop->ShowHelp(file, *htmlCommand, data);
    }
    platform::DebugTraceFormat("HTML Help Cmd = [0x%x]/[%d], ID = [0x%x]/[%ld]\n", *htmlCommand, *htmlCommand, data,
                               static_cast<LONG>(data));
}

std::string CVazBaseApp::GetScreenPrintTitle(LONG kind) const
{
    if (kind < 0 || kind > 2) {
        return {};
    }
    static constexpr const char* Kinds[] = {" Desktop", " AppWindow", " MainWindow"};
    if (m_eAppID == APP_ID_READCOMPARE) {
        static constexpr const char* Investigator[] = {"Marisque Investigator App Desktop",
                                                       "Marisque Investigator App Window",
                                                       "Marisque Investigator App Main Window"};
        return Investigator[kind];
    }
    if (m_eAppID == 15) {
        return std::string("Peakdesk") + Kinds[kind];
    }
    const char* program = ScreenPrintProgram(m_eAppID);
    if (program == nullptr) {
        return {};
    }
    std::string title = std::string(program) + Kinds[kind];
    if (m_eAppID >= APP_ID_RUNPILOT && m_eAppID <= APP_ID_RUNPILOT4) {
        title = platform::Format("%s_%d", title, static_cast<int>(m_eAppID) - 1);
    }
    return title;
}

void CVazBaseApp::PrintAppScreen(LONG kind, LONG window)
{
    const std::string title = GetScreenPrintTitle(kind);
    if (title.empty() || m_pDesktop == nullptr) {
        return;
    }
    m_pDesktop->PrintWindow(static_cast<DWORD>(window), 1, 1, 0, 0, title);
}

BOOL CVazBaseApp::ConnectToWWW(const char* address, std::string* errorText)
{
    const std::string text = address != nullptr ? address : "";
    long result = OpenFileNotFound;
    if (!text.empty()) {
        result = !IsWebAddress(text) ? OpenAccessDenied
                 : m_addressOpener   ? m_addressOpener(text)
                                     : OpenWithDesktop(text);
    }
    if (result > 32) {
        return TRUE;
    }
    if (errorText != nullptr) {
        *errorText = platform::Format("Can not launch Internet Browser for\nURL = %s.\nError code = %ld",
                                      text.c_str(), static_cast<LONG>(result));
    }
    return FALSE;
}

void CVazBaseApp::DisplayAboutBox()
{
    if (m_pDesktop != nullptr) {
        m_pDesktop->ShowAboutBox(m_pMainWnd);
    }
}

void CVazBaseApp::OnAppAbout()
{
    DisplayAboutBox();
}
