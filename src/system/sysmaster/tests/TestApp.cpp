// sysmaster_testapp: a small program of the suite on the application base, for the tests that run
// several programs. It starts like every program (command line, registration, handed-over text),
// reports to its parent by thread messages, opens what it is sent, and ends when asked to close.
//
// Environment:
//   TESTAPP_ID          its application id (default 9)
//   TESTAPP_MULTIPLE    "1": several instances may run
//   TESTAPP_FAIL        an error number: the start fails with it
//   TESTAPP_GOTO        an application id the program asks the main program for after its start,
//                       with the text TESTAPP_GOTO_TEXT
//   TESTAPP_NO_CLOSE    "1": closing is disabled until the parent sends TestAppAllowClose
// Exit codes: 0 after a close, 3 when the start was refused, 4 after a failed start.
#include <cstdlib>
#include <string>

#include "platform/ipc/ThreadMessage.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/sysmaster/tests/TestAppMessages.h"

namespace {

int Setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// The program's main window without a window system: closing it ends the message loop.
class HeadlessWindow : public VazMainWindow {
public:
    DWORD Handle() const override { return 1; }
    bool IsWindow() const override { return true; }
    std::string Caption() const override { return "sysmaster test program"; }
    bool IsVisible() const override { return true; }
    bool IsEnabled() const override { return true; }
    BOOL GetWindowPlacement(WINDOWPLACEMENT& placement) const override
    {
        placement = WINDOWPLACEMENT{sizeof(WINDOWPLACEMENT), 0, 1, {0, 0}, {0, 0}, {0, 0, 640, 480}};
        return TRUE;
    }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT&) override { return TRUE; }
    BOOL ShowWindow(int) override { return TRUE; }
    BOOL SetForegroundWindow() override { return TRUE; }
    BOOL PostClose() override { return platform::PostQuitMessage(0); }
};

class TestProgram : public CVazBaseApp {
public:
    TestProgram(EWYN_APP_ID id, BOOL multiple) : CVazBaseApp(id, multiple) {}

    // Reports a text to the parent under a token of its own.
    void Report(UINT message, const std::string& text)
    {
        const WORD token = text.empty() || !GetSystemManager() ? 0 : GetSystemManager()->StoreGlobalString(text.c_str());
        PostParentApp(message, token);
    }

    void DoOpenFile(const std::string& text) override { Report(TestAppOpened, text); }

    BOOL DispatchThreadMessage(MSG* message) override
    {
        if (message->message == TestAppAllowClose) {
            DisableAppClose(FALSE);
            return TRUE;
        }
        return CVazBaseApp::DispatchThreadMessage(message);
    }
};

} // namespace

int main()
{
    TestProgram app(static_cast<EWYN_APP_ID>(Setting("TESTAPP_ID", APP_ID_READCOMPARE)),
                    Setting("TESTAPP_MULTIPLE", 0) != 0 ? TRUE : FALSE);
    HeadlessWindow window;
    app.SetMainWnd(&window);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 3;
    }
    app.Report(TestAppStarted, app.GetPassedText());
    if (const int error = Setting("TESTAPP_FAIL", 0); error != 0) {
        app.ProcessErrorMsg(static_cast<DWORD>(error), FALSE, APP_ID_NONE);
        app.EndInitInstance(FALSE);
        app.ExitInstance();
        return 4;
    }
    app.EndInitInstance(TRUE);
    if (Setting("TESTAPP_NO_CLOSE", 0) != 0) {
        app.DisableAppClose(TRUE);
    }
    if (const int target = Setting("TESTAPP_GOTO", -1); target >= 0) {
        const char* text = std::getenv("TESTAPP_GOTO_TEXT");
        app.GoToApp(static_cast<EWYN_APP_ID>(target), text);
    }
    return app.Run();
}
