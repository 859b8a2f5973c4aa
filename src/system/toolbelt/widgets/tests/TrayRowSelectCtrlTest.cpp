#include "system/toolbelt/widgets/TrayRowSelectCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

namespace {

constexpr DWORD MultipleStyle = CTrayRowSelectCtrl::LBS_OWNERDRAWVARIABLE | CTrayRowSelectCtrl::LBS_NOTIFY |
                                CTrayRowSelectCtrl::WS_VISIBLE | CTrayRowSelectCtrl::WS_TABSTOP |
                                CTrayRowSelectCtrl::LBS_MULTIPLESEL;
constexpr DWORD SingleStyle = MultipleStyle & ~CTrayRowSelectCtrl::LBS_MULTIPLESEL;

class TrayRowSelectCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog.resize(560, 380);
        dialog.show();
    }

    // A selector in place of a placeholder control of the dialog.
    CTrayRowSelectCtrl* Attach(TRAYTYPE type, DWORD style, int compact = 0, bool confirmation = false,
                               QPoint at = QPoint(10, 10))
    {
        auto* placeholder = new QFrame(&dialog);
        placeholder->setGeometry(QRect(at, QSize(50, 50)));
        SetDlgCtrlID(placeholder, 1300 + static_cast<UINT>(type));
        auto* tray = new CTrayRowSelectCtrl(compact, 7);
        if (confirmation) {
            tray->SetSamplePlateConfirmation();
        }
        EXPECT_TRUE(tray->Attach(placeholder, type, style));
        return tray;
    }

    QPoint RowCentre(CTrayRowSelectCtrl* tray, int row)
    {
        return tray->visualRect(tray->model()->index(row, 0)).center();
    }

    void Press(CTrayRowSelectCtrl* tray, int row)
    {
        QTest::mousePress(tray->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(tray, row));
    }

    void Release(CTrayRowSelectCtrl* tray, int row)
    {
        QTest::mouseRelease(tray->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(tray, row));
    }

    std::vector<int> Selected(CTrayRowSelectCtrl* tray)
    {
        std::vector<int> rows;
        for (int row = 0; row < tray->count(); ++row) {
            if (tray->GetSel(row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    QDialog dialog;
};

TEST_F(TrayRowSelectCtrlTest, TheRowsOfANormalPlateCoverItsPicture)
{
    CTrayRowSelectCtrl* tray = Attach(TT_SAMPLE_PLATE, MultipleStyle);
    EXPECT_EQ(GetDlgItem(&dialog, 1300), tray);
    EXPECT_EQ(tray->geometry(), QRect(10, 10, 237, 344));
    ASSERT_EQ(tray->count(), 12);
    const int heights[] = {58, 23, 23, 23, 23, 23, 23, 24, 23, 23, 24, 54};
    int top = 0;
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(tray->MeasureItemHeight(row), heights[row]) << row;
        const QRect rect = tray->visualRect(tray->model()->index(row, 0));
        EXPECT_EQ(rect.height(), heights[row]) << row;
        EXPECT_EQ(rect.top(), top) << row;
        top += heights[row];
        EXPECT_EQ(tray->GetItemData(row), CTrayRowSelectCtrl::RowData);
        EXPECT_EQ(tray->item(row)->text(), "yo");
    }
    EXPECT_EQ(top, 344);
    EXPECT_EQ(tray->MeasureItemWidth(), 100);
    // Row pictures sit on the wells: 28 pixels in, row 1 below the column letters.
    EXPECT_EQ(tray->RowPictureOrigin(0), QPoint(28, 35));
    EXPECT_EQ(tray->RowPictureOrigin(4), QPoint(28, PlateRowTops[4]));
}

TEST_F(TrayRowSelectCtrlTest, CompactAndWettingTraysMeasureTheirRows)
{
    struct Case {
        const char* name;
        TRAYTYPE type;
        int compact;
        int rows;
        int firstHeight;
        int width;
        QSize picture;
    } cases[] = {
        {"compact plate", TT_BUFFER_PLATE, 1, 12, 16, 147, QSize(147, 192)},
        {"compact wetting tray", TT_WETTING_TRAY, 1, 1, 22, 153, QSize(153, 22)},
        {"wetting tray", TT_WETTING_TRAY, 0, 1, 32, 100, QSize(235, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTrayRowSelectCtrl* tray = Attach(c.type, SingleStyle, c.compact);
        EXPECT_EQ(tray->count(), c.rows);
        EXPECT_EQ(tray->MeasureItemHeight(0), c.firstHeight);
        EXPECT_EQ(tray->MeasureItemHeight(c.rows - 1), c.rows == 12 ? 16 : c.firstHeight);
        EXPECT_EQ(tray->MeasureItemWidth(), c.width);
        EXPECT_EQ(tray->size(), c.picture);
        delete tray;
    }
}

TEST_F(TrayRowSelectCtrlTest, TheConfirmationLookUsesItsOwnPictures)
{
    struct Case {
        bool confirmation;
        UINT tray;
        UINT unselected;
    } cases[] = {{true, IDB_PLATE_SMALL_CONFIRM, IDB_SAMPLEPLATE_SMALL_ROW_CONFIRM},
                 {false, IDB_SAMPLEPLATE_SMALL, IDB_SAMPLEPLATE_SMALL_ROW}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirmation);
        CTrayRowSelectCtrl* tray = Attach(TT_SAMPLE_PLATE, MultipleStyle, 1, c.confirmation);
        EXPECT_EQ(tray->GetTrayPicture().GetResourceID(), c.tray);
        EXPECT_EQ(tray->GetUnselectedRowPicture().GetResourceID(), c.unselected);
        EXPECT_EQ(tray->GetSelectedRowPicture().GetResourceID(), IDB_SAMPLEPLATE_SMALL_ROW_SEL);
        EXPECT_EQ(tray->GetFocusedRowPicture().GetResourceID(), IDB_SAMPLEPLATE_SMALL_ROW_SELFOCUS);
        delete tray;
    }
}

TEST_F(TrayRowSelectCtrlTest, APlateKeepsItsLastSelectedRowButTheWettingTrayNot)
{
    CTrayRowSelectCtrl* plate = Attach(TT_SAMPLE_PLATE, MultipleStyle);
    plate->SetSel(2, TRUE);
    Press(plate, 2);
    Release(plate, 2);
    EXPECT_EQ(Selected(plate), std::vector<int>{2});
    Press(plate, 6);
    Release(plate, 6);
    EXPECT_EQ(Selected(plate), (std::vector<int>{2, 6}));
    Press(plate, 2);
    Release(plate, 2);
    EXPECT_EQ(Selected(plate), std::vector<int>{6});

    CTrayRowSelectCtrl* wetting = Attach(TT_WETTING_TRAY, MultipleStyle, 0, false, QPoint(260, 10));
    wetting->SetSel(0, TRUE);
    Press(wetting, 0);
    Release(wetting, 0);
    EXPECT_TRUE(Selected(wetting).empty());
}

TEST_F(TrayRowSelectCtrlTest, ReleasingOverAnotherRowRestoresThePressedRowAndTellsTheDialog)
{
    CTrayRowSelectCtrl* plate = Attach(TT_SAMPLE_PLATE, MultipleStyle);
    plate->SetSel(0, TRUE);
    QSignalSpy away(plate, &CTrayRowSelectCtrl::rowReleasedAway);
    Press(plate, 3);
    const QPoint over = RowCentre(plate, 5);
    QMouseEvent move(QEvent::MouseMove, over, plate->viewport()->mapToGlobal(over), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plate->viewport(), &move);
    Release(plate, 5);
    ASSERT_EQ(away.count(), 1);
    EXPECT_EQ(away.at(0).at(0).toInt(), 3);
    EXPECT_EQ(away.at(0).at(1).toInt(), TRUE);
    EXPECT_EQ(away.at(0).at(2).toInt(), 7);
    EXPECT_TRUE(plate->GetSel(3));

    Press(plate, 3);
    Release(plate, 3);
    EXPECT_EQ(away.count(), 1);
    EXPECT_FALSE(plate->GetSel(3));
}

TEST_F(TrayRowSelectCtrlTest, RowsWithOtherDataIgnoreTheMouse)
{
    CTrayRowSelectCtrl* plate = Attach(TT_BUFFER_PLATE, SingleStyle);
    plate->SetCurSel(1);
    plate->SetItemData(4, 0);
    Press(plate, 4);
    Release(plate, 4);
    EXPECT_EQ(Selected(plate), std::vector<int>{1});
    Press(plate, 8);
    Release(plate, 8);
    EXPECT_EQ(Selected(plate), std::vector<int>{8});
}

TEST_F(TrayRowSelectCtrlTest, AnUnselectedRowPictureCoversTheRowExactly)
{
    const struct {
        TRAYTYPE type;
        int compact;
    } looks[] = {{TT_SAMPLE_PLATE, 0}, {TT_BUFFER_PLATE, 0}, {TT_WETTING_TRAY, 0},
                 {TT_SAMPLE_PLATE, 1}, {TT_BUFFER_PLATE, 1}, {TT_WETTING_TRAY, 1}};
    for (const auto& look : looks) {
        SCOPED_TRACE(static_cast<int>(look.type) * 2 + look.compact);
        CTrayRowSelectCtrl* tray = Attach(look.type, SingleStyle, look.compact);
        const QSize size = tray->size();
        QImage plain(size, QImage::Format_RGB32);
        QImage covered(size, QImage::Format_RGB32);
        for (int row = 0; row < tray->count(); ++row) {
            const QRect rect = tray->visualRect(tray->model()->index(row, 0));
            const QRect band(0, rect.y(), size.width(), rect.height());
            QPainter plainPainter(&plain);
            tray->DrawItem(plainPainter, band, row, false, false);
            QPainter coveredPainter(&covered);
            tray->DrawItem(coveredPainter, band, row, false, true);
        }
        EXPECT_EQ(plain, covered);
        delete tray;
    }
}

TEST_F(TrayRowSelectCtrlTest, Screenshots)
{
    CTrayRowSelectCtrl* sample = Attach(TT_SAMPLE_PLATE, MultipleStyle);
    sample->SetSel(2, TRUE);
    sample->SetSel(5, TRUE);
    sample->setCurrentRow(5, QItemSelectionModel::NoUpdate);
    sample->setFocus();
    CTrayRowSelectCtrl* buffer = Attach(TT_BUFFER_PLATE, SingleStyle, 0, false, QPoint(257, 10));
    buffer->SetCurSel(9);
    CTrayRowSelectCtrl* compact = Attach(TT_SAMPLE_PLATE, MultipleStyle, 1, true, QPoint(505, 10));
    compact->SetSel(3, TRUE);
    CTrayRowSelectCtrl* wetting = Attach(TT_WETTING_TRAY, MultipleStyle, 1, false, QPoint(505, 220));
    wetting->SetSel(0, TRUE);
    CTrayRowSelectCtrl* tray = Attach(TT_WETTING_TRAY, MultipleStyle, 0, false, QPoint(505, 262));
    tray->SetSel(0, TRUE);
    dialog.resize(750, 364);
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "TrayRowSelectCtrl"));
}

} // namespace
