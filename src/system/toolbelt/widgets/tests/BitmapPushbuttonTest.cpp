#include "system/toolbelt/widgets/BitmapPushbutton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "ButtonPictures.h"
#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

using toolbelt_ui_testing::MakePicture;

constexpr UINT ButtonId = 2101;
const QSize PictureSize(32, 24);
const QRgb Magenta = qRgb(255, 0, 255);

class BitmapPushbuttonTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        host = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(host.get());
        layout->addWidget(new QLabel("Lamp:"));
        button = new CBitmapPushbutton;
        SetDlgCtrlID(button, ButtonId);
        button->SetBitmaps(MakePicture(PictureSize, Magenta, qRgb(0, 128, 0), QRect(4, 4, 24, 16)),
                           MakePicture(PictureSize, Magenta, qRgb(255, 200, 0), QRect(4, 4, 24, 16)), QImage(),
                           MakePicture(PictureSize, Magenta, qRgb(160, 160, 160), QRect(4, 4, 24, 16)));
        button->SizeToContent();
        layout->addWidget(button);
    }

    void Click(QPoint where = QPoint(10, 10))
    {
        QTest::mousePress(button, Qt::LeftButton, {}, where);
        QTest::mouseRelease(button, Qt::LeftButton, {}, where);
    }

    std::unique_ptr<QWidget> host;
    CBitmapPushbutton* button = nullptr;
};

TEST_F(BitmapPushbuttonTest, ClicksToggleTheButtonAndReportAfterwards)
{
    QSignalSpy notified(button, &CBitmapPushbutton::Notified);
    Click();
    EXPECT_EQ(button->GetClickState(), CBitmapPushbutton::Down);
    EXPECT_EQ(button->IsPushed(), 1);
    EXPECT_TRUE(notified.isEmpty()); // posted
    QApplication::processEvents();
    ASSERT_EQ(notified.count(), 1);
    EXPECT_EQ(notified[0].at(0).toUInt(), ButtonId);
    EXPECT_EQ(notified[0].at(1).toInt(), CBitmapPushbutton::CodeWentDown);

    Click();
    QApplication::processEvents();
    EXPECT_EQ(button->GetClickState(), CBitmapPushbutton::Up);
    EXPECT_EQ(button->IsReleased(), 1);
    ASSERT_EQ(notified.count(), 2);
    EXPECT_EQ(notified[1].at(1).toInt(), CBitmapPushbutton::CodeCameUp);
}

TEST_F(BitmapPushbuttonTest, APressReleasedOutsideChangesNothing)
{
    QSignalSpy notified(button, &CBitmapPushbutton::Notified);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->GetClickState(), CBitmapPushbutton::GoingDown);
    EXPECT_EQ(button->IsPushed(), 1);
    QMouseEvent leaving(QEvent::MouseMove, QPointF(100, 5), button->mapToGlobal(QPointF(100, 5)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &leaving);
    EXPECT_EQ(button->GetTracking(), CBitmapPushbutton::JustLeft);
    EXPECT_EQ(button->IsPushed(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(100, 5));
    QApplication::processEvents();
    EXPECT_EQ(button->GetClickState(), CBitmapPushbutton::Up);
    EXPECT_TRUE(notified.isEmpty());
}

TEST_F(BitmapPushbuttonTest, PushAndReleaseTellNobody)
{
    QSignalSpy notified(button, &CBitmapPushbutton::Notified);
    button->Push();
    EXPECT_EQ(button->IsPushed(), 1);
    button->Release();
    EXPECT_EQ(button->IsPushed(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(notified.isEmpty());
}

TEST_F(BitmapPushbuttonTest, TransparentDrawingLeavesTheTransparentColoursPixels)
{
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(qRgb(0, 0, 255));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(1, 2, qRgb(0, 255, 0));
    picture.setPixel(3, 3, qRgb(0, 0, 0));
    {
        QPainter painter(&target);
        CBitmapPushbutton::DrawTransparent(painter, picture, 0, 0, MakeColorRef(255, 0, 0));
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(x * 10 + y);
            const QRgb expected = (x == 1 && y == 2) ? qRgb(0, 255, 0) : (x == 3 && y == 3) ? qRgb(0, 0, 0) : qRgb(0, 0, 255);
            EXPECT_EQ(target.pixel(x, y), expected);
        }
    }
}

TEST_F(BitmapPushbuttonTest, TheTransparentColourShowsTheBackgroundAndZeroDrawsPlainly)
{
    const QImage plain = button->grab().toImage();
    EXPECT_EQ(plain.pixel(0, 0), Magenta);
    EXPECT_EQ(plain.pixel(10, 10), qRgb(0, 128, 0));

    button->SetTransparentColor(MakeColorRef(255, 0, 255));
    const QImage keyed = button->grab().toImage();
    EXPECT_NE(keyed.pixel(0, 0), Magenta);
    EXPECT_EQ(keyed.pixel(10, 10), qRgb(0, 128, 0));
}

TEST_F(BitmapPushbuttonTest, ThePictureFollowsTheButton)
{
    button->Push();
    EXPECT_EQ(button->grab().toImage().pixel(10, 10), qRgb(255, 200, 0));
    button->Release();
    button->setEnabled(false);
    EXPECT_EQ(button->grab().toImage().pixel(10, 10), qRgb(160, 160, 160));
}

TEST_F(BitmapPushbuttonTest, PicturesComeFromTheBitmapResources)
{
    toolbelt_ui_testing::TestBitmaps bitmaps({{7001, MakePicture(QSize(12, 10), Magenta, qRgb(0, 0, 128), QRect(2, 2, 8, 6))}});
    CBitmapPushbutton fromResources;
    EXPECT_FALSE(fromResources.LoadBitmaps(7999));
    ASSERT_TRUE(fromResources.LoadBitmaps(7001, 7999));
    fromResources.SizeToContent();
    EXPECT_EQ(fromResources.size(), QSize(12, 10));
    fromResources.Push();
    EXPECT_EQ(fromResources.grab().toImage().pixel(5, 5), qRgb(0, 0, 128)); // no selected picture
}

TEST_F(BitmapPushbuttonTest, Screenshot)
{
    button->Push();
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*host, "BitmapPushbutton"));
}

} // namespace
