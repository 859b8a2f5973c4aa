#include "sequencing/verifyread/ConfirmSeqPrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

constexpr const char* Section = "VazConfirmSeq_App";
const char* const Keys[] = {"PrintDlg_Header", "PrintDlg_Alignment", "PrintDlg_HistoryLog", "PrintDlg_Statistics",
                            "PrintDlg_Mutations"};

// Three printers; the properties dialog answers with the orientation the test sets.
class FakePrinters final : public PrinterCatalog {
public:
    FakePrinters()
    {
        printers_["Lab Laser"] = {"Lab Laser", "LaserJet 4", "lab-port", 1, 1, 1, "Ready", "LaserJet 4", "Lab 2", "shared"};
        printers_["Office A4"] = {"Office A4", "Inkjet A4", "office-port", 1, 9, 1, "Ready", "Inkjet A4", "Office",
                                  "A4 paper"};
        printers_["Plotter"] = {"Plotter", "Pen Plotter", "plot-port", 1, 8, 1, "Paused", "Pen Plotter", "Basement", ""};
    }
    std::vector<std::string> PrinterNames() override { return {"Plotter", "Office A4", "Lab Laser"}; }
    std::string DefaultPrinterName() override { return "Lab Laser"; }
    std::optional<PrinterSettings> OpenPrinter(const std::string& name) override
    {
        const auto found = printers_.find(name);
        if (found == printers_.end())
            return std::nullopt;
        return found->second;
    }
    bool EditProperties(QWidget*, PrinterSettings& settings) override
    {
        ++propertiesShown;
        settings.orientation = propertiesOrientation;
        return true;
    }

    std::int16_t propertiesOrientation = 2;
    int propertiesShown = 0;

private:
    std::map<std::string, PrinterSettings> printers_;
};

std::vector<std::string> StoredValues()
{
    std::vector<std::string> values;
    for (const char* key : Keys)
        values.push_back(CSystemManager().GetVAZSystemProfileString(Section, key, "missing"));
    return values;
}

class ConfirmSeqPrintDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* stored[] = {"1", "0", "1", "0", "1"};
        for (int i = 0; i < 5; ++i)
            CSystemManager().WriteVAZSystemProfileString(Section, Keys[i], stored[i]);
    }

    // Runs the dialog; while it is open, act runs and then the button with that id is clicked.
    BOOL Run(CConfirmSeqPrintDialog& dialog, const std::function<void()>& act, int button)
    {
        QTimer::singleShot(0, [&dialog, act, button] {
            act();
            QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(button)), Qt::LeftButton);
        });
        return dialog.DisplayDialog();
    }

    static bool Checked(CConfirmSeqPrintDialog& dialog, int id)
    {
        return static_cast<QAbstractButton*>(dialog.Control(id))->isChecked();
    }

    FakePrinters printers_;
};

TEST_F(ConfirmSeqPrintDialogTest, CheckBoxesFollowTheSettingsAndOkWritesTheFiveKeys)
{
    CConfirmSeqResultReportDef settings;
    settings.Load(Section);
    CPageFormatDef format;
    CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
    dialog.SetOutputDefinitions(settings).SetPageFormatDefinitions(format);
    std::map<int, bool> shown;
    const BOOL ok = Run(
        dialog,
        [&] {
            for (int id : {CConfirmSeqPrintDialog::IdHeader, CConfirmSeqPrintDialog::IdAlignment,
                           CConfirmSeqPrintDialog::IdHistoryLog, CConfirmSeqPrintDialog::IdStatistics,
                           CConfirmSeqPrintDialog::IdMutations})
                shown[id] = Checked(dialog, id);
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Report Format");
            EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(CConfirmSeqPrintDialog::IdPrinterList))->currentText(),
                      "Lab Laser");
            EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CConfirmSeqPrintDialog::IdWhere))->text(), "Lab 2");
            EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "ConfirmSeqPrintDialog"));
            QTest::mouseClick(static_cast<QCheckBox*>(dialog.Control(CConfirmSeqPrintDialog::IdMutations)),
                              Qt::LeftButton);
            QTest::mouseClick(static_cast<QCheckBox*>(dialog.Control(CConfirmSeqPrintDialog::IdStatistics)),
                              Qt::LeftButton);
        },
        CConfirmSeqPrintDialog::IdOk);
    ASSERT_TRUE(ok);
    const std::map<int, bool> expected = {{CConfirmSeqPrintDialog::IdHeader, true},
                                          {CConfirmSeqPrintDialog::IdAlignment, false},
                                          {CConfirmSeqPrintDialog::IdHistoryLog, true},
                                          {CConfirmSeqPrintDialog::IdStatistics, false},
                                          {CConfirmSeqPrintDialog::IdMutations, true}};
    EXPECT_EQ(shown, expected);

    dialog.GetOutputDefinitions(settings);
    dialog.GetPageFormatDefinitions(format);
    settings.Save(Section);
    EXPECT_EQ(StoredValues(), (std::vector<std::string>{"1", "0", "1", "1", "0"}));
    EXPECT_EQ(format.m_device.m_printerName, "Lab Laser");
}

TEST_F(ConfirmSeqPrintDialogTest, CancelLeavesTheSettingsAndTheProfile)
{
    CConfirmSeqResultReportDef settings;
    settings.Load(Section);
    CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
    dialog.SetOutputDefinitions(settings);
    const BOOL ok = Run(
        dialog,
        [&] {
            QTest::mouseClick(static_cast<QCheckBox*>(dialog.Control(CConfirmSeqPrintDialog::IdHeader)), Qt::LeftButton);
            QTest::mouseClick(static_cast<QRadioButton*>(dialog.Control(CConfirmSeqPrintDialog::IdLandscape)),
                              Qt::LeftButton);
        },
        CConfirmSeqPrintDialog::IdCancel);
    EXPECT_FALSE(ok);
    CConfirmSeqResultReportDef fetched;
    dialog.GetOutputDefinitions(fetched);
    EXPECT_EQ(fetched.bPrintHeader, TRUE);
    EXPECT_EQ(fetched.bPrintAlignment, FALSE);
    EXPECT_EQ(StoredValues(), (std::vector<std::string>{"1", "0", "1", "0", "1"}));
}

TEST_F(ConfirmSeqPrintDialogTest, ALandscapePageFormatOpensWithLandscapeChosen)
{
    for (std::int16_t orientation : {1, 2}) {
        CPageFormatDef format;
        format.m_device.m_orientation = orientation;
        CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
        dialog.SetPageFormatDefinitions(format);
        bool landscape = false;
        bool portrait = false;
        Run(
            dialog,
            [&] {
                landscape = Checked(dialog, CConfirmSeqPrintDialog::IdLandscape);
                portrait = Checked(dialog, CConfirmSeqPrintDialog::IdPortrait);
            },
            CConfirmSeqPrintDialog::IdOk);
        EXPECT_EQ(landscape, orientation == 2);
        EXPECT_EQ(portrait, orientation == 1);
        CPageFormatDef fetched;
        dialog.GetPageFormatDefinitions(fetched);
        EXPECT_EQ(fetched.m_device.m_orientation, orientation);
    }
}

TEST_F(ConfirmSeqPrintDialogTest, OkWithAnotherPrinterUpdatesTheNamesAndThePaper)
{
    CPageFormatDef format;
    format.m_device.m_printerName = "Lab Laser";
    format.m_device.m_paperSize = 1;
    format.m_headerLines[0] = "kept";
    CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
    dialog.SetPageFormatDefinitions(format);
    ASSERT_TRUE(Run(
        dialog,
        [&] {
            auto* list = static_cast<QComboBox*>(dialog.Control(CConfirmSeqPrintDialog::IdPrinterList));
            // Sorted as the list control sorts.
            EXPECT_EQ(list->itemText(0), "Lab Laser");
            EXPECT_EQ(list->itemText(2), "Plotter");
            const int office = list->findText("Office A4");
            list->setCurrentIndex(office);
            emit list->activated(office);
            EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CConfirmSeqPrintDialog::IdComment))->text(), "A4 paper");
        },
        CConfirmSeqPrintDialog::IdOk));
    CPageFormatDef fetched;
    dialog.GetPageFormatDefinitions(fetched);
    EXPECT_EQ(fetched.m_device.m_printerName, "Office A4");
    EXPECT_EQ(fetched.m_device.m_driverName, "Inkjet A4");
    EXPECT_EQ(fetched.m_device.m_portName, "office-port");
    EXPECT_EQ(fetched.m_device.m_paperSize, 9);
    EXPECT_EQ(fetched.m_headerLines[0], "kept");
    // The caller's page format is untouched until fetched.
    EXPECT_EQ(format.m_device.m_printerName, "Lab Laser");
}

TEST_F(ConfirmSeqPrintDialogTest, AMissingPrinterChangesNothing)
{
    CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
    EXPECT_EQ(dialog.GetDevMode(), nullptr);
    EXPECT_FALSE(dialog.ChangePrinter("No Such Printer"));
    EXPECT_EQ(dialog.GetDevMode(), nullptr);
    ASSERT_TRUE(dialog.ChangePrinter("Plotter"));
    EXPECT_FALSE(dialog.ChangePrinter("No Such Printer"));
    ASSERT_NE(dialog.GetDevMode(), nullptr);
    EXPECT_EQ(dialog.GetDeviceName(), "Plotter");
    EXPECT_EQ(dialog.GetDriverName(), "Pen Plotter");
    EXPECT_EQ(dialog.GetPortName(), "plot-port");

    // A page format naming a missing printer opens on the default printer.
    CPageFormatDef format;
    format.m_device.m_printerName = "No Such Printer";
    CConfirmSeqPrintDialog other(FALSE, 0, nullptr, &printers_);
    other.SetPageFormatDefinitions(format);
    Run(other, [] {}, CConfirmSeqPrintDialog::IdOk);
    EXPECT_EQ(other.GetDeviceName(), "Lab Laser");
}

TEST_F(ConfirmSeqPrintDialogTest, LandscapeChosenInThePrinterPropertiesSwitchesTheRadioGroup)
{
    CConfirmSeqPrintDialog dialog(FALSE, 0, nullptr, &printers_);
    bool landscape = false;
    ASSERT_TRUE(Run(
        dialog,
        [&] {
            QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(CConfirmSeqPrintDialog::IdProperties)),
                              Qt::LeftButton);
            landscape = Checked(dialog, CConfirmSeqPrintDialog::IdLandscape);
        },
        CConfirmSeqPrintDialog::IdOk));
    EXPECT_EQ(printers_.propertiesShown, 1);
    EXPECT_TRUE(landscape);
    EXPECT_EQ(dialog.GetOrientationChoice(), CConfirmSeqPrintDialog::Landscape);
    CPageFormatDef fetched;
    dialog.GetPageFormatDefinitions(fetched);
    EXPECT_EQ(fetched.m_device.m_orientation, 2);
}

TEST_F(ConfirmSeqPrintDialogTest, TheTitleShowsOnlyWhileTheDialogIsOpen)
{
    CConfirmSeqPrintDialog dialog(TRUE, 0, nullptr, &printers_);
    dialog.SetTitle("Print A1");
    std::string shown;
    Run(
        dialog,
        [&] {
            shown = dialog.windowTitle().toStdString();
            dialog.SetTitle("Print A2");
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Print A2");
        },
        CConfirmSeqPrintDialog::IdCancel);
    EXPECT_EQ(shown, "Report Format");
    EXPECT_EQ(dialog.GetTitle(), "Print A2");
    EXPECT_EQ(dialog.GetFlags(), CConfirmSeqPrintDialog::SetupTemplateFlag | CConfirmSeqPrintDialog::PrintSetupFlag);
}

} // namespace
