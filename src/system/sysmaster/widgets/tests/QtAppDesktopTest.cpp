#include "system/sysmaster/widgets/QtAppDesktop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/Roots.h"
#include "platform/print/RecordingPrintDevice.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/sysmaster/VazAppMessages.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/sysmaster/tests/SystemTestSupport.h"
#include "system/sysmaster/widgets/QtMainWindow.h"
#include "system/sysmaster/widgets/VazAboutDlg.h"
#include "system/sysmaster/widgets/WindowHandles.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

class Program : public CVazBaseApp {
public:
    using CVazBaseApp::CVazBaseApp;
    using CVazBaseApp::m_strHelpFilePath;
};

// A printer the desktop may own and drop while the test keeps what was printed: every call goes
// on to a recorder the test holds.
class SharedRecorder final : public platform::PrintDevice {
public:
    explicit SharedRecorder(platform::RecordingPrintDevice& recorder) : recorder_(recorder) {}

    std::string DeviceName() const override { return recorder_.DeviceName(); }
    platform::PrintSize DotsPerInch() const override { return recorder_.DotsPerInch(); }
    platform::PrintSize PageSize() const override { return recorder_.PageSize(); }
    platform::PrintRect PrintableArea() const override { return recorder_.PrintableArea(); }
    platform::TextMetrics GetTextMetrics() const override { return recorder_.GetTextMetrics(); }
    platform::PrintSize GetTextExtent(std::string_view text) const override { return recorder_.GetTextExtent(text); }

protected:
    bool DoStartDoc(const std::string& name, const std::string& file) override
    {
        return recorder_.StartDoc(name, file);
    }
    bool DoStartPage() override { return recorder_.StartPage(); }
    bool DoEndPage() override { return recorder_.EndPage(); }
    bool DoEndDoc() override { return recorder_.EndDoc(); }
    bool DoAbortDoc() override { return recorder_.AbortDoc(); }
    void DoSetFont(const platform::PrintFont& font) override { recorder_.SetFont(font); }
    void DoSetTextAlign(platform::TextAlign align) override { recorder_.SetTextAlign(align); }
    void DoSetTextColor(platform::RgbColor color) override { recorder_.SetTextColor(color); }
    bool DoTextOut(int x, int y, std::string_view text) override { return recorder_.TextOut(x, y, text); }
    bool DoDrawText(const platform::PrintRect& rect, std::string_view text, platform::TextBox box) override
    {
        return recorder_.DrawText(rect, text, box);
    }
    bool DoDrawLine(platform::PrintPoint from, platform::PrintPoint to, const platform::Pen& pen) override
    {
        return recorder_.DrawLine(from, to, pen);
    }
    bool DoDrawRectangle(const platform::PrintRect& rect, platform::PrintSize corner, const platform::Pen* pen,
                         const platform::RgbColor* fill) override
    {
        return corner == platform::PrintSize{} ? recorder_.DrawRectangle(rect, pen, fill)
                                               : recorder_.DrawRoundedRectangle(rect, corner, pen, fill);
    }
    bool DoDrawImage(const platform::PrintRect& rect, const platform::RgbImage& image) override
    {
        return recorder_.DrawImage(rect, image);
    }

private:
    platform::RecordingPrintDevice& recorder_;
};

class QtAppDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        main_ = std::make_unique<QWidget>();
        main_->setWindowTitle("Archivist - Demo plate");
        main_->resize(480, 320);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        window_ = std::make_unique<QtMainWindow>(main_.get());
        desktop_ = std::make_unique<QtAppDesktop>(
            [this] { return std::unique_ptr<platform::PrintDevice>(new SharedRecorder(printed_)); });
        desktop_->SetSystemManager(&system_.Manager());
        app_.SetDesktop(desktop_.get());
        app_.SetMainWnd(window_.get());
        help_ = platform::WritableRoot() / "help" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(help_);
    }

    void TearDown() override
    {
        if (main_) {
            for (CVazAboutDlg* box : main_->findChildren<CVazAboutDlg*>()) {
                box->OnAboutOk();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(help_);
    }

    std::filesystem::path WriteHelpPage(const char* name)
    {
        const std::filesystem::path page = help_ / name;
        std::ofstream(page) << "<html><head><title>Archivist Help</title></head>"
                               "<body><h1>Archivist</h1><p>Finding a sample.</p></body></html>";
        return page;
    }

    sysmastertest::TestSystem system_;
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<QtMainWindow> window_;
    std::unique_ptr<QtAppDesktop> desktop_;
    Program app_{APP_ID_ARCHIVIST, FALSE};
    platform::RecordingPrintDevice printed_;
    std::filesystem::path help_;
};

TEST_F(QtAppDesktopTest, TheAboutCommandShowsTheAboutBoxOverTheMainWindow)
{
    EXPECT_TRUE(app_.OnCommand(ID_APP_ABOUT));
    const QList<CVazAboutDlg*> boxes = main_->findChildren<CVazAboutDlg*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->isVisible());
    EXPECT_FALSE(main_->isEnabled());
    boxes.front()->OnAboutOk();
    EXPECT_TRUE(main_->isEnabled());

    // A second command makes a new box.
    app_.OnCommand(ID_APP_ABOUT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main_->findChildren<CVazAboutDlg*>().size(), 1);
}

TEST_F(QtAppDesktopTest, AProgramWithoutAQtMainWindowGetsABoxOfItsOwn)
{
    app_.SetMainWnd(nullptr);
    app_.OnCommand(ID_APP_ABOUT);
    EXPECT_TRUE(main_->findChildren<CVazAboutDlg*>().isEmpty());
    EXPECT_TRUE(main_->isEnabled());
    QPointer<CVazAboutDlg> box;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<CVazAboutDlg*>(top); about != nullptr && about->isVisible()) {
            box = about;
        }
    }
    ASSERT_FALSE(box.isNull());
    box->OnAboutOk();
}

TEST_F(QtAppDesktopTest, HelpRequestsShowTheHelpPageAndQuitClosesIt)
{
    app_.m_strHelpFilePath = WriteHelpPage("Archivist.html").string();
    app_.VazHelp(0, 1, 0); // HELP_CONTEXT
    CHelpViewer* viewer = desktop_->HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->File(), help_ / "Archivist.html");
    EXPECT_EQ(viewer->windowTitle(), "Archivist Help");
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("Finding a sample."));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*viewer, "HelpViewer"));

    app_.VazHelp(0, 2, 0); // HELP_QUIT
    EXPECT_FALSE(viewer->isVisible());
    app_.VazHelp(0, 11, 0); // HELP_FINDER
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(QtAppDesktopTest, HelpOnHelpOpensTheHelpEnginesPageBesideTheHelpFile)
{
    WriteHelpPage("htmlhelp.chm");
    // A path as the suite builds it, with backslashes.
    app_.m_strHelpFilePath = help_.string() + "\\VAZMk1.CHM";
    app_.VazHelp(0, 4, 0); // HELP_HELPONHELP
    // The engine's own page is a compiled help file, which the window cannot show: nothing opens.
    EXPECT_EQ(desktop_->HelpViewer(), nullptr);
}

TEST_F(QtAppDesktopTest, AHelpFileTheWindowCannotShowOpensNothing)
{
    app_.m_strHelpFilePath = (help_ / "VAZMk1.CHM").string();
    std::ofstream(help_ / "VAZMk1.CHM") << "ITSF";
    app_.VazHelp(0, 1, 0);
    EXPECT_EQ(desktop_->HelpViewer(), nullptr);
    app_.m_strHelpFilePath = (help_ / "missing.html").string();
    app_.VazHelp(0, 1, 0);
    EXPECT_EQ(desktop_->HelpViewer(), nullptr);
}

TEST_F(QtAppDesktopTest, AScreenPrintPrintsTheWindowUnderTheProgramsTitle)
{
    app_.PrintAppScreen(1, static_cast<LONG>(window_->Handle()));
    const std::vector<std::string>& calls = printed_.Calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0], "StartDoc \"Archivist AppWindow\"");
    EXPECT_EQ(calls[3], "TextOut 150,150 \"Archivist AppWindow\"");
    const QSize grabbed = main_->grab().size();
    EXPECT_TRUE(calls[4].ends_with(" from " + std::to_string(grabbed.width()) + "x" + std::to_string(grabbed.height())))
        << calls[4];
    EXPECT_EQ(calls[6], "EndDoc");
}

TEST_F(QtAppDesktopTest, PrintWindowNeedsAWindowAndAPrinter)
{
    QtAppDesktop noPrinter([] { return std::unique_ptr<platform::PrintDevice>(); });
    EXPECT_FALSE(noPrinter.PrintWindow(window_->Handle(), 1, 1, 0, 0, "Archivist AppWindow"));
    EXPECT_FALSE(desktop_->PrintWindow(0x7FFFFFF0, 1, 1, 0, 0, "Archivist AppWindow"));
}

TEST_F(QtAppDesktopTest, TheMainWindowAdapterReportsAndChangesTheWindow)
{
    const DWORD handle = window_->Handle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(window_->Handle(), handle);
    EXPECT_EQ(WindowHandles::WindowOf(handle), main_.get());
    EXPECT_EQ(QtMainWindow(main_.get()).Handle(), handle);
    EXPECT_TRUE(window_->IsWindow());
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(window_->IsEnabled());
    EXPECT_EQ(window_->Caption(), "Archivist - Demo plate");

    WINDOWPLACEMENT placement{};
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {40, 50, 440, 350};
    ASSERT_TRUE(window_->SetWindowPlacement(placement));
    WINDOWPLACEMENT read{};
    ASSERT_TRUE(window_->GetWindowPlacement(read));
    EXPECT_EQ(read.length, 44u);
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(read.rcNormalPosition.right - read.rcNormalPosition.left, 400);
    EXPECT_EQ(read.rcNormalPosition.bottom - read.rcNormalPosition.top, 300);
    placement.rcNormalPosition = {40, 50, 40, 350}; // empty: refused
    EXPECT_FALSE(window_->SetWindowPlacement(placement));

    EXPECT_TRUE(window_->ShowWindow(SW_HIDE));
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_FALSE(window_->ShowWindow(SW_SHOWNORMAL));
    EXPECT_TRUE(window_->IsVisible());

    EXPECT_TRUE(window_->PostClose());
    EXPECT_TRUE(window_->IsVisible()); // closes from the event loop
    QCoreApplication::processEvents();
    EXPECT_FALSE(window_->IsVisible());

    main_.reset();
    EXPECT_FALSE(window_->IsWindow());
    EXPECT_EQ(WindowHandles::WindowOf(handle), nullptr);
    EXPECT_FALSE(window_->PostClose());
    EXPECT_EQ(window_->Caption(), "");
}

} // namespace
