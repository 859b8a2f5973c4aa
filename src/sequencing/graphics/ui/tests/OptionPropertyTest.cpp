#include "sequencing/graphics/ui/OptionProperty.h"

#include "platform/chart/ChartProperty.h"
#include "platform/ui/ScriptedPrompter.h"
#include "sequencing/graphics/tests/TestChannelData.h"
#include "sequencing/graphics/ui/AxisPages.h"
#include "sequencing/graphics/ui/OgramPane.h"
#include "sequencing/graphics/ui/PropertyFrame.h"
#include "sequencing/graphics/ui/QualityPage.h"
#include "sequencing/graphics/ui/TracePages.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {


// A raw-data view of four dyes in a frame whose sheet reads it as the active view.
class OptionSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        view_.SetViewType(12);
        view_.DisplaySetChannels(run_.channels);
        view_.DisplayInit();
        view_.DisplaySetOgramArray(&run_.data);
        view_.DisplayData(0, 0);
        sheet_ = frame_.GetModelessPropSheet();
        // The program answers 2126 by handing the frame its colour table.
        QObject::connect(sheet_, &COptionProperty::colorTableWanted,
                         [this] { frame_.UpdateGraphicsInfoArray(CGraphicsInfoArray()); });
        sheet_->SetActiveViewProvider([this] { return &view_; });
        sheet_->InitPropertyPages();
        frame_.resize(560, 620);
        frame_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    }

    // Shows a page, as a click on its tab does.
    void Show(int page) { sheet_->ShowPage(page); }

    plottest::FourDyes run_{{60, 60, 60, 60},
                            [](int dye, double t) { return static_cast<float>(100 * dye + 50 * std::sin(t)); }};
    COgramView view_;
    CPropertyFrame frame_{true};
    COptionProperty* sheet_ = nullptr;
};

TEST_F(OptionSheetTest, EveryPageCanBeSeen)
{
    ASSERT_EQ(sheet_->PageCount(), 7);
    const char* names[7] = {"title", "x-axis", "y-axis", "colors", "dye-traces", "current-traces", "quality"};
    for (int page = 0; page < 7; ++page) {
        Show(page);
        QApplication::processEvents();
        EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(frame_, QString("option-page-") + names[page]));
    }
    EXPECT_EQ(sheet_->Tabs()->tabText(0), "Title");
    EXPECT_EQ(sheet_->Tabs()->tabText(6), "Quality Parameters");
}

TEST_F(OptionSheetTest, OkWithoutSaveCustomizedSendsNothingToKeep)
{
    QSignalSpy accepted(sheet_, &COptionProperty::optionsAccepted);
    QSignalSpy closed(sheet_, &COptionProperty::closeRequested);
    Show(COptionProperty::ColorPage);
    QTest::mouseClick(sheet_->SaveNow(), Qt::LeftButton);
    QTest::mouseClick(sheet_->SaveCustomized(), Qt::LeftButton);
    EXPECT_FALSE(sheet_->SaveNow()->isEnabled()) << "Save Setting Now follows Save Customized Setting";
    QTest::mouseClick(sheet_->OkButton(), Qt::LeftButton);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_FALSE(accepted[0][0].toBool());
    EXPECT_FALSE(accepted[0][1].value<std::optional<CGraphicsInfoArray>>().has_value());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(frame_.isVisible()) << "the frame hides";
}

TEST_F(OptionSheetTest, OkWithBothBoxesKeepsTheColourTableOfAFilledColourPage)
{
    QSignalSpy accepted(sheet_, &COptionProperty::optionsAccepted);
    Show(COptionProperty::ColorPage);
    auto* colors = static_cast<CTraceColorPage*>(sheet_->Page(COptionProperty::ColorPage));
    ASSERT_TRUE(colors->PageIsLoaded());
    colors->Swatch(1)->SetRectColor(0x101010); // the graph colour
    QTest::mouseClick(sheet_->SaveNow(), Qt::LeftButton);
    QTest::mouseClick(sheet_->OkButton(), Qt::LeftButton);
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_TRUE(accepted[0][0].toBool());
    const auto table = accepted[0][1].value<std::optional<CGraphicsInfoArray>>();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->GetAt(GRAPHID)->m_color, 0x101010u);
}

TEST_F(OptionSheetTest, AnInvalidYRangeKeepsTheSheetOpen)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Y Range Maximum is less than Minimum !  Please re-enter a valid range.\n", 1);
    platform::ScopedPrompter scoped(prompter);
    Show(COptionProperty::YAxisPage);
    CAxisPage* y = sheet_->AxisPage(false);
    QTest::mouseClick(y->AutoScaling(), Qt::LeftButton);
    y->MinimumEdit()->setText("2");
    y->MaximumEdit()->setText("1");
    CPlotParameters before;
    view_.DisplayGetPlotParms(before);
    QSignalSpy closed(sheet_, &COptionProperty::closeRequested);
    QTest::mouseClick(sheet_->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(prompter.Problems().empty()) << testing::PrintToString(prompter.Problems());
    EXPECT_EQ(closed.size(), 0);
    EXPECT_FALSE(sheet_->IsValidRange_X_Y());
    EXPECT_TRUE(frame_.isVisible());
}

TEST_F(OptionSheetTest, ApplyToAllSendsTheAxisParameters)
{
    Show(COptionProperty::XAxisPage);
    CAxisPage* x = sheet_->AxisPage(true);
    ASSERT_TRUE(x->ApplyToAll()->isChecked());
    x->LabelEdit()->setText("Scan Number");
    x->SizeCombo()->setCurrentText("Small");
    QSignalSpy toAll(sheet_, &COptionProperty::axisApplyToAll);
    CPlotParameters before;
    view_.DisplayGetPlotParms(before);
    QTest::mouseClick(sheet_->ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(toAll.size(), 1);
    EXPECT_EQ(toAll[0][0].toInt(), 0);
    EXPECT_EQ(toAll[0][2].toInt(), 12) << "the view type of the active view";
    const auto parameters = toAll[0][1].value<std::optional<CPlotParameters>>();
    ASSERT_TRUE(parameters.has_value());
    EXPECT_EQ(parameters->GetLabelX(), "Scan Number");
    EXPECT_EQ(parameters->GetPlotInfo()->GetLabelYFsize(), 2) << "the size goes to both labels";
    EXPECT_EQ(sheet_->AxisPage(false)->GetPageFontSize(), "Small");
    CPlotParameters after;
    view_.DisplayGetPlotParms(after);
    EXPECT_EQ(after.GetLabelX(), before.GetLabelX()) << "the view itself is left to the program";
}

TEST_F(OptionSheetTest, DyeBoxesOneAndThreeShowMaskFive)
{
    Show(COptionProperty::DyePage);
    auto* dyes = static_cast<CDyeTracePage*>(sheet_->Page(COptionProperty::DyePage));
    // The analysis programs show the boxes without names: a click goes to the box itself.
    dyes->DyeBox(1)->click();
    dyes->DyeBox(3)->click();
    EXPECT_EQ(dyes->DyeMask(), 5);
    QSignalSpy toAll(sheet_, &COptionProperty::dyeMaskToAll);
    QTest::mouseClick(sheet_->ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(toAll.size(), 1);
    EXPECT_EQ(toAll[0][0].toInt(), 5);
    dyes->ApplyToAll()->click();
    EXPECT_TRUE(sheet_->ApplyButton()->isEnabled()) << "unchecking Apply to All enables Apply";
    QTest::mouseClick(sheet_->ApplyButton(), Qt::LeftButton);
    ChartHandle chart = view_.GetPlotHWnd();
    std::vector<std::int32_t> shown(static_cast<std::size_t>(chart->ArrayCount(platform::chartprop::SubsetsToShow)));
    chart->GetArray(platform::chartprop::SubsetsToShow, shown.data());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 2}));
}

TEST_F(OptionSheetTest, TheQualityPageServesOnlyQualityViews)
{
    auto* quality = static_cast<CQualityPage*>(sheet_->Page(COptionProperty::QualityPageIndex));
    Show(COptionProperty::QualityPageIndex);
    EXPECT_FALSE(quality->isEnabled()) << "view type 12";
    view_.SetViewType(CQualityPage::kQualityViewType);
    sheet_->SetPageDataFromView(&view_);
    EXPECT_TRUE(quality->isEnabled());
    quality->Button(6219)->click();
    quality->Button(6220)->click();
    QTest::mouseClick(sheet_->ApplyButton(), Qt::LeftButton);
    CPlotParameters parameters;
    view_.DisplayGetPlotParms(parameters);
    EXPECT_EQ(parameters.GetQualityScaleType(), 1);
    EXPECT_EQ(parameters.GetQualityPlotType(), 0);

    COptionProperty noFrame(nullptr);
    EXPECT_EQ(noFrame.PageCount(), 6) << "a sheet without frame has no quality page";
    sheet_->SetAppType(GRAPHICS_FRAGMENT);
    sheet_->InitPropertyPages();
    EXPECT_EQ(sheet_->PageCount(), 6);
}

TEST_F(OptionSheetTest, PanesReadTheCurrentPageOfTheirSheet)
{
    COgramPane pane;
    EXPECT_FALSE(pane.CurrentPageSwitches().has_value());
    pane.SetOptionSheet(sheet_);
    Show(COptionProperty::CurrentPage);
    auto* currents = static_cast<CCurrTracePage*>(sheet_->Page(COptionProperty::CurrentPage));
    currents->findChildren<QCheckBox*>().front()->click(); // capillary A off
    const auto switches = pane.CurrentPageSwitches();
    ASSERT_TRUE(switches.has_value());
    EXPECT_FALSE((*switches)[0]);
    EXPECT_TRUE((*switches)[1]);
    EXPECT_TRUE(sheet_->ApplyButton()->isEnabled());
}

TEST(AxisPageTest, TypedRangesSwitchScalingOffOrAreRefused)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Please re-enter a valid numeric Range Minimum.\n", 1);
    platform::ScopedPrompter scoped(prompter);
    CAxisPage x(true);
    x.MinimumEdit()->setText("2");
    EXPECT_FALSE(x.AutoScaling()->isChecked());
    EXPECT_FALSE(x.AutoScrolling()->isChecked());
    EXPECT_TRUE(x.PageIsDirty());
    x.MinimumEdit()->setText("abc");
    EXPECT_EQ(x.MinimumEdit()->text(), "0.000") << "the page's minimum comes back";
    x.MinimumEdit()->setText("");
    EXPECT_TRUE(prompter.Problems().empty()) << testing::PrintToString(prompter.Problems());
    EXPECT_EQ(ConvertSizeStringToInt("Tiny"), 1);
    EXPECT_EQ(ConvertSizeIntToString(7), "Medium");
}

} // namespace
