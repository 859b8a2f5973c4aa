#include "system/sysmaster/widgets/VazAboutDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/FixedText.h"
#include "platform/base/Roots.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/sysmaster/tests/SystemTestSupport.h"
#include "system/sysmaster/widgets/AboutBoxContent.h"
#include "system/sysmaster/widgets/VazSystemInfoDlg.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

// The smallest animation there is: a GIF of one pixel, under the animation's file name.
constexpr unsigned char OnePixelGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                         0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                         0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// A main window that records the close notifications of the boxes over it.
class MainWindow : public QWidget {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == DialogCommandEvent::Type()) {
            const auto* command = static_cast<DialogCommandEvent*>(event);
            notified.push_back(command->Command());
            return true;
        }
        return QWidget::event(event);
    }
    std::vector<DWORD> notified;
};

class AboutBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        media_ = platform::WritableRoot() / "multimedia" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(media_);
        SystemMemory& block = system_.Block();
        platform::CopyToField(block.modelName, "Za2-4800");
        platform::CopyToField(block.multiMediaDirectory, media_.string());
        block.copyrightEndYear = 0;

        CSystemID systemId(5002, "Lab 4 Sequencer");
        system_.Manager().SetSystemID(systemId);
        CInstrumentID instrument(8000, "Za2-4800");
        instrument.SetSerialNumber("1204-017");
        instrument.SetFirmwareVersion("Firmware Ver 2.14 build 7");
        instrument.SetDriverVersion("GPIB driver 1.3");
        system_.Manager().SetInstrumentID(instrument);
        system_.Manager().SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
    }

    void TearDown() override
    {
        // Boxes that closed go with the next round of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(media_);
    }

    void PutAnimation()
    {
        std::ofstream file(media_ / AboutBoxContent::AnimationFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(OnePixelGif), sizeof OnePixelGif);
    }

    static QString Text(QWidget* box, UINT id) { return qobject_cast<QLabel*>(GetDlgItem(box, id))->text(); }

    sysmastertest::TestSystem system_;
    std::filesystem::path media_;
};

TEST_F(AboutBoxTest, ReadsEveryValueFromTheSystemMemory)
{
    const AboutBoxContent content = ReadAboutBoxContent(system_.Manager());
    EXPECT_EQ(content.title, "About Za2-4800 Genetic Analysis System");
    EXPECT_EQ(content.systemName, "Lab 4 Sequencer");
    EXPECT_EQ(content.serialNumber, "1204-017");
    EXPECT_EQ(content.communicationDriver, "GPIB driver 1.3");
    EXPECT_EQ(content.firmwareVersion, "Instrument Version  2.14");
    EXPECT_EQ(content.copyright, "Copyright (C) Orvane Tessaly, Inc. All rights reserved.");
    EXPECT_EQ(content.softwareVersion.rfind("Software Version  ", 0), 0u) << content.softwareVersion;
    EXPECT_FALSE(content.showMode);
    EXPECT_EQ(content.animationFile, (media_ / "dna64x64.avi").string());
    EXPECT_EQ(content.legalNotice.empty(), false);
}

TEST_F(AboutBoxTest, TheCopyrightNamesItsLastYearWhenKnown)
{
    system_.Block().copyrightEndYear = 2004;
    EXPECT_EQ(ReadAboutBoxContent(system_.Manager()).copyright,
              "Copyright (C) 2004 Orvane Tessaly, Inc. All rights reserved.");
}

TEST_F(AboutBoxTest, TheModeLineNamesEveryStateButTheNormalOne)
{
    struct Case {
        int state;
        bool shown;
        const char* mode;
    } const cases[] = {{0, false, ""},
                       {1, true, "DIAG MODE : RELEASE"},
                       {2, true, "DEVEL MODE : RELEASE"},
                       {3, true, "GONZO MODE : RELEASE"},
                       {7, true, "UNK MODE : RELEASE"}};
    for (const Case& c : cases) {
        system_.Manager().SetSystemOperatingState(static_cast<ESYSTEM_OPERATING_STATE>(c.state));
        const AboutBoxContent content = ReadAboutBoxContent(system_.Manager());
        EXPECT_EQ(content.showMode, c.shown) << c.state;
        EXPECT_EQ(content.mode, c.mode) << c.state;
    }
}

TEST_F(AboutBoxTest, FirmwareLineSaysSimulatorOrNotAvailable)
{
    CInstrumentID instrument(8000, "Za2-4800");
    instrument.SetFirmwareVersion("");
    system_.Manager().SetInstrumentID(instrument);
    EXPECT_EQ(ReadAboutBoxContent(system_.Manager()).firmwareVersion, "Instrument Version  N/A");

    instrument.SetFirmwareVersion("simulated instrument");
    system_.Manager().SetInstrumentID(instrument);
    EXPECT_EQ(ReadAboutBoxContent(system_.Manager()).firmwareVersion, "Simulator Version  ");

    instrument.SetFirmwareVersion("simulated instrument 3.01");
    system_.Manager().SetInstrumentID(instrument);
    EXPECT_EQ(ReadAboutBoxContent(system_.Manager()).firmwareVersion, "Simulator Version  3.01");
}

TEST_F(AboutBoxTest, TheBoxShowsTheValuesOverItsDisabledOwnerAndFreesItselfOnClose)
{
    system_.Manager().SetSystemOperatingState(SYSTEM_OPERATING_STATE_2);
    MainWindow main;
    main.resize(640, 480);
    main.show();
    QPointer<CVazAboutDlg> box = new CVazAboutDlg(&system_.Manager());
    ASSERT_TRUE(box->Create(&main, &main));

    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(box->windowTitle(), "About Za2-4800 Genetic Analysis System");
    EXPECT_EQ(Text(box, CVazAboutDlg::IdSystemName), "Lab 4 Sequencer");
    EXPECT_EQ(Text(box, CVazAboutDlg::IdSerialNumber), "1204-017");
    EXPECT_EQ(Text(box, CVazAboutDlg::IdCommunicationDriver), "GPIB driver 1.3");
    EXPECT_EQ(Text(box, CVazAboutDlg::IdFirmwareVersion), "Instrument Version  2.14");
    EXPECT_EQ(Text(box, CVazAboutDlg::IdMode), "DEVEL MODE : RELEASE");
    EXPECT_TRUE(GetDlgItem(box, CVazAboutDlg::IdMode)->isVisible());
    EXPECT_TRUE(GetDlgItem(box, CVazAboutDlg::IdModeLabel)->isVisible());
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdFirstLogo)->isVisible());
    EXPECT_TRUE(GetDlgItem(box, CVazAboutDlg::IdSecondLogo)->isVisible());

    // Without the animation file the still picture shows, centred on the frame.
    EXPECT_FALSE(box->IsAnimationPlaying());
    QWidget* still = GetDlgItem(box, CVazAboutDlg::IdStillPicture);
    EXPECT_TRUE(still->isVisible());
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdAnimation)->isVisible());
    EXPECT_EQ(still->size(), QSize(64, 64));
    const QRect frame = GetDlgItem(box, CVazAboutDlg::IdAnimationFrame)->geometry();
    EXPECT_LE(std::abs(still->geometry().center().x() - frame.center().x()), 1);
    EXPECT_LE(std::abs(still->geometry().center().y() - frame.center().y()), 1);

    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*box, "VazAboutDlg"));

    QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(box, CVazAboutDlg::IdClose)), Qt::LeftButton);
    EXPECT_TRUE(main.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    ASSERT_EQ(main.notified.size(), 1u);
    EXPECT_EQ(main.notified[0], static_cast<DWORD>((0x321u << 16) | 0x6000u));
}

TEST_F(AboutBoxTest, TheNormalStateShowsNoModeLine)
{
    QPointer<CVazAboutDlg> box = new CVazAboutDlg(&system_.Manager());
    ASSERT_TRUE(box->Create(nullptr, nullptr));
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdMode)->isVisible());
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdModeLabel)->isVisible());
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdMode)->isEnabled());
    box->OnAboutOk();
}

TEST_F(AboutBoxTest, AnAnimationThatOpensIsPlayedInPlaceOfThePicture)
{
    PutAnimation();
    QPointer<CVazAboutDlg> box = new CVazAboutDlg(&system_.Manager());
    ASSERT_TRUE(box->Create(nullptr, nullptr));
    EXPECT_TRUE(box->IsAnimationPlaying());
    QWidget* animation = GetDlgItem(box, CVazAboutDlg::IdAnimation);
    EXPECT_TRUE(animation->isVisible());
    EXPECT_FALSE(GetDlgItem(box, CVazAboutDlg::IdStillPicture)->isVisible());
    EXPECT_EQ(animation->contentsRect().size(), QSize(64, 64));
    box->OnAboutOk();
}

TEST_F(AboutBoxTest, SystemInfoOpensOverTheBoxAndDisablesIt)
{
    QPointer<CVazAboutDlg> box = new CVazAboutDlg(&system_.Manager());
    ASSERT_TRUE(box->Create(nullptr, nullptr));
    QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(box, CVazAboutDlg::IdSystemInfo)), Qt::LeftButton);
    const QList<CVazSystemInfoDlg*> infos = box->findChildren<CVazSystemInfoDlg*>();
    ASSERT_EQ(infos.size(), 1);
    QPointer<CVazSystemInfoDlg> info = infos.front();
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->isEnabled());
    EXPECT_FALSE(box->isEnabled());
    QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(info, CVazSystemInfoDlg::IdOk)), Qt::LeftButton);
    EXPECT_TRUE(box->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
    box->OnAboutOk();
}

TEST_F(AboutBoxTest, TwoBoxesAreIndependent)
{
    QPointer<CVazAboutDlg> first = new CVazAboutDlg(&system_.Manager());
    QPointer<CVazAboutDlg> second = new CVazAboutDlg(&system_.Manager());
    ASSERT_TRUE(first->Create(nullptr, nullptr));
    ASSERT_TRUE(second->Create(nullptr, nullptr));
    first->OnAboutOk();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    second->OnAboutOk();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

} // namespace
