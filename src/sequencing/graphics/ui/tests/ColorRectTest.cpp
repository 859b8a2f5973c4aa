#include "sequencing/graphics/ui/ColorRect.h"
#include "sequencing/graphics/ui/PrintColorOptions.h"

#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A chooser that answers from a script and counts how often it was asked.
class ScriptedChooser {
public:
    explicit ScriptedChooser(std::vector<std::optional<COLORREF>> answers) : answers_(std::move(answers))
    {
        SetColorChooser([this](COLORREF, QWidget*) {
            ++asked;
            const std::optional<COLORREF> answer = answers_.empty() ? std::nullopt : answers_.front();
            if (!answers_.empty()) {
                answers_.erase(answers_.begin());
            }
            return answer;
        });
    }
    ~ScriptedChooser() { SetColorChooser(nullptr); }

    int asked = 0;

private:
    std::vector<std::optional<COLORREF>> answers_;
};

TEST(ColorRectTest, AClickAnnouncesTheColourAndAChosenOneReplacesIt)
{
    ScriptedChooser chooser({0x00FF00, std::nullopt});
    CColorRect swatch(0x0000FF);
    swatch.SetControlId(6204);
    swatch.resize(40, 20);
    swatch.show();
    QSignalSpy messages(&swatch, &CColorRect::colorMessage);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0][0].toInt(), 6204);
    EXPECT_EQ(messages[0][1].value<COLORREF>(), 0x0000FFu) << "the button-down message carries the old colour";
    EXPECT_EQ(messages[1][1].value<COLORREF>(), 0x00FF00u);
    EXPECT_EQ(swatch.GetRectColor(), 0x00FF00u);
    messages.clear();
    QTest::mouseClick(&swatch, Qt::LeftButton); // cancelled
    EXPECT_EQ(messages.size(), 1) << "nothing after the button-down message";
    EXPECT_EQ(swatch.GetRectColor(), 0x00FF00u);
    const int repaints = swatch.RepaintCount();
    swatch.SetRectColor(0x00FF00);
    EXPECT_EQ(swatch.RepaintCount(), repaints) << "the same colour does not repaint";
}

TEST(ColorRectTest, AClickInContextHelpModeOpensNoChooser)
{
    ScriptedChooser chooser({0x123456});
    CColorRect swatch(0);
    swatch.resize(40, 20);
    swatch.show();
    QWhatsThis::enterWhatsThisMode();
    QTest::mousePress(&swatch, Qt::LeftButton);
    QWhatsThis::leaveWhatsThisMode();
    QTest::mouseRelease(&swatch, Qt::LeftButton);
    EXPECT_EQ(chooser.asked, 0);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    EXPECT_EQ(chooser.asked, 1) << "the next click does";
    EXPECT_EQ(swatch.GetRectColor(), 0x123456u);
}

TEST(ColorRectTest, ATextSwatchNeedsItsTextAndASquare)
{
    CTextColorRect swatch("&Title", 0x2020FF);
    const QFontMetrics metrics(swatch.font());
    EXPECT_EQ(swatch.Width(), metrics.horizontalAdvance("Title") + metrics.height() - 2);
    swatch.resize(swatch.Width() + 4, metrics.height() + 4);
    const QImage image = swatch.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() / 2), QColor(0xFF, 0x20, 0x20));
}

TEST(PrintColorOptionsTest, OkCopiesCurrentAndVoltageIntoTheirRelatives)
{
    CPrintColorOptions dialog(nullptr, false, 0);
    for (int i = 0; i < CPrintColorOptions::kTableSize; ++i) {
        dialog.m_colors[static_cast<std::size_t>(i)] = 0x010000u * static_cast<COLORREF>(i);
    }
    dialog.SetDyeName(0, "FAM");
    dialog.SetDyeName(4, "ignored");
    dialog.InitDialog();
    dialog.show();
    EXPECT_EQ(dialog.Label(6231)->text(), "FAM");
    EXPECT_EQ(dialog.Label(6234)->text(), "D4");
    EXPECT_EQ(dialog.Swatch(6208)->GetRectColor(), 0x0B0000u) << "N shows entry 11";
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(dialog, "print-color-options"));
    dialog.Swatch(6201)->SetRectColor(0xABCDEF);
    dialog.accept();
    for (int entry : {4, 7, 8, 10}) {
        EXPECT_EQ(dialog.m_colors[static_cast<std::size_t>(entry)], 0xABCDEFu) << entry;
    }
    EXPECT_EQ(dialog.m_colors[9], dialog.m_colors[5]);
    EXPECT_EQ(dialog.m_colors[12], 0x0C0000u) << "entries from 12 on are never touched";
}

TEST(PrintColorOptionsTest, ScanDataShowsTwoTracesAndHideNHidesN)
{
    CPrintColorOptions scan(nullptr, false, CPrintColorOptions::kScanDocument);
    scan.InitDialog();
    scan.show();
    EXPECT_EQ(scan.Label(6231)->text(), "Scan 1");
    EXPECT_EQ(scan.Label(6232)->text(), "Scan 2");
    std::vector<int> visible;
    for (int id : {6204, 6205, 6206, 6207, 6208}) {
        if (scan.Swatch(id)->isVisible()) {
            visible.push_back(id);
        }
    }
    EXPECT_EQ(visible, (std::vector<int>{6204, 6205}));
    CPrintColorOptions noN(nullptr, true, 0);
    noN.InitDialog();
    noN.show();
    EXPECT_FALSE(noN.Swatch(6208)->isVisible());
    EXPECT_FALSE(noN.Label(6235)->isVisible());
    EXPECT_FALSE(noN.Swatch(6203)->isVisible()) << "temperature is never shown";
}

} // namespace
