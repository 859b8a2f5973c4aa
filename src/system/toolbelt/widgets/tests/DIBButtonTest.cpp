#include "system/toolbelt/widgets/DIBButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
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

enum : UINT {
    NormalId = 7101,
    HotId,
    PressedId,
    DisabledId,
    SmallId,
    StripId,
    PlaceholderId = 310,
    SecondPlaceholderId = 311,
};

const QSize PictureSize(24, 20);
const QRgb Grey = qRgb(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);
const QRgb Navy = qRgb(0, 0, 128);
const QRgb Blue = qRgb(0, 0, 255);
const QRect Glyph(6, 5, 12, 10);

QImage StripPicture()
{
    QImage strip(PictureSize.width() * 4, PictureSize.height(), QImage::Format_Indexed8);
    strip.setColorTable({Grey, qRgb(255, 0, 0), qRgb(0, 255, 0), Blue, qRgb(128, 128, 128)});
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            strip.setPixel(x, y, x / PictureSize.width() + 1);
        }
    }
    return strip;
}

class DIBButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        dialog = std::make_unique<QWidget>();
        auto* layout = new QGridLayout(dialog.get());
        layout->addWidget(new QLabel("Run:"), 0, 0);
        placeholder = new QLabel("placeholder");
        SetDlgCtrlID(placeholder, PlaceholderId);
        layout->addWidget(placeholder, 0, 1);
        layout->addWidget(new QLabel("Stop:"), 1, 0);
        auto* second = new QLabel("placeholder");
        SetDlgCtrlID(second, SecondPlaceholderId);
        layout->addWidget(second, 1, 1);
    }

    std::unique_ptr<QWidget> dialog;
    QLabel* placeholder = nullptr;
    toolbelt_ui_testing::TestBitmaps bitmaps{{
        {NormalId, MakePicture(PictureSize, Grey, Navy, Glyph)},
        {HotId, MakePicture(PictureSize, White, Blue, Glyph)},
        {PressedId, MakePicture(PictureSize, White, qRgb(255, 0, 0), Glyph)},
        {DisabledId, MakePicture(PictureSize, Grey, qRgb(128, 128, 128), Glyph)},
        {SmallId, MakePicture(QSize(10, 10), Grey, Navy, QRect(2, 2, 4, 4))},
        {StripId, StripPicture()},
    }};
};

TEST_F(DIBButtonTest, MissingPressedAndDisabledPicturesAreMade)
{
    const DIBBUTTON_BITMAP table[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}};
    CDIBButton button;
    ASSERT_TRUE(button.Create(dialog.get(), PlaceholderId, table, 0, TRUE));
    EXPECT_EQ(button.GetImageCount(), 4);
    EXPECT_EQ(button.GetImageSize(), PictureSize);

    const QPalette colors = QApplication::palette();
    const QImage hot = button.GetImage(1);
    EXPECT_EQ(button.GetImage(2), MakePressedImage(hot, colors.color(QPalette::Dark).rgb(), colors.color(QPalette::Light).rgb()));
    EXPECT_EQ(button.GetImage(3), MakeEtchedImage(button.GetImage(0)));
}

TEST_F(DIBButtonTest, ThePressedPictureIsTheHotOneMovedOnTheShadow)
{
    const QImage hot = MakePicture(QSize(6, 5), White, Blue, QRect(0, 0, 2, 2)).convertToFormat(QImage::Format_RGB32);
    const QRgb shadow = qRgb(128, 128, 128);
    const QRgb light = qRgb(250, 250, 250);
    const QImage pressed = MakePressedImage(hot, shadow, light);
    ASSERT_EQ(pressed.size(), hot.size());
    EXPECT_EQ(pressed.pixel(0, 0), shadow);
    EXPECT_EQ(pressed.pixel(1, 3), shadow);
    EXPECT_EQ(pressed.pixel(2, 2), Blue);
    EXPECT_EQ(pressed.pixel(3, 3), Blue);
    EXPECT_EQ(pressed.pixel(4, 2), White);
    EXPECT_EQ(pressed.pixel(5, 0), light); // the rightmost column
    EXPECT_EQ(pressed.pixel(2, 4), light); // the bottom row
}

TEST_F(DIBButtonTest, TheEtchedPictureOutlinesTheGlyph)
{
    const QImage normal = MakePicture(QSize(5, 5), Grey, Navy, QRect(1, 1, 2, 2));
    const QImage etched = MakeEtchedImage(normal);
    const QRgb dark = qRgb(2, 2, 2);
    const QRgb light = qRgb(250, 250, 250);
    const QRgb expected[5][5] = {
        {dark, dark, White, White, White},
        {dark, White, light, White, White},
        {White, light, light, White, White},
        {White, White, White, White, White},
        {White, White, White, White, White},
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(x * 10 + y);
            EXPECT_EQ(etched.pixel(x, y), expected[y][x]);
        }
    }
}

TEST_F(DIBButtonTest, BadTablesFail)
{
    struct Case {
        const char* name;
        DIBBUTTON_BITMAP table[4];
    } cases[] = {
        {"hot made", {{NormalId, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}}},
        {"other size", {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {SmallId, FALSE, 0}, {0, FALSE, 0}}},
        {"missing normal", {{9999, FALSE, 0}, {HotId, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}}},
        {"missing hot", {{NormalId, FALSE, 0}, {9999, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIBButton button;
        EXPECT_FALSE(button.Create(dialog.get(), PlaceholderId, c.table, 0, TRUE));
        EXPECT_EQ(GetDlgItem(dialog.get(), PlaceholderId), placeholder);
    }
    CDIBButton button;
    EXPECT_FALSE(button.Create(dialog.get(), PlaceholderId, static_cast<const DIBBUTTON_BITMAP*>(nullptr), 0, TRUE));
    const DIBBUTTON_BITMAP good[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {PressedId, FALSE, 0}, {DisabledId, FALSE, 0}};
    EXPECT_FALSE(button.Create(dialog.get(), 4242, good, 0, TRUE));
}

TEST_F(DIBButtonTest, TheButtonTakesThePlaceholdersPlaceAndIdentifier)
{
    dialog->show();
    const QPoint where = placeholder->pos();
    QPointer<QLabel> watched(placeholder);
    const DIBBUTTON_BITMAP table[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {PressedId, FALSE, 0}, {DisabledId, FALSE, 0}};
    auto* button = new CDIBButton;
    ASSERT_TRUE(button->Create(dialog.get(), PlaceholderId, table, 0, TRUE));
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(GetDlgItem(dialog.get(), PlaceholderId), button);
    EXPECT_EQ(button->GetStaticID(), PlaceholderId);
    EXPECT_EQ(button->size(), PictureSize);
    EXPECT_EQ(button->parentWidget(), dialog.get());
    EXPECT_EQ(button->pos(), where);
    EXPECT_TRUE(button->isVisible());
}

TEST_F(DIBButtonTest, ClicksFollowTheStyleAndNotifyOnlyWithTheNotifyStyle)
{
    const DIBBUTTON_BITMAP table[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {PressedId, FALSE, 0}, {DisabledId, FALSE, 0}};
    auto* notifying = new CDIBButton;
    ASSERT_TRUE(notifying->Create(dialog.get(), PlaceholderId, table, DIBBS_NOTIFY, TRUE));
    auto* silent = new CDIBButton;
    ASSERT_TRUE(silent->Create(dialog.get(), SecondPlaceholderId, table, 0, TRUE));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QSignalSpy notified(notifying, &CDIBButton::Command);
    QSignalSpy quiet(silent, &CDIBButton::Command);
    // The notifying button last: moving the mouse delivers what was posted before.
    for (CDIBButton* button : {silent, notifying}) {
        QTest::mouseMove(button, QPoint(5, 5));
        EXPECT_EQ(button->GetButtonStateObject()->GetButtonState(), BUTTONSTATE_HOT);
        EXPECT_EQ(button->grab().toImage().pixel(10, 10), Blue);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(button->GetState(), 1);
        EXPECT_EQ(button->grab().toImage().pixel(10, 10), qRgb(255, 0, 0));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(button->GetState(), 0);
    }
    EXPECT_TRUE(notified.isEmpty()); // posted
    QApplication::processEvents();
    ASSERT_EQ(notified.count(), 1);
    EXPECT_EQ(notified[0].at(0).toUInt(), PlaceholderId);
    EXPECT_EQ(notified[0].at(1).toInt(), 0);
    EXPECT_TRUE(quiet.isEmpty());
}

TEST_F(DIBButtonTest, SettingsRedrawOnlyWhenTheyChangeSomething)
{
    const DIBBUTTON_BITMAP table[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}};
    CDIBButton button;
    ASSERT_TRUE(button.Create(dialog.get(), PlaceholderId, table, DIBBS_LATCH, TRUE));
    EXPECT_NE(dynamic_cast<const CLatchButtonState*>(button.GetButtonStateObject()), nullptr);

    const int before = button.GetRedrawCount();
    button.SetCheck(0);
    EXPECT_EQ(button.GetRedrawCount(), before);
    button.SetCheck(1);
    EXPECT_EQ(button.GetRedrawCount(), before + 1);
    EXPECT_EQ(button.GetCheck(), 1);
    EXPECT_EQ(button.GetState(), 1);
    button.Enable(FALSE);
    EXPECT_EQ(button.GetRedrawCount(), before + 2);
    EXPECT_EQ(button.GetButtonStateObject()->GetButtonState(), BUTTONSTATE_DISABLED);

    // Only a change of the pop-up bit makes a new state object.
    const CButtonState* latch = button.GetButtonStateObject();
    button.SetButtonStyle(DIBBS_LATCH | DIBBS_NOTIFY, FALSE);
    EXPECT_EQ(button.GetButtonStateObject(), latch);
    button.SetButtonStyle(DIBBS_POPUPPUSH, TRUE);
    EXPECT_NE(dynamic_cast<const CPopupPushbuttonState*>(button.GetButtonStateObject()), nullptr);
    EXPECT_EQ(button.GetButtonStyle(), DIBBS_POPUPPUSH);
}

TEST_F(DIBButtonTest, AStripIsCutIntoFourPictures)
{
    CDIBButton button;
    ASSERT_TRUE(button.Create(dialog.get(), PlaceholderId, StripId, DIBBS_PUSHBUTTON, FALSE));
    EXPECT_EQ(button.GetImageCount(), 4);
    EXPECT_EQ(button.GetImageSize(), PictureSize);
    EXPECT_FALSE(button.isVisible());
    const QRgb expected[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), Blue, qRgb(128, 128, 128)};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(button.GetImage(index).pixel(3, 3), expected[index]);
        EXPECT_FALSE(button.IsImageTransparent(index));
    }
    CDIBButton missing;
    EXPECT_FALSE(missing.Create(dialog.get(), SecondPlaceholderId, 9999u, 0, TRUE));
}

TEST_F(DIBButtonTest, TransparentPicturesShowTheBackground)
{
    const DIBBUTTON_BITMAP table[4] = {
        {NormalId, TRUE, MakeColorRef(192, 192, 192)}, {HotId, TRUE, MakeColorRef(255, 255, 255)}, {0, TRUE, 0}, {0, TRUE, 0}};
    CDIBButton button;
    ASSERT_TRUE(button.Create(dialog.get(), PlaceholderId, table, 0, TRUE));
    EXPECT_TRUE(button.IsImageTransparent(0));
    const QImage drawn = button.grab().toImage();
    EXPECT_NE(drawn.pixel(0, 0), Grey);
    EXPECT_EQ(drawn.pixel(10, 10), Navy);
}

TEST_F(DIBButtonTest, Screenshot)
{
    const DIBBUTTON_BITMAP table[4] = {{NormalId, FALSE, 0}, {HotId, FALSE, 0}, {0, FALSE, 0}, {0, FALSE, 0}};
    auto* normal = new CDIBButton;
    ASSERT_TRUE(normal->Create(dialog.get(), PlaceholderId, table, 0, TRUE));
    auto* latched = new CDIBButton;
    ASSERT_TRUE(latched->Create(dialog.get(), SecondPlaceholderId, table, DIBBS_LATCH, TRUE));
    latched->SetCheck(1);
    auto* layout = static_cast<QGridLayout*>(dialog->layout());
    layout->addWidget(new QLabel("Pause:"), 2, 0);
    auto* third = new QLabel("placeholder");
    SetDlgCtrlID(third, 312);
    layout->addWidget(third, 2, 1);
    auto* disabled = new CDIBButton;
    ASSERT_TRUE(disabled->Create(dialog.get(), 312, table, 0, TRUE));
    disabled->Enable(FALSE);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*dialog, "DIBButton"));
}

} // namespace
