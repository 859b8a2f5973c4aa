// The two-column property list of the sample table library: a set shown and read back.
#include "dbase/storecore/widgets/YxPropSetEditCtrl.h"

#include <QDialog>
#include <QFrame>

#include <gtest/gtest.h>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/MultiListColumnBox.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

TEST(YxPropSetEditCtrlTest, ShowsASetAndReadsItBack)
{
    platform::testing_support::TestApplication();
    QDialog dialog;
    dialog.resize(360, 220);
    auto* placeholder = new QFrame(&dialog);
    placeholder->setGeometry(10, 10, 340, 200);
    SetDlgCtrlID(placeholder, 1050);
    YxPropSetEditCtrl list;
    ASSERT_TRUE(list.Create(&dialog, 1050));
    EXPECT_FALSE(YxPropSetEditCtrl().Create(&dialog, 999));
    EXPECT_EQ(list.GetColumnCount(), 2);

    YxDictionary set;
    set.SetEntry("Template Source", "PCR product");
    set.SetEntry("Sample Prep", "Column");
    set.SetEntry("Empty", "");
    list.SetData(set);
    ASSERT_EQ(list.GetRowCount(), 3);
    std::vector<std::string> texts;
    list.GetRowData(1, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"Sample Prep", "Column"}));

    YxDictionary back;
    back.SetEntry("stale", "entry");
    list.GetData(back);
    EXPECT_TRUE(back == set);
    EXPECT_EQ(back.GetCount(), 3u);

    // Showing another set replaces the rows.
    YxDictionary other;
    other.SetEntry("Dye", "BigDye");
    list.SetData(other);
    list.GetData(back);
    EXPECT_TRUE(back == other);
    dialog.show();
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "YxPropSetEditCtrl"));
}

} // namespace
