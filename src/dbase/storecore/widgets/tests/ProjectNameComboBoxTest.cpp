// The project box over a database with projects: what it lists, what it selects and reports.
#include "dbase/storecore/widgets/ProjectNameComboBox.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ObjectSelectTestDatabase.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

using testing::Contains;
using testing::Not;

namespace {

std::vector<std::string> Entries(const QComboBox& box)
{
    std::vector<std::string> entries;
    for (int index = 0; index < box.count(); ++index)
        entries.push_back(box.itemText(index).toStdString());
    return entries;
}

} // namespace

class ProjectNameComboBoxTest : public ObjectSelectDatabaseTest {};

TEST_F(ProjectNameComboBoxTest, HasNoListBeforeItShowsOne)
{
    CProjectNameComboBox box;
    CObSeqIDList list;
    EXPECT_EQ(box.GetProjectList(list), 0);
}

TEST_F(ProjectNameComboBoxTest, ListsTheProjectsOfTheDatabaseAndSelectsTheGivenOne)
{
    Store("M1", OBTYPE_METHOD, "Assays");
    Store("M2", OBTYPE_METHOD, "Validation");
    CProjectNameComboBox box;
    const CProjectID validation("Validation");
    box.DisplayList(&validation, TRUE, id_);
    const std::vector<std::string> entries = Entries(box);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), CObSeqIDComboBox::NoneEntry);
    EXPECT_THAT(entries, Contains("Assays"));
    EXPECT_THAT(entries, Contains("Validation"));
    CProjectID chosen;
    EXPECT_GE(box.GetSelectedID(chosen), 0);
    EXPECT_EQ(chosen.GetObName(), "Validation");

    CObSeqIDList list;
    EXPECT_EQ(box.GetProjectList(list), 1);
    EXPECT_EQ(list.GetCount(), static_cast<int>(entries.size()) - 1);

    box.DisplayList(nullptr, FALSE, id_);
    EXPECT_THAT(Entries(box), Not(Contains(CObSeqIDComboBox::NoneEntry)));
}

TEST_F(ProjectNameComboBoxTest, TheNoneEntryGivesAnEmptyProject)
{
    Store("M1", OBTYPE_METHOD, "Assays");
    CProjectNameComboBox box;
    box.resize(200, 30);
    box.show();
    const CProjectID assays("Assays");
    box.DisplayList(&assays, TRUE, id_);
    box.setCurrentIndex(0);
    CProjectID chosen("stale");
    EXPECT_EQ(box.GetSelectedID(chosen), 0);
    EXPECT_EQ(chosen.GetObName(), "");

    // The user picks a project with the keyboard.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.GetSelectedID(chosen), 1);
    EXPECT_FALSE(chosen.GetObName().empty());
}

TEST_F(ProjectNameComboBoxTest, KeepsTheDatabaseIdsForCallers)
{
    CProjectNameComboBox box;
    box.SetSysDatabase(2002);
    box.SetDataDatabase(3002);
    EXPECT_EQ(box.GetSysDatabase(), 2002);
    EXPECT_EQ(box.GetDataDatabase(), 3002);
}

TEST_F(ProjectNameComboBoxTest, Screenshot)
{
    Store("M1", OBTYPE_METHOD, "Assays");
    Store("M2", OBTYPE_METHOD, "Validation");
    QWidget frame;
    frame.resize(240, 40);
    auto* box = new CProjectNameComboBox(&frame);
    box->setGeometry(10, 8, 220, 24);
    const CProjectID assays("Assays");
    box->DisplayList(&assays, TRUE, id_);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(frame, "ProjectNameComboBox"));
}
