#include "system/sysmaster/widgets/VazSystemInfoDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/sysmaster/widgets/SystemInfoContent.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

SystemInfoSnapshot Workstation()
{
    SystemInfoSnapshot snapshot;
    snapshot.versionRead = true;
    snapshot.systemName = "Linux";
    snapshot.major = 5;
    snapshot.minor = 1;
    snapshot.build = 2600;
    snapshot.swapTotalMB = 2048;
    snapshot.swapAvailableMB = 1536.5;
    snapshot.physicalTotalMB = 1024;
    snapshot.physicalAvailableMB = 256.25;
    snapshot.memoryLoadPercent = 74;
    return snapshot;
}

TEST(SystemInfoContentTest, FormatsTheVersionAndTheMemory)
{
    const SystemInfoTexts texts = FormatSystemInfo(Workstation());
    EXPECT_EQ(texts.systemName, "Linux");
    EXPECT_EQ(texts.version, "Version: 5.1  [build 2600]");
    EXPECT_EQ(texts.virtualMemory, "511.50 MB");
    EXPECT_EQ(texts.physicalMemory, "767.75 of 1024.00 MB");
    EXPECT_EQ(texts.memoryLoad, "74 %");
}

TEST(SystemInfoContentTest, KeepsTheLowSixteenBitsOfTheBuildAndTheTemplatesNameWhenUnread)
{
    SystemInfoSnapshot snapshot = Workstation();
    snapshot.build = 0x12345;
    EXPECT_EQ(FormatSystemInfo(snapshot).version, "Version: 5.1  [build 9029]");
    snapshot.versionRead = false;
    EXPECT_EQ(FormatSystemInfo(snapshot).systemName, "Operating system");
}

TEST(SystemInfoContentTest, ReadsThisMachine)
{
    const SystemInfoSnapshot snapshot = ReadSystemInfo();
    EXPECT_TRUE(snapshot.versionRead);
    EXPECT_FALSE(snapshot.systemName.empty());
    EXPECT_GT(snapshot.physicalTotalMB, 0);
    EXPECT_LE(snapshot.physicalAvailableMB, snapshot.physicalTotalMB);
    EXPECT_GE(snapshot.memoryLoadPercent, 0);
    EXPECT_LE(snapshot.memoryLoadPercent, 100);
}

TEST(SystemInfoDlgTest, ShowsTheTextsAndClosesWithOk)
{
    platform::testing_support::TestApplication();
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    QPointer<CVazSystemInfoDlg> dialog = new CVazSystemInfoDlg(Workstation());
    ASSERT_TRUE(dialog->Create(&owner, &owner, TRUE));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "Operating System Information");
    const auto text = [&](UINT id) { return qobject_cast<QLabel*>(GetDlgItem(dialog, id))->text().toStdString(); };
    EXPECT_EQ(text(CVazSystemInfoDlg::IdSystemName), "Linux");
    EXPECT_EQ(text(CVazSystemInfoDlg::IdVersion), "Version: 5.1  [build 2600]");
    EXPECT_EQ(text(CVazSystemInfoDlg::IdVirtualMemory), "511.50 MB");
    EXPECT_EQ(text(CVazSystemInfoDlg::IdPhysicalMemory), "767.75 of 1024.00 MB");
    EXPECT_EQ(text(CVazSystemInfoDlg::IdMemoryLoad), "74 %");
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*dialog, "VazSystemInfoDlg"));

    QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(dialog, CVazSystemInfoDlg::IdOk)), Qt::LeftButton);
    EXPECT_TRUE(owner.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(SystemInfoDlgTest, CanBeCreatedHidden)
{
    platform::testing_support::TestApplication();
    QPointer<CVazSystemInfoDlg> dialog = new CVazSystemInfoDlg(Workstation());
    ASSERT_TRUE(dialog->Create(nullptr, nullptr, FALSE));
    EXPECT_FALSE(dialog->isVisible());
    dialog->OnOK();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
