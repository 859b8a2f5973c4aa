// The selection front end over a database of test objects: what it hands the selection dialog,
// what it reads back after a modal or a modeless run, and its type list and title.
#include "dbase/storecore/widgets/ObjectSelect.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ObjectSelectTestDatabase.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/GAResultOpenDlg.h"
#include "dbase/storecore/widgets/MultiObjectSelect.h"
#include "dbase/storecore/widgets/ObjectSelectDlg.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

using platform::testing_support::WhenModal;
using testing::ElementsAre;

namespace {

QPushButton* Button(QWidget& dialog, UINT id)
{
    return dialog.findChild<QPushButton*>(QString::number(id));
}

// Clicks the candidates of those names; the first alone, the others added with Ctrl.
void PickCandidates(CObjectSelectDlg& dialog, std::initializer_list<const char*> names)
{
    CObjectSelectListCtrl* list = dialog.CandidateList();
    ASSERT_NE(list, nullptr);
    bool first = true;
    for (const char* name : names) {
        const QList<QTreeWidgetItem*> found = list->findItems(QString::fromUtf8(name), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                          list->visualItemRect(found.front()).center());
        first = false;
    }
}

std::vector<std::string> CandidateNames(CObjectSelectDlg& dialog)
{
    std::vector<std::string> names;
    CObjectSelectListCtrl* list = dialog.CandidateList();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        names.push_back(list->topLevelItem(row)->text(0).toStdString());
    return names;
}

// A program window that records the close notifications of modeless selections.
class ProgramWindow : public QWidget {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == DialogCommandEvent::Type()) {
            notified.push_back(static_cast<DialogCommandEvent*>(event)->Command());
            return true;
        }
        return QWidget::event(event);
    }
    std::vector<DWORD> notified;
};

} // namespace

class ObjectSelectTest : public ObjectSelectDatabaseTest {
protected:
    void SetUp() override
    {
        ObjectSelectDatabaseTest::SetUp();
        Store("Beta", OBTYPE_METHOD, "Assays");
        Store("alpha", OBTYPE_METHOD, "Assays");
        Store("Gamma", OBTYPE_METHOD, "Other");
        Store("Plate-1", OBTYPE_SAMPLE_TABLE, "Assays", "BC-100");
        Store("Run A01", OBTYPE_SAMPLE_DATA, "Study");
    }
};

// --- Title and types ---

TEST_F(ObjectSelectTest, ANullTitleIsSelectOneObject)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetTitle("Open Method");
    EXPECT_EQ(select.GetTitle(), "Open Method");
    select.SetTitle(nullptr);
    EXPECT_EQ(select.GetTitle(), "Select One Object");
}

TEST_F(ObjectSelectTest, OffersEveryTypeUntilToldOtherwise)
{
    CMultiObjectSelect select(nullptr, nullptr);
    CObSeqIDList all;
    CDbObjectMgr().GetListOfAllObjectTypes(all, 0);
    ASSERT_FALSE(all.IsEmpty());
    ASSERT_NE(select.GetTypeList(), nullptr);
    EXPECT_EQ(select.GetTypeList()->GetCount(), all.GetCount());
    EXPECT_EQ(select.GetCurrentType(), all.GetHead()->GetObToken());

    const LONG types[] = {OBTYPE_SAMPLE_TABLE, OBTYPE_METHOD};
    select.SetObjectTypeList(OBTYPE_METHOD, types, 2);
    EXPECT_EQ(select.GetCurrentType(), OBTYPE_METHOD);
    ASSERT_EQ(select.GetTypeList()->GetCount(), 2);
    const CObSeqID* first = select.GetTypeList()->GetHead();
    EXPECT_EQ(first->GetObToken(), OBTYPE_SAMPLE_TABLE);
    CObSeqID expected;
    CDbObjectMgr().GetObjTypeID(OBTYPE_SAMPLE_TABLE, expected, 0);
    EXPECT_EQ(first->GetObName(), expected.GetObName());
    EXPECT_FALSE(first->GetObName().empty());
}

TEST_F(ObjectSelectTest, ATypeListWithoutTypesIgnoresTheDefaultAndTakesTheFirstTypeAtTheNextSelect)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetObjectTypeList(5, nullptr, 0);
    EXPECT_EQ(select.GetCurrentType(), -1);
    const LONG firstType = select.GetTypeList()->GetHead()->GetObToken();

    LONG shownType = 0;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        shownType = shown.GetObjectType();
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdCancel), Qt::LeftButton);
    });
    std::unique_ptr<CObSeqID> chosen;
    EXPECT_EQ(select.SelectOneObjectModal(chosen, nullptr), IDCANCEL);
    EXPECT_TRUE(act.Ran());
    EXPECT_EQ(shownType, firstType);
    EXPECT_EQ(select.GetCurrentType(), firstType);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(select.GetLastResult(), IDCANCEL);
}

TEST_F(ObjectSelectTest, DataSideTypesAreThoseOfTheDataDatabase)
{
    EXPECT_EQ(CObjectSelect::GetDatabaseSource(OBTYPE_SEQUENCE_RESULT), 1);
    EXPECT_EQ(CObjectSelect::GetDatabaseSource(OBTYPE_SAMPLE_TABLE_RESULT), 1);
    EXPECT_EQ(CObjectSelect::GetDatabaseSource(OBTYPE_ANALYSIS_PARAMETERS), 0);
}

// --- Modal selection ---

TEST_F(ObjectSelectTest, PicksOneMethodOfTheProject)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetTitle("Open Method");
    const CProjectID assays("Assays");
    std::vector<std::string> offered;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Open Method");
        offered = CandidateNames(shown);
        PickCandidates(shown, {"Beta"});
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSelect_OneMethod"));
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqID chosen;
    EXPECT_EQ(select.SelectOneObjectModal(OBTYPE_METHOD, chosen, &assays), IDOK);
    EXPECT_THAT(offered, ElementsAre("alpha", "Beta"));
    EXPECT_EQ(chosen.GetObName(), "Beta");
    EXPECT_EQ(chosen.GetObType(), OBTYPE_METHOD);
    EXPECT_EQ(chosen.GetDatabaseID(), id_);
    EXPECT_EQ(select.GetLastResult(), IDOK);
    EXPECT_EQ(select.GetDialog(), nullptr);
    CProjectID project;
    select.GetProjectName(project, 0);
    EXPECT_EQ(project.GetObName(), "Assays");
}

TEST_F(ObjectSelectTest, PicksSeveralObjectsIntoTheCallersList)
{
    CMultiObjectSelect select(nullptr, nullptr);
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        PickCandidates(shown, {"Gamma", "alpha"});
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqIDList chosen;
    chosen.AddTail(new CObSeqID); // emptied first
    EXPECT_EQ(select.SelectObjectListModal(OBTYPE_METHOD, chosen, nullptr), IDOK);
    EXPECT_THAT(Names(chosen), testing::UnorderedElementsAre("Gamma", "alpha"));
}

TEST_F(ObjectSelectTest, TheListFormOffersTheGivenTypesAsTabs)
{
    CMultiObjectSelect select(nullptr, nullptr);
    const LONG types[] = {OBTYPE_METHOD, OBTYPE_SAMPLE_TABLE};
    select.SetObjectTypeList(OBTYPE_SAMPLE_TABLE, types, 2);
    const CProjectID assays("Assays");
    std::vector<std::string> offered;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        offered = CandidateNames(shown);
        PickCandidates(shown, {"Plate-1"});
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSelect_TypeTabs"));
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqIDList chosen;
    EXPECT_EQ(select.SelectObjectListModal(chosen, &assays), IDOK);
    EXPECT_THAT(offered, ElementsAre("Plate-1"));
    EXPECT_THAT(Names(chosen), ElementsAre("Plate-1"));
}

TEST_F(ObjectSelectTest, DataSideTypesStartInTheDataProject)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetSystemDataProjectID(CProjectID("Study"), 1);
    std::vector<std::string> offered;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        offered = CandidateNames(shown);
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdCancel), Qt::LeftButton);
    });
    CObSeqID chosen;
    chosen.SetObName("untouched");
    EXPECT_EQ(select.SelectOneObjectModal(OBTYPE_SAMPLE_DATA, chosen, nullptr), IDCANCEL);
    EXPECT_THAT(offered, ElementsAre("Run A01"));
    EXPECT_EQ(chosen.GetObName(), "untouched");
}

TEST_F(ObjectSelectTest, AModalSelectWorksOnTheDefaultDatabasesWhateverWasSet)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetSysDatabase(7002);
    select.SetDataDatabase(8002);
    LONG shownSys = 0;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        shownSys = shown.GetSysDatabase();
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdCancel), Qt::LeftButton);
    });
    CObSeqID chosen;
    select.SelectOneObjectModal(OBTYPE_METHOD, chosen, nullptr);
    EXPECT_EQ(shownSys, id_);
    EXPECT_EQ(select.GetSysDatabase(), id_);
    EXPECT_EQ(select.GetDataDatabase(), id_);
}

TEST_F(ObjectSelectTest, PreselectsTheDefaultObject)
{
    CMultiObjectSelect select(nullptr, nullptr);
    CObSeqID gamma;
    gamma.SetObName("Gamma");
    gamma.SetObType(OBTYPE_METHOD);
    select.SetDefaultID(gamma);
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqID chosen;
    EXPECT_EQ(select.SelectOneObjectModal(OBTYPE_METHOD, chosen, nullptr), IDOK);
    EXPECT_EQ(chosen.GetObName(), "Gamma");
}

TEST_F(ObjectSelectTest, ChoosingNewInSpecialOpenSelectsNothing)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.EnableSpecialOpen();
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        PickCandidates(shown, {"Beta"});
        auto* newChoice = shown.findChild<QRadioButton*>(QString::number(CObjectSelectDlg::IdNew));
        ASSERT_NE(newChoice, nullptr);
        QTest::mouseClick(newChoice, Qt::LeftButton);
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSelect_SpecialOpen"));
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqID chosen;
    chosen.SetObName("untouched");
    EXPECT_EQ(select.SelectOneObjectModal(OBTYPE_METHOD, chosen, nullptr), IDOK);
    EXPECT_TRUE(act.Ran());
    EXPECT_EQ(chosen.GetObName(), "untouched");

    WhenModal<CObjectSelectDlg> again([&](CObjectSelectDlg& shown) {
        auto* newChoice = shown.findChild<QRadioButton*>(QString::number(CObjectSelectDlg::IdNew));
        QTest::mouseClick(newChoice, Qt::LeftButton);
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqIDList list;
    EXPECT_EQ(select.SelectObjectListModal(list, nullptr), IDOK);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ObjectSelectTest, ShowsAndFillsTheSelectedList)
{
    CMultiObjectSelect select(nullptr, nullptr);
    CObSeqIDList already;
    auto* alpha = new CObSeqID;
    alpha->SetObName("alpha");
    alpha->SetObType(OBTYPE_METHOD);
    alpha->SetDatabaseID(id_);
    already.AddTail(alpha);
    select.SetSelectedList(already);
    const CProjectID assays("Assays");
    std::vector<std::string> offered;
    WhenModal<CObjectSelectDlg> act([&](CObjectSelectDlg& shown) {
        offered = CandidateNames(shown);
        PickCandidates(shown, {"Beta"});
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdAdd), Qt::LeftButton);
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSelect_SelectedList"));
        QTest::mouseClick(Button(shown, CObjectSelectDlg::IdOk), Qt::LeftButton);
    });
    CObSeqIDList chosen;
    EXPECT_EQ(select.SelectObjectListModal(OBTYPE_METHOD, chosen, &assays), IDOK);
    EXPECT_THAT(offered, ElementsAre("Beta"));
    EXPECT_THAT(Names(chosen), testing::UnorderedElementsAre("alpha", "Beta"));
}

// --- Modeless selection ---

TEST_F(ObjectSelectTest, AModelessSelectNotifiesTheParentAndIsReadAfterwards)
{
    ProgramWindow program;
    QWidget owner;
    CMultiObjectSelect select(&program, &owner);
    select.SetSysDatabase(id_);
    select.SetDataDatabase(id_);
    const LONG types[] = {OBTYPE_METHOD};
    select.SetObjectTypeList(OBTYPE_METHOD, types, 1);
    const CProjectID assays("Assays");
    ASSERT_TRUE(select.SelectObjectList(0x4711, TRUE, &assays));
    CObjectSelectDlg* dialog = select.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSysDatabase(), id_);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_THAT(CandidateNames(*dialog), ElementsAre("alpha", "Beta"));

    PickCandidates(*dialog, {"alpha", "Beta"});
    QTest::mouseClick(Button(*dialog, CObjectSelectDlg::IdOk), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(&program);
    ASSERT_EQ(program.notified.size(), 1u);
    EXPECT_EQ(program.notified.front() & 0xFFFFu, 0x4711u);
    EXPECT_EQ(program.notified.front() >> 16, 0x320u + 1);
    EXPECT_TRUE(owner.isEnabled());

    CObSeqIDList chosen;
    EXPECT_EQ(select.GetSelectedObjectList(chosen), IDOK);
    EXPECT_THAT(Names(chosen), ElementsAre("alpha", "Beta"));
    std::unique_ptr<CObSeqID> first;
    EXPECT_EQ(select.GetSelectedObject(first), IDOK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObName(), "alpha");
}

TEST_F(ObjectSelectTest, AModelessSelectUsesTheDatabaseItWasGiven)
{
    ProgramWindow program;
    CMultiObjectSelect select(&program, nullptr);
    select.SetSysDatabase(7002);
    ASSERT_TRUE(select.SelectOneObject(OBTYPE_METHOD, 1, FALSE, nullptr));
    EXPECT_EQ(select.GetDialog()->GetSysDatabase(), 7002);
    EXPECT_EQ(select.GetSysDatabase(), 7002);
    QTest::mouseClick(Button(*select.GetDialog(), CObjectSelectDlg::IdCancel), Qt::LeftButton);
    std::unique_ptr<CObSeqID> chosen;
    EXPECT_EQ(select.GetSelectedObject(chosen), -1);
    EXPECT_EQ(chosen, nullptr);
}

TEST_F(ObjectSelectTest, TheSelectionOutlivesAParentThatWentFirst)
{
    auto program = std::make_unique<ProgramWindow>();
    CMultiObjectSelect select(program.get(), nullptr);
    ASSERT_TRUE(select.SelectOneObject(OBTYPE_METHOD, 1, FALSE, nullptr));
    program.reset(); // takes the dialog window with it
    CObSeqIDList chosen;
    EXPECT_EQ(select.GetSelectedObjectList(chosen), -1); // nothing read: no result yet
    EXPECT_TRUE(chosen.IsEmpty());
}

// --- A GA system database ---

TEST_F(ObjectSelectTest, AGenstoreSystemDatabaseOpensTheResultDialogInstead)
{
    CMultiObjectSelect select(nullptr, nullptr);
    select.SetSysDatabase(1001);
    std::unique_ptr<CObSeqID> chosen;
    // No GA database is registered here, so the result dialog answers at once.
    EXPECT_EQ(select.SelectOneObjectModal(chosen, nullptr), CGAResultOpenDlg::NoDatabase);
    EXPECT_EQ(select.GetLastResult(), CGAResultOpenDlg::NoDatabase);
    EXPECT_EQ(chosen, nullptr);
    CObSeqIDList list;
    EXPECT_EQ(select.SelectObjectListModal(list, nullptr), CGAResultOpenDlg::NoDatabase);
    EXPECT_TRUE(list.IsEmpty());
}
