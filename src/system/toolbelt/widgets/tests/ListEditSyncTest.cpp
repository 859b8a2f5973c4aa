#include "system/toolbelt/widgets/ListEditSync.h"

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(ListEditTextTest, TrimsAndCutsAsAsked)
{
    struct Case {
        const char* text;
        bool trim;
        int maxLength;
        const char* expected;
    } cases[] = {
        {" abc\t", true, -1, "abc"},
        {"abc", false, 2, "ab"},
        {"\b\r\n abc \v\f\r\n", true, -1, "abc"},
        {"\vabc", true, -1, "\vabc"}, // a vertical tab leads on: only trailing white space includes it
        {"  ", true, -1, ""},
        {" abc ", false, 10, " abc "},
        {" abcdef ", true, 3, "abc"},
        {"abc", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListEditText(c.text, c.trim, c.maxLength), c.expected);
    }
}

class ListEditSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        edit = new QLineEdit(&dialog);
        list = new QListWidget(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(list);
        dialog.setWindowTitle("Choose Dye Set");
    }

    QDialog dialog;
    QLineEdit* edit = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(ListEditSyncTest, TypingClearsTheSelectionAndChoosingFillsTheField)
{
    CListEditSync pair(&dialog);
    pair.Attach(edit, list).AddString("Dye Set D").AddString("Dye Set E").AddString("Dye Set F");
    dialog.show();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(edit->text(), "Dye Set E");
    EXPECT_EQ(list->currentRow(), 1);

    QTest::keyClicks(edit, "2");
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(edit->text(), "Dye Set E2");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(edit->text(), "Dye Set F");
    EXPECT_EQ(list->currentRow(), 2); // kept selected
    toolbelt_ui_testing::SaveScreenshot(dialog, "ListEditSync");

    pair.SetEditText("  custom ");
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(edit->selectedText(), "  custom ");
    EXPECT_EQ(pair.GetEditText(true, -1), "custom");
    EXPECT_FALSE(pair.IsEditEmpty());
    pair.SetEditText(" \t");
    EXPECT_TRUE(pair.IsEditEmpty());
}

TEST_F(ListEditSyncTest, NothingIsAttachedWithoutTheEditField)
{
    CListEditSync pair(&dialog);
    pair.Attach(nullptr, list).AddString("ignored");
    EXPECT_EQ(pair.GetListBox(), nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(pair.GetEditText(false, -1), "");
}

TEST_F(ListEditSyncTest, PairLetsGoOfControlsThatWentAway)
{
    CListEditSync pair(&dialog);
    pair.Attach(edit, list);
    delete list;
    list = nullptr;
    pair.AddString("no list");
    QTest::keyClicks(edit, "x"); // no list to clear: nothing happens
    EXPECT_EQ(pair.GetEditText(false, -1), "x");
}

} // namespace
