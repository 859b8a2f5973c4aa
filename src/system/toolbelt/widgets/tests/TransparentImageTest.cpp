#include "system/toolbelt/widgets/TransparentImage.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

namespace {

// A 4 x 2 picture: a red frame column on the left, blue elsewhere.
QImage Picture()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(255, 0, 0));
    return picture;
}

TEST(TransparentImageTest, TheTransparentColourAndTheRestOfTheAreaLetTheDialogThrough)
{
    const QImage composed = ComposeTransparent(Picture(), QSize(6, 3), MakeColorRef(255, 0, 0));
    ASSERT_EQ(composed.size(), QSize(6, 3));
    struct Case {
        QPoint at;
        bool opaque;
    } cases[] = {{{0, 0}, false}, {{0, 1}, false}, {{1, 0}, true}, {{3, 1}, true}, {{4, 0}, false}, {{2, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x() * 10 + c.at.y());
        EXPECT_EQ(qAlpha(composed.pixel(c.at)), c.opaque ? 255 : 0);
    }
    EXPECT_EQ(composed.pixel(2, 1), qRgb(0, 0, 255));
    // Another transparent colour keeps the red.
    EXPECT_EQ(ComposeTransparent(Picture(), QSize(4, 2), MakeColorRef(0, 0, 255)).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(TransparentImageTest, ThePictureShowsTheBackgroundWhereItIsRed)
{
    platform::testing_support::TestApplication();
    QWidget dialog;
    dialog.resize(120, 80);
    dialog.setAutoFillBackground(true);
    QPalette green = dialog.palette();
    green.setColor(QPalette::Window, QColor(0, 160, 0));
    dialog.setPalette(green);
    CTransparentImage image(&dialog);
    image.setGeometry(20, 20, 60, 30);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    image.setPixmap(QPixmap::fromImage(picture));
    EXPECT_EQ(image.GetTransparentColor(), MakeColorRef(255, 0, 0));
    dialog.show();
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "TransparentImage"));
    const QImage shown = dialog.grab().toImage();
    EXPECT_EQ(shown.pixel(30, 30), qRgb(0, 160, 0));  // a red pixel of the picture
    EXPECT_EQ(shown.pixel(22, 22), qRgb(0, 0, 255));  // a blue one
    EXPECT_EQ(shown.pixel(70, 40), qRgb(0, 160, 0));  // beyond the picture, inside the control
    image.SetTransparentColor(MakeColorRef(0, 0, 255));
    const QImage again = dialog.grab().toImage();
    EXPECT_EQ(again.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(again.pixel(22, 22), qRgb(0, 160, 0));

    CTransparentImage empty(&dialog);
    empty.setText("no picture");
    empty.setGeometry(0, 60, 120, 20);
    empty.show();
    EXPECT_FALSE(empty.grab().isNull());
}

TEST(TransparentImageTest, TheBitmapButtonIgnoresTheMouse)
{
    platform::testing_support::TestApplication();
    CTransparentBitmap button;
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    button.SetBitmaps(picture);
    button.SizeToContent();
    button.show();
    QSignalSpy notified(&button, &CBitmapPushbutton::Notified);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    QTest::qWait(20);
    EXPECT_EQ(button.IsPushed(), 0);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

} // namespace
