#include "system/faultinfo/widgets/ComErrView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/com/ErrorInfo.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/faultinfo/ComErr.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

class ComErrViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        platform::SetErrorInfo(nullptr);
    }
    void TearDown() override { platform::SetErrorInfo(nullptr); }

    static void PostTwoErrors()
    {
        {
            ComErr inner;
            inner.SetSource("Plate.Reader").SetSourceFile("PlateReader.cpp").SetLineNumber(41).SetHRESULT(E_FAIL)
                << "The plate record cannot be read.";
        }
        {
            ComErr outer;
            outer.SetSource("Plate.Editor").SetSourceFile("PlateEditor.cpp").SetLineNumber(230)
                .SetHRESULT(E_UNEXPECTED)
                << "The plate cannot be opened.";
        }
    }
};

TEST_F(ComErrViewTest, ShowsTheTemplateUntilSomethingIsListed)
{
    ComErrView view;
    EXPECT_EQ(view.Prompt()->text(), "IDC_PROMPT");
    EXPECT_EQ(view.List()->topLevelItemCount(), 0);
    ASSERT_EQ(view.List()->columnCount(), ComErr_COLUMN_ENDMARKER);
    const char* const headings[] = {"Description", "GUID",     "Source",   "HelpContext",   "HelpFile",
                                    "SourceFile",  "LineNumber", "HRESULT", "LastError", "ExceptionCode",
                                    "SourceAddress"};
    for (int column = 0; column < ComErr_COLUMN_ENDMARKER; ++column) {
        EXPECT_EQ(view.List()->headerItem()->text(column).toStdString(), headings[column]) << column;
    }
    EXPECT_EQ(view.Button(ComErrView::IdSaveAsFile)->text(), "&Save as file...");
    EXPECT_EQ(view.Button(ComErrView::IdPrint)->text(), "&Print...");
    EXPECT_EQ(view.Button(ComErrView::IdDetails)->text(), "&Details >>");
    EXPECT_EQ(view.Button(ComErrView::IdOk)->text(), "&Ok");
    EXPECT_TRUE(view.Button(ComErrView::IdOk)->isDefault());
    EXPECT_EQ(view.Button(7), nullptr);
}

TEST_F(ComErrViewTest, ListsTheThreadsChainNewestFirstAndTakesIt)
{
    PostTwoErrors();
    ComErrView view;
    ASSERT_EQ(view.ShowThreadErrors(), 2);

    QTreeWidget* list = view.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(ComErr_Source), "Plate.Editor");
    EXPECT_EQ(list->topLevelItem(0)->text(ComErr_SourceFile), "PlateEditor.cpp");
    EXPECT_EQ(list->topLevelItem(0)->text(ComErr_LineNumber), "230");
    EXPECT_EQ(list->topLevelItem(0)->text(ComErr_HRESULT), "0x8000ffff");
    EXPECT_EQ(list->topLevelItem(1)->text(ComErr_Source), "Plate.Reader");
    EXPECT_EQ(list->topLevelItem(1)->text(ComErr_LineNumber), "41");
    EXPECT_EQ(list->topLevelItem(1)->text(ComErr_HRESULT), "0x80004005");

    // The newest description holds the older entry's text too; the prompt shows all of it.
    const QString prompt = view.Prompt()->text();
    EXPECT_TRUE(prompt.contains("The plate cannot be opened.")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("The plate record cannot be read.")) << prompt.toStdString();
    EXPECT_EQ(list->topLevelItem(0)->toolTip(ComErr_Description), prompt);

    view.show();
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(view, "ComErrView"));

    // The walk took the thread's error information: a second look finds nothing.
    EXPECT_EQ(view.ShowThreadErrors(), 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(view.Prompt()->text().isEmpty());
}

TEST_F(ComErrViewTest, KeepsTheTemplatesProportions)
{
    ComErrView view;
    const QSize size = view.sizeHint();
    // 325 by 235 dialog units; the list spans from 12 to 318 units across.
    EXPECT_GT(size.width(), size.height());
    EXPECT_LT(view.List()->geometry().right(), size.width());
    EXPECT_LT(view.Button(ComErrView::IdPrint)->geometry().bottom(), size.height());
    EXPECT_GT(view.Button(ComErrView::IdPrint)->geometry().top(), view.List()->geometry().bottom());
}

} // namespace
