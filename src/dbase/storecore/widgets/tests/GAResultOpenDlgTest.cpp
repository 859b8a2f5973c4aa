// The result open dialog of the laboratory (GA) database over a real laboratory database on each
// engine: the filter lists, the results a date range, an operator and an instrument let through,
// the selection handed back and the choices remembered in the program's profile.
#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/widgets/GAResultOpenDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dbase/genstore/AnalysisResultNoKeyLookup.h"
#include "dbase/genstore/ExperNoKeyLookup.h"
#include "dbase/genstore/Experiment.h"
#include "dbase/genstore/Instruments.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/GAResultOpenModel.h"
#include "dbase/storecore/widgets/TimeEdit.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using storecore::GAFilterEntry;
using storecore::GAResultFilter;
using storecore::GAResultOpenModel;
using platform::testing_support::WhenModal;

tagTIMESTAMP_STRUCT Stamp(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return tagTIMESTAMP_STRUCT{2004, static_cast<SQLUSMALLINT>(month), static_cast<SQLUSMALLINT>(day),
                               static_cast<SQLUSMALLINT>(hour), static_cast<SQLUSMALLINT>(minute),
                               static_cast<SQLUSMALLINT>(second), 0};
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int row = 0; row < list.count(); ++row)
        lines.push_back(list.item(row)->text().toStdString());
    return lines;
}

// A laboratory database with four instruments (two without an id), three experiments of two
// operators and four sequence results.
class GAResultOpenDlgTest : public dbtest::PrivateDatabaseTest {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        PrivateDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each test starts with nothing remembered.
        const std::filesystem::path profile = platform::WritableRoot() / "ga-result-open.ini";
        std::filesystem::remove(profile);
        ApplicationProfile::SetPath(profile.string());

        Instruments instruments(*connection_);
        ASSERT_EQ(instruments.CreateTable(0, 0), DBERR_SUCCESS);
        for (const auto& [number, id] : {std::pair{1, "VAZ-001"}, std::pair{2, ""}, std::pair{3, "VAZ-002"},
                                         std::pair{4, ""}}) {
            instruments.ClearRow();
            instruments.SetPrimaryKey(number);
            instruments.SetInstID(id);
            ASSERT_EQ(instruments.AddNewRow(), DBERR_SUCCESS);
        }
        Experiment experiments(*connection_);
        ASSERT_EQ(experiments.CreateTable(0, 0), DBERR_SUCCESS);
        ExperNoKeyLookup runs(*connection_);
        ASSERT_EQ(runs.CreateTable(0, 0), DBERR_SUCCESS);
        const struct {
            int experiment;
            const char* operatorName;
            int instrument;
        } experimentRows[] = {{101, "ann", 1}, {102, "bob", 1}, {103, "ann", 3}};
        for (const auto& row : experimentRows) {
            experiments.ClearRow();
            experiments.SetPrimaryKey(row.experiment);
            experiments.SetOperator(row.operatorName);
            ASSERT_EQ(experiments.AddNewRow(), DBERR_SUCCESS);
            runs.ClearRow();
            runs.SetPrimaryKey(row.instrument, Stamp(2, 1), std::to_string(row.experiment).c_str());
            runs.SetExperNo(row.experiment);
            ASSERT_EQ(runs.AddNewRow(), DBERR_SUCCESS);
        }
        AnalysisResultNoKeyLookup results(*connection_);
        ASSERT_EQ(results.CreateTable(0, 0), DBERR_SUCCESS);
        const struct {
            int method;
            int experiment;
            int result;
            tagTIMESTAMP_STRUCT created;
            const char* name;
        } resultRows[] = {
            {1, 101, 501, Stamp(3, 1, 0, 0, 0), "Ann-A01"},
            {1, 102, 502, Stamp(3, 5, 23, 59, 59), "Bob-A02"},
            {1, 103, 503, Stamp(3, 10, 12, 0, 0), "Ann-B01"},
            {2, 101, 504, Stamp(4, 20, 9, 0, 0), "Ann-A01-late"},
        };
        for (const auto& row : resultRows) {
            results.ClearRow();
            results.SetPrimaryKey(row.method, row.experiment);
            results.SetAnalysisResultNo(row.result);
            results.SetResultsCreateDate(row.created, 0);
            results.SetSequenceResultName(row.name);
            ASSERT_EQ(results.AddNewRow(), DBERR_SUCCESS);
        }
    }

    void TearDown() override
    {
        ApplicationProfile::SetPath({});
        PrivateDatabaseTest::TearDown();
        EXPECT_TRUE(prompter_.Problems().empty()) << prompter_.Problems().front();
    }

    std::vector<std::string> Listed(const GAResultFilter& filter)
    {
        std::vector<std::string> names;
        EXPECT_TRUE(GAResultOpenModel(connection_.get()).ListResults(filter, [&](const std::string& name, LONG) {
            names.push_back(name);
            return true;
        }));
        return Sorted(names);
    }

    static GAResultFilter March()
    {
        GAResultFilter filter;
        filter.from = Stamp(3, 1);
        filter.to = Stamp(3, 31, 23, 59, 59);
        return filter;
    }

    // Sets the dates and filters of the shown dialog and presses Refresh.
    static void Refresh(CGAResultOpenDlg& dialog, const char* start, const char* end, const char* user,
                        const char* instrument)
    {
        dialog.StartDateEdit()->setText(start);
        dialog.EndDateEdit()->setText(end);
        dialog.UserCombo()->setCurrentIndex(dialog.UserCombo()->findText(user));
        dialog.InstrumentCombo()->setCurrentIndex(dialog.InstrumentCombo()->findText(instrument));
        QTest::mouseClick(dialog.RefreshButton(), Qt::LeftButton);
    }

    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter prompterScope_{prompter_};
};

TEST_P(GAResultOpenDlgTest, TheFilterListsOfferTheInstrumentsAndOperators)
{
    const GAResultOpenModel model(connection_.get());
    const std::vector<GAFilterEntry> instruments = model.InstrumentEntries();
    ASSERT_EQ(instruments.size(), 5u);
    EXPECT_EQ(instruments[0], (GAFilterEntry{"All", -1}));
    // Instruments without an id come first in id order and are counted.
    EXPECT_EQ(instruments[1].text, "BlankInstr 1");
    EXPECT_EQ(instruments[2].text, "BlankInstr 2");
    EXPECT_EQ(std::min(instruments[1].data, instruments[2].data), 2);
    EXPECT_EQ(std::max(instruments[1].data, instruments[2].data), 4);
    EXPECT_EQ(instruments[3], (GAFilterEntry{"VAZ-001", 1}));
    EXPECT_EQ(instruments[4], (GAFilterEntry{"VAZ-002", 3}));

    EXPECT_EQ(model.OperatorEntries(),
              (std::vector<GAFilterEntry>{{"All", -1}, {"ann", 0}, {"bob", 0}}));

    // A remembered choice picks the first entry it begins; none that fits leaves "All".
    EXPECT_EQ(GAResultOpenModel::FindSaved(instruments, "VAZ"), 3);
    EXPECT_EQ(GAResultOpenModel::FindSaved(instruments, "VAZ-002"), 4);
    EXPECT_EQ(GAResultOpenModel::FindSaved(instruments, "XYZ"), 0);
    EXPECT_EQ(GAResultOpenModel::FindSaved(instruments, ""), 0);

    // Without a database only "All" is offered.
    EXPECT_EQ(GAResultOpenModel(nullptr).InstrumentEntries(), (std::vector<GAFilterEntry>{{"All", -1}}));
}

TEST_P(GAResultOpenDlgTest, ResultsAreChosenByDateOperatorAndInstrument)
{
    GAResultFilter filter = March();
    // Both ends of the range count to the second.
    EXPECT_EQ(Listed(filter), (std::vector<std::string>{"Ann-A01", "Ann-B01", "Bob-A02"}));
    filter.to = Stamp(3, 5, 23, 59, 58);
    EXPECT_EQ(Listed(filter), (std::vector<std::string>{"Ann-A01"}));

    filter = March();
    filter.useOperator = true;
    filter.operatorName = "ann";
    EXPECT_EQ(Listed(filter), (std::vector<std::string>{"Ann-A01", "Ann-B01"}));
    filter.instrument = 3;
    EXPECT_EQ(Listed(filter), (std::vector<std::string>{"Ann-B01"}));
    filter.useOperator = false;
    filter.instrument = 1;
    EXPECT_EQ(Listed(filter), (std::vector<std::string>{"Ann-A01", "Bob-A02"}));
    filter.instrument = 2;
    EXPECT_TRUE(Listed(filter).empty());

    // The listing stops when the reader says so.
    int seen = 0;
    EXPECT_TRUE(GAResultOpenModel(connection_.get()).ListResults(March(), [&](const std::string&, LONG) {
        ++seen;
        return false;
    }));
    EXPECT_EQ(seen, 1);
}

TEST(GAResultOpenModelTest, CountLineAndSelectionLimit)
{
    EXPECT_EQ(GAResultOpenModel::CountLine(12, 1), "12 object(s)... 1 object(s) selected");
    EXPECT_EQ(GAResultOpenModel::CountLine(1, 0), "1 object(s)... 0 object(s) selected");
    EXPECT_EQ(GAResultOpenModel::CheckSelectionSize(0), GAResultOpenModel::SelectionCheck::Nothing);
    EXPECT_EQ(GAResultOpenModel::CheckSelectionSize(150), GAResultOpenModel::SelectionCheck::Accepted);
    EXPECT_EQ(GAResultOpenModel::CheckSelectionSize(151), GAResultOpenModel::SelectionCheck::TooMany);
    EXPECT_EQ(GAResultOpenModel::TooManyMessage(), "Please select 150 or fewer objects to open.");
}

TEST_P(GAResultOpenDlgTest, TheUserPicksResultsAndTheChoicesAreRemembered)
{
    CGAResultOpenDlg dialog(connection_.get());
    bool checked = false;
    WhenModal<CGAResultOpenDlg> act([&](CGAResultOpenDlg& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Open");
        // Opening: the last three weeks, "All" everywhere and the hint line.
        const platform::Time32 today = platform::Time32::GetCurrentTime();
        EXPECT_EQ(shown.EndDateEdit()->text().toStdString(),
                  storecore::TimeEditLogic::FormatDate(today.GetMonth(), today.GetDay(), today.GetYear()));
        EXPECT_EQ(shown.UserCombo()->currentText().toStdString(), "All");
        EXPECT_EQ(shown.InstrumentCombo()->currentText().toStdString(), "All");
        EXPECT_EQ(Lines(*shown.ResultList()), (std::vector<std::string>{"Please set filter and click on Refresh..."}));
        EXPECT_EQ(shown.CountLine()->text().toStdString(), "1 object(s)... 0 object(s) selected");

        Refresh(shown, "3/1/2004", "3/31/2004", "ann", "All");
        EXPECT_EQ(Sorted(Lines(*shown.ResultList())), (std::vector<std::string>{"Ann-A01", "Ann-B01"}));
        EXPECT_EQ(shown.CountLine()->text().toStdString(), "2 object(s)... 1 object(s) selected");

        Refresh(shown, "3/1/2004", "3/31/2004", "ann", "VAZ-002");
        EXPECT_EQ(Lines(*shown.ResultList()), (std::vector<std::string>{"Ann-B01"}));
        Refresh(shown, "3/1/2004", "4/30/2004", "All", "VAZ-001");
        EXPECT_EQ(Sorted(Lines(*shown.ResultList())),
                  (std::vector<std::string>{"Ann-A01", "Ann-A01-late", "Bob-A02"}));
        shown.ResultList()->selectAll();
        EXPECT_EQ(shown.CountLine()->text().toStdString(), "3 object(s)... 3 object(s) selected");
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "CGAResultOpenDlg"));
        checked = true;
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(checked);

    // The chosen results, as sequence result ids of this database keyed by their result number.
    std::vector<std::string> names;
    for (POSITION position = dialog.GetSelection().GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = dialog.GetSelection().GetNext(position);
        names.push_back(id->GetObName());
        EXPECT_EQ(id->GetObType(), OBTYPE_SEQUENCE_RESULT);
        EXPECT_NE(dynamic_cast<const CSequenceResultID*>(id), nullptr);
        EXPECT_EQ(id->GetDatabaseID(), connection_->DatabaseId());
        const LONG expectedKey = id->GetObName() == "Ann-A01" ? 501 : id->GetObName() == "Bob-A02" ? 502 : 504;
        EXPECT_EQ(id->GetObToken(), expectedKey);
    }
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Ann-A01", "Ann-A01-late", "Bob-A02"}));

    const platform::ProfileFile profile(ApplicationProfile::Path());
    EXPECT_EQ(profile.ReadString("ZovaVuvuvudeZov", "InstrumentID", "-"), "VAZ-001");
    EXPECT_EQ(profile.ReadString("ZovaVuvuvudeZov", "Operator", "-"), "All");

    // The next dialog starts on the remembered choices.
    {
        platform::ProfileFile writable(ApplicationProfile::Path());
        ASSERT_EQ(writable.WriteString("ZovaVuvuvudeZov", "Operator", "bo"), 0u);
    }
    CGAResultOpenDlg again(connection_.get());
    WhenModal<CGAResultOpenDlg> look([&](CGAResultOpenDlg& shown) {
        EXPECT_EQ(shown.InstrumentCombo()->currentText().toStdString(), "VAZ-001");
        EXPECT_EQ(shown.UserCombo()->currentText().toStdString(), "bob");
        shown.OnCancel();
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_TRUE(look.Ran());
    EXPECT_EQ(again.GetSelection().GetCount(), 0);
}

TEST_P(GAResultOpenDlgTest, BadDatesAndEmptySelectionsKeepTheDialogOpen)
{
    CGAResultOpenDlg dialog(connection_.get());
    bool stillOpen = false;
    WhenModal<CGAResultOpenDlg> act([&](CGAResultOpenDlg& shown) {
        prompter_.ExpectMessageBox("Invalid Start Time.", MB_OK | MB_ICONINFORMATION, IDOK);
        Refresh(shown, "2/30/2004", "3/31/2004", "All", "All");
        prompter_.ExpectMessageBox("Invalid End Time.", MB_OK | MB_ICONINFORMATION, IDOK);
        Refresh(shown, "3/1/2004", "13/1/2004", "All", "All");
        // OK checks the dates the same way.
        prompter_.ExpectMessageBox("Invalid End Time.", MB_OK | MB_ICONINFORMATION, IDOK);
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        // The hint line is still the only line: OK with it selected chooses nothing.
        shown.EndDateEdit()->setText("3/31/2004");
        EXPECT_EQ(shown.ResultList()->count(), 1);
        shown.ResultList()->setCurrentRow(0);
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        // A refresh that finds nothing leaves nothing to pick.
        Refresh(shown, "1/1/2003", "1/31/2003", "All", "All");
        EXPECT_EQ(shown.ResultList()->count(), 0);
        EXPECT_EQ(shown.CountLine()->text().toStdString(), "0 object(s)... 0 object(s) selected");
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        stillOpen = shown.isVisible();
        shown.OnCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    for (const platform::ShownPrompt& prompt : prompter_.Shown())
        EXPECT_EQ(prompt.caption, "Date Validation");
    EXPECT_EQ(prompter_.Shown().size(), 3u);
}

TEST_P(GAResultOpenDlgTest, TheSpinArrowsStepThePartUnderTheCaret)
{
    CGAResultOpenDlg dialog(connection_.get());
    WhenModal<CGAResultOpenDlg> act([&](CGAResultOpenDlg& shown) {
        shown.StartDateEdit()->setText("3/31/2004");
        shown.StartDateEdit()->setCursorPosition(2); // the day
        QTest::mouseClick(shown.StartSpin()->UpButton(), Qt::LeftButton);
        EXPECT_EQ(shown.StartDateEdit()->text().toStdString(), "4/1/2004");
        // The dialog's own focus child: whether the window is active depends on the test machine.
        EXPECT_EQ(shown.focusWidget(), shown.StartDateEdit());

        shown.EndDateEdit()->setText("1/15/2004");
        shown.EndDateEdit()->setCursorPosition(0); // the month
        QTest::mouseClick(shown.EndSpin()->DownButton(), Qt::LeftButton);
        EXPECT_EQ(shown.EndDateEdit()->text().toStdString(), "12/15/2003");
        shown.OnCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(act.Ran());
}

TEST_P(GAResultOpenDlgTest, AtMost150ResultsAreOpenedAtOnce)
{
    {
        AnalysisResultNoKeyLookup results(*connection_);
        for (int method = 10; method < 10 + 151; ++method) {
            results.ClearRow();
            results.SetPrimaryKey(method, 102);
            results.SetAnalysisResultNo(1000 + method);
            results.SetResultsCreateDate(Stamp(2, 10, 8, 0, 0), 0);
            results.SetSequenceResultName(("Feb-" + std::to_string(method)).c_str());
            ASSERT_EQ(results.AddNewRow(), DBERR_SUCCESS);
        }
    }
    CGAResultOpenDlg dialog(connection_.get());
    WhenModal<CGAResultOpenDlg> act([&](CGAResultOpenDlg& shown) {
        Refresh(shown, "2/1/2004", "2/29/2004", "bob", "All");
        ASSERT_EQ(shown.ResultList()->count(), 151);
        shown.ResultList()->selectAll();
        prompter_.ExpectMessageBox("Please select 150 or fewer objects to open.", MB_OK | MB_ICONINFORMATION, IDOK);
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        shown.ResultList()->item(0)->setSelected(false);
        EXPECT_EQ(shown.CountLine()->text().toStdString(), "151 object(s)... 150 object(s) selected");
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelection().GetCount(), 150);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].caption, "Open");
}

ON_EACH_ENGINE(GAResultOpenDlgTest);

} // namespace

namespace {

TEST(GAResultOpenDlgNoDatabaseTest, WithoutAGADatabaseNothingIsShown)
{
    platform::testing_support::TestApplication();
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    // The process has no GA database configured: DoModal answers 3 without a window.
    CGAResultOpenDlg dialog;
    WhenModal<CGAResultOpenDlg> never([](CGAResultOpenDlg& shown) { shown.OnCancel(); });
    EXPECT_EQ(dialog.DoModal(), CGAResultOpenDlg::NoDatabase);
    EXPECT_FALSE(never.Ran());
    EXPECT_TRUE(prompter.Problems().empty()) << prompter.Problems().front();
}

} // namespace
