#include "system/toolbelt/widgets/ListBoxEx.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/ListBoxExBuddy.h"
#include "system/toolbelt/widgets/ListBoxExGeometry.h"
#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

namespace {

using Texts = std::vector<std::string>;

// Refuses accepted edits, as a dialog that validates its entries does.
class RefusingListBox : public CListBoxEx {
public:
    using CListBoxEx::CListBoxEx;
    int endings = 0;

protected:
    BOOL OnEndEditing(int, BOOL) override
    {
        ++endings;
        return FALSE;
    }
};

template <class ListBox>
class ListBoxExFixture : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog.resize(320, 260);
        buddy = new CListBoxExBuddy(false, &dialog);
        buddy->setGeometry(10, 10, 300, 24);
        buddy->SetText("Ladder files");
        list = new ListBox(&dialog);
        list->setGeometry(10, 36, 300, 180);
        buddy->SetListbox(list);
        for (const char* text : {"alpha.fsa", "beta.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}) {
            list->AddString(text);
        }
        other = new QLineEdit(&dialog);
        other->setGeometry(10, 224, 300, 24);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        list->setFocus();
    }

    Texts Items()
    {
        Texts texts;
        for (int index = 0; index < list->GetCount(); ++index) {
            texts.push_back(list->GetText(index));
        }
        return texts;
    }

    QPoint ItemCentre(int index) { return list->visualItemRect(list->item(index)).center(); }

    QLineEdit* Editor() { return static_cast<QLineEdit*>(list->GetEditHandle()); }

    void ClickItem(int index)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(index));
    }

    void StartEdit(int index)
    {
        ClickItem(index);
        QTest::keyClick(list, Qt::Key_F2);
    }

    QDialog dialog;
    CListBoxExBuddy* buddy = nullptr;
    ListBox* list = nullptr;
    QLineEdit* other = nullptr;
};

using ListBoxExTest = ListBoxExFixture<CListBoxEx>;
using RefusingListBoxExTest = ListBoxExFixture<RefusingListBox>;

TEST(ListBoxExGeometryTest, EditorBrowseButtonAndInsertionMarkSitOverTheItem)
{
    const QRect item(0, 40, 200, 16);
    EXPECT_EQ(list_box_ex::EditorRect(item, true), QRect(5, 38, 165, 20));
    EXPECT_EQ(list_box_ex::EditorRect(item, false), QRect(5, 38, 190, 20));
    EXPECT_EQ(list_box_ex::BrowseRect(item), QRect(170, 38, 25, 20));
    const std::array<QRect, 3> mark = list_box_ex::InsertMarkRects(item);
    EXPECT_EQ(mark[0], QRect(5, 38, 190, 4));
    EXPECT_EQ(mark[1], QRect(2, 34, 3, 12));
    EXPECT_EQ(mark[2], QRect(195, 34, 3, 12));
    const std::vector<QRect> four = list_box_ex::StripButtonRects(300, 25, 4, 22, 20);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], QRect(212, 2, 22, 20));
    EXPECT_EQ(four[3], QRect(278, 2, 22, 20));
}

TEST(ListBoxExStripTest, TheStripsAreSixteenColourBitmapFiles)
{
    struct Case {
        bool twoButtons;
        std::size_t size;
        int width;
    } cases[] = {{false, 998, 88}, {true, 598, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<BYTE> file = ListBoxExStripFile(c.twoButtons);
        ASSERT_EQ(file.size(), c.size);
        const std::vector<BYTE> fileHeader = {'B', 'M', static_cast<BYTE>(c.size), static_cast<BYTE>(c.size >> 8), 0, 0, 0,
                                              0,   0,   0,                        118,                            0, 0, 0};
        EXPECT_EQ(std::vector<BYTE>(file.begin(), file.begin() + 14), fileHeader);
        EXPECT_EQ(file[14], 40);
        EXPECT_EQ(file[18], c.width);
        EXPECT_EQ(file[22], 20);
        EXPECT_EQ(file[28], 4);  // bits per pixel
        EXPECT_EQ(file[46], 16); // colours
        // The table holds the sixteen standard colours: black first, silver at 7, white last.
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 54, file.begin() + 58), (std::vector<BYTE>{0, 0, 0, 0}));
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 82, file.begin() + 86), (std::vector<BYTE>{192, 192, 192, 0}));
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 114, file.begin() + 118), (std::vector<BYTE>{255, 255, 255, 0}));
        CDib dib;
        ASSERT_TRUE(dib.LoadFileImage(file.data(), file.size()));
        EXPECT_EQ(dib.GetWidth(), c.width);
        EXPECT_EQ(dib.GetNumColorEntries(), 16);
        // The corner is the button face: silver.
        EXPECT_EQ(dib.GetPixelColor(0, 0), MakeColorRef(192, 192, 192));
    }
}

TEST_F(ListBoxExTest, F2EditsTheSelectedItemAndReturnKeepsTheText)
{
    QSignalSpy changed(list, &CListBoxEx::changed);
    StartEdit(1);
    ASSERT_EQ(list->GetEditingIndex(), 1);
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), "beta.fsa");
    const QRect item = list->visualItemRect(list->item(1)).translated(list->viewport()->pos());
    EXPECT_EQ(Editor()->geometry(), list_box_ex::EditorRect(item, true));
    ASSERT_TRUE(list->GetBrowseButton()->isVisible());
    EXPECT_EQ(list->GetBrowseButton()->geometry(), list_box_ex::BrowseRect(item));
    EXPECT_EQ(list->GetBrowseButton()->text(), "...");
    QTest::keyClicks(Editor(), "beta2.fsa");
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "ListBoxEx-Editing"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_FALSE(list->GetBrowseButton()->isVisible());
    EXPECT_EQ(list->GetEditingIndex(), -1);
    EXPECT_EQ(Items(), (Texts{"alpha.fsa", "beta2.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}));
    EXPECT_EQ(list->GetCurSel(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST_F(ListBoxExTest, OnlyRealChangesAreReported)
{
    struct Case {
        const char* name;
        const char* typed; // null: leave the text as it is
        bool reported;
    } cases[] = {{"unchanged", nullptr, false}, {"case only", "Gamma.fsa", true}, {"new text", "g.fsa", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(list, &CListBoxEx::changed);
        StartEdit(2);
        if (c.typed != nullptr) {
            QTest::keyClicks(Editor(), c.typed);
        }
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(changed.count(), c.reported ? 1 : 0);
    }
}

TEST_F(ListBoxExTest, EmptiedOrCancelledNewItemsGo)
{
    struct Case {
        const char* name;
        bool fresh;   // a new item (EditNew) or an existing one
        bool erase;   // erase the text
        int key;      // the key that ends the edit
        Texts items;
    } cases[] = {
        {"new item cancelled", true, false, Qt::Key_Escape, {"alpha.fsa", "beta.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}},
        {"existing item erased and confirmed", false, true, Qt::Key_Return, {"alpha.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}},
        {"existing item erased and cancelled", false, true, Qt::Key_Escape, {"alpha.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}},
        {"existing item changed and cancelled", false, false, Qt::Key_Escape, {"alpha.fsa", "beta.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->clear();
        for (const char* text : {"alpha.fsa", "beta.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}) {
            list->AddString(text);
        }
        if (c.fresh) {
            list->EditNew();
            EXPECT_EQ(list->GetCount(), 6);
            EXPECT_EQ(list->GetEditingIndex(), 5);
        } else {
            StartEdit(1);
            QTest::keyClicks(Editor(), "typed");
        }
        if (c.erase) {
            Editor()->clear();
        }
        QTest::keyClick(Editor(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(Items(), c.items);
    }
}

TEST_F(RefusingListBoxExTest, ARefusedEditKeepsTheOldText)
{
    QSignalSpy changed(list, &CListBoxEx::changed);
    StartEdit(0);
    QTest::keyClicks(Editor(), "omega.fsa");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(list->GetText(0), "alpha.fsa");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(list->endings, 1);
    // An emptied editor still removes the item.
    StartEdit(0);
    Editor()->clear();
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(list->GetText(0), "beta.fsa");
}

TEST_F(ListBoxExTest, TheBrowseButtonAsksTheDialogWithoutEndingTheEdit)
{
    QSignalSpy browse(list, &CListBoxEx::browseRequested);
    QObject::connect(list, &CListBoxEx::browseRequested, list, [this] { list->SetEditText("/data/chosen.fsa"); });
    StartEdit(3);
    QTest::mouseClick(list->GetBrowseButton(), Qt::LeftButton);
    ASSERT_EQ(browse.count(), 1);
    EXPECT_EQ(browse.at(0).at(0).toInt(), 3);
    ASSERT_EQ(list->GetEditingIndex(), 3);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), "/data/chosen.fsa");
    // Leaving for another control of the dialog ends the edit as Return does.
    other->setFocus();
    EXPECT_EQ(list->GetEditingIndex(), -1);
    EXPECT_EQ(list->GetText(3), "/data/chosen.fsa");
}

TEST_F(ListBoxExTest, WithoutTheBrowseBitTheEditorIsWiderAndNoButtonShows)
{
    list->SetEditStyle(0);
    StartEdit(0);
    const QRect item = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
    EXPECT_EQ(Editor()->geometry(), list_box_ex::EditorRect(item, false));
    EXPECT_FALSE(list->GetBrowseButton()->isVisible());
    QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(ListBoxExTest, AltArrowsMoveItemsUnlessDraggingIsForbidden)
{
    ClickItem(1);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Items(), (Texts{"alpha.fsa", "gamma.fsa", "beta.fsa", "delta.fsa", "epsilon.fsa"}));
    EXPECT_EQ(list->GetCurSel(), 2);
    QTest::keyClick(list, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Items(), (Texts{"beta.fsa", "alpha.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}));

    list->AllowDrag(FALSE);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list->GetText(0), "beta.fsa");
    // F2 and Delete still work.
    ClickItem(4);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->GetCount(), 4);
    QTest::keyClick(list, Qt::Key_F2);
    EXPECT_EQ(list->GetEditingIndex(), 3);
    QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(ListBoxExTest, DraggingAnItemPutsItAboveTheMarkedOne)
{
    QWidget* viewport = list->viewport();
    const QPoint from = ItemCentre(0);
    const QPoint to = ItemCentre(3);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(list->GetInsertIndex(), 3);
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "ListBoxEx-Dragging"));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(list->GetInsertIndex(), -1);
    EXPECT_EQ(Items(), (Texts{"beta.fsa", "gamma.fsa", "alpha.fsa", "delta.fsa", "epsilon.fsa"}));
    EXPECT_EQ(list->GetCurSel(), 2);

    // With dragging forbidden the mouse only selects.
    list->AllowDrag(FALSE);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, ItemCentre(4));
    QMouseEvent again(QEvent::MouseMove, from, viewport->mapToGlobal(from), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &again);
    EXPECT_EQ(list->GetInsertIndex(), -1);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(list->GetText(4), "epsilon.fsa");
}

TEST_F(ListBoxExTest, ThePlaceholderItemReadsLastItem)
{
    list->clear();
    list->AddString("ignored", CListBoxEx::LastItemData);
    list->AddString("--- Last Item");
    list->clearSelection();
    list->setCurrentRow(-1);
    const QImage picture = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    EXPECT_EQ(picture.copy(first), picture.copy(second));
    EXPECT_EQ(list->GetItemData(0), CListBoxEx::LastItemData);
}

TEST_F(ListBoxExTest, StripButtonsActOnTheList)
{
    const std::vector<QRect>& buttons = buddy->GetButtonRects();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[3].right(), buddy->width() - 1);
    EXPECT_EQ(buddy->GetTipText(1), "Delete");
    EXPECT_EQ(buddy->GetTipText(3), "Move Down");

    ClickItem(1);
    QTest::mouseClick(buddy, Qt::LeftButton, Qt::NoModifier, buttons[3].center());
    EXPECT_EQ(Items(), (Texts{"alpha.fsa", "gamma.fsa", "beta.fsa", "delta.fsa", "epsilon.fsa"}));
    QTest::mouseClick(buddy, Qt::LeftButton, Qt::NoModifier, buttons[2].center());
    QTest::mouseClick(buddy, Qt::LeftButton, Qt::NoModifier, buttons[2].center());
    EXPECT_EQ(list->GetText(0), "beta.fsa");
    QTest::mouseClick(buddy, Qt::LeftButton, Qt::NoModifier, buttons[1].center());
    EXPECT_EQ(Items(), (Texts{"alpha.fsa", "gamma.fsa", "delta.fsa", "epsilon.fsa"}));
    QTest::mouseClick(buddy, Qt::LeftButton, Qt::NoModifier, buttons[0].center());
    EXPECT_EQ(list->GetEditingIndex(), 4);
    QTest::keyClicks(Editor(), "zeta.fsa");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(list->GetText(4), "zeta.fsa");

    // The button under the mouse is hot; pressing holds it.
    QTest::mouseMove(buddy, buttons[2].center());
    QMouseEvent hover(QEvent::MouseMove, buttons[2].center(), buddy->mapToGlobal(buttons[2].center()), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buddy, &hover);
    EXPECT_EQ(buddy->GetHotButton(), 2);
    QTest::mousePress(buddy, Qt::LeftButton, Qt::NoModifier, buttons[2].center());
    EXPECT_TRUE(buddy->IsPressed());
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "ListBoxEx-Strip"));
    QTest::mouseRelease(buddy, Qt::LeftButton, Qt::NoModifier, buttons[2].center());
    EXPECT_FALSE(buddy->IsPressed());
}

TEST_F(ListBoxExTest, TheTwoButtonStripHasNoButtonsToTheLeft)
{
    CListBoxExBuddy two(true, &dialog);
    two.setGeometry(10, 10, 300, 24);
    two.SetListbox(list);
    two.show();
    ASSERT_EQ(two.GetButtonCount(), 2);
    const std::vector<QRect>& buttons = two.GetButtonRects();
    EXPECT_EQ(buttons[0].left(), 300 - 44);
    EXPECT_EQ(two.FindButton(QPoint(300 - 60, 12)), 2);
    ClickItem(0);
    QTest::mouseClick(&two, Qt::LeftButton, Qt::NoModifier, QPoint(300 - 60, 12));
    EXPECT_EQ(list->GetCount(), 5);
    QTest::mouseClick(&two, Qt::LeftButton, Qt::NoModifier, buttons[1].center());
    EXPECT_EQ(list->GetCount(), 4);
}

} // namespace
