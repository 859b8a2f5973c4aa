#include "sequencing/graphics/DuderView.h"

#include "TestChannelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform::chartprop;
using plottest::MadeUpLetters;
using plottest::MadeUpSequencing;

// A sequencing view of made-up bases, drawn whole the way the analysis program does.
class DuderViewTest : public testing::Test {
protected:
    void Show(int bases, int spacing = 12)
    {
        Use(MadeUpLetters(bases), spacing);
        Draw();
    }

    // A new trace; the view lets go of the old one's data first.
    void Use(const std::string& letters, int spacing = 12)
    {
        view_.DisplayReady();
        trace_ = std::make_unique<MadeUpSequencing>(letters, spacing);
    }

    void Draw()
    {
        view_.SetViewType(4);
        view_.DisplaySetChannels(trace_->Channels());
        view_.DisplayInit();
        view_.DisplaySetOgramArray(&trace_->data);
        view_.DisplayData(0, 0);
        view_.SetPlotBaseSequence(trace_->sequence);
        view_.DisplayBaseSequence();
        chart_ = view_.GetPlotHWnd();
    }

    // Shows bases first .. last on the x axis.
    void ShowBases(int first, int last)
    {
        CPlotParameters& parameters = view_.GetPlotWnd()->GetPlotParametersRef();
        parameters.SetAxisX1(view_.Access_XBaseSeqLoc(first));
        parameters.SetAxisX2(view_.Access_XBaseSeqLoc(last));
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        std::string all = chart_->GetText(AnnotationText), one;
        for (char c : all) {
            if (c == '\t') {
                texts.push_back(one);
                one.clear();
            } else {
                one += c;
            }
        }
        return texts;
    }

    std::unique_ptr<MadeUpSequencing> trace_;
    CDuderView view_;
    ChartHandle chart_ = nullptr;
};

TEST_F(DuderViewTest, LettersAndNumbersBecomeAnnotations)
{
    Show(25);
    EXPECT_EQ(view_.LabelCount(), 2);
    EXPECT_EQ(view_.LabelTexts(), (std::vector<std::string>{"  10", "  20"}));
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 27u);
    EXPECT_EQ(texts[0], std::string("|c") + trace_->letters[0]);
    EXPECT_EQ(texts[25], "|r  10");
    std::vector<double> xs(27);
    chart_->GetArray(AnnotationX, xs.data());
    EXPECT_EQ(xs[9], 120.0) << "base 10 stands at its peak";
    EXPECT_EQ(xs[25], 120.0) << "its number too";
    std::vector<std::uint32_t> colors(27);
    chart_->GetArray(AnnotationColor, colors.data());
    EXPECT_EQ(colors[26], 0xFF00FFu);
    CGraphicsInfoArray table;
    const std::string order = "ACGT";
    EXPECT_EQ(colors[0], table.GetAt(DYEAID + static_cast<int>(order.find(trace_->letters[0])))->m_color);
}

TEST_F(DuderViewTest, LongNumbersKeepAllTheirDigitsAndEditedBasesAreLowerCase)
{
    Use("ACGTACGTAC");
    POSITION position = trace_->sequence.GetHeadPosition();
    CCalledBase* first = trace_->sequence.GetNext(position);
    first->m_bEdited = 1;
    CCalledBase* second = trace_->sequence.GetNext(position);
    second->m_Code = '\0'; // no letter: skipped
    POSITION last = trace_->sequence.GetTailPosition();
    trace_->sequence.GetAt(last)->m_nBaseNumber = 12340;
    Draw();
    EXPECT_EQ(view_.BaseCount(), 9);
    EXPECT_EQ(view_.Letters(), "aGTACGTAC");
    EXPECT_EQ(view_.LabelTexts(), (std::vector<std::string>{"12340"}));
    EXPECT_EQ(view_.Access_XBaseSeqLoc(1), 36.0) << "the letters after the gap move up a place";
}

TEST_F(DuderViewTest, LettersShowOrHideByTheBasesInView)
{
    Show(700);
    struct Case {
        bool printing;
        int first, last;
        bool letters;
        int size;
    };
    const Case cases[] = {
        {false, 0, 100, true, 100}, {false, 10, 130, true, 85}, {false, 0, 249, true, 70},
        {false, 0, 260, false, 100}, {true, 0, 404, true, 40},  {true, 0, 499, true, 40},
        {true, 0, 500, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << (c.printing ? " printing" : ""));
        view_.GetPlotWnd()->SetPrinting(c.printing);
        ShowBases(c.first, c.last);
        EXPECT_EQ(view_.ShowBaseAndCountMode(), c.letters);
        EXPECT_EQ(view_.AnnotationTextSize(), c.size);
        EXPECT_EQ(chart_->GetInt(platform::chartprop::AnnotationTextSize), c.size);
    }
    view_.GetPlotWnd()->SetPrinting(0);
    ShowBases(0, 260);
    view_.ReScaleBaseDisplay();
    EXPECT_EQ(view_.DisplayMultiplier(), 5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"|r  50", "|r 100", "|r 150", "|r 200", "|r 250", "|r 300",
                                                 "|r 350", "|r 400", "|r 450", "|r 500", "|r 550", "|r 600",
                                                 "|r 650", "|r 700"}));
    ShowBases(0, 120);
    view_.ReScaleBaseDisplay();
    EXPECT_EQ(view_.DisplayMultiplier(), 1);
    EXPECT_EQ(Texts().size(), 770u) << "every letter and number again";
}

TEST_F(DuderViewTest, PositionsFindTheirBases)
{
    Show(20);
    struct Case {
        double x;
        int base;
    };
    for (const Case c : {Case{0, 0}, Case{12, 0}, Case{18, 0}, Case{24, 1}, Case{25, 1}, Case{239, 18},
                         Case{240, 20}, Case{999, 20}}) {
        EXPECT_EQ(view_.GetBaseIndex(c.x), c.base) << c.x;
    }
    EXPECT_EQ(view_.GetBaseLeftDelimitLoc(0), 6.0);
    EXPECT_EQ(view_.GetBaseLeftDelimitLoc(3), 42.0);
    EXPECT_EQ(view_.GetBaseRightDelimitLoc(3), 54.0);
    EXPECT_EQ(view_.GetBaseRightDelimitLoc(20), 246.0) << "past the last base";
    view_.ReInitialCompareViewVariables();
    EXPECT_EQ(view_.GetBaseIndex(100), -1) << "no letters laid out: no base";
    view_.HighLiteSelectedBase(2, 5);
    EXPECT_EQ(chart_->ArrayCount(VerticalMarkX), 0) << "and nothing changes";
}

TEST_F(DuderViewTest, SelectionsBecomeTwoMagentaLines)
{
    Show(20);
    struct Case {
        int a, b;
        std::vector<double> xs;
        std::vector<std::int32_t> types;
    };
    const Case cases[] = {
        {7, 3, {42.0, 90.0}, {5, 5}},  // bases 3 to 6
        {0, 1, {6.0, 18.0}, {5, 5}},   // base 0
        {4, 4, {54.0, 54.0}, {5, 5}},  // between bases 3 and 4
        {0, 0, {6.0}, {1}},            // before the first base
        {25, 25, {246.0}, {1}},        // after the last one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        view_.HighLiteSelectedBase(c.a, c.b);
        std::vector<double> xs(static_cast<std::size_t>(chart_->ArrayCount(VerticalMarkX)));
        chart_->GetArray(VerticalMarkX, xs.data());
        std::vector<std::int32_t> types(xs.size());
        chart_->GetArray(VerticalMarkType, types.data());
        std::vector<std::uint32_t> colors(xs.size());
        chart_->GetArray(VerticalMarkColor, colors.data());
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(colors, std::vector<std::uint32_t>(xs.size(), 0xFF00FF));
    }
    view_.GetPlotWnd()->GetPlotParametersRef().SetAutoScaleX(0);
    view_.HighLiteSelectedBase(0, 20);
    EXPECT_EQ(view_.GetPlotWnd()->GetPlotParametersRef().GetAutoScaleX(), 1) << "the whole sequence autoscales";
}

// Adds a match of bases begin .. end to the trace's sequence.
void AddMatch(MadeUpSequencing& trace, LONG begin, LONG end, double score)
{
    ContaminantMatch match;
    match.m_nType = 1;
    match.m_nBegin = begin;
    match.m_nEnd = end;
    match.m_dScore = score;
    trace.sequence.m_ContaminantMatches.Insert(match);
}

std::vector<short> Rows(const CDuderView& view)
{
    std::vector<short> rows;
    for (const auto& mark : view.MatchMarks()) {
        rows.push_back(mark.row);
    }
    return rows;
}

TEST_F(DuderViewTest, ContaminantMatchesShareRowsWhenTheyDoNotTouch)
{
    Use(MadeUpLetters(40));
    trace_->sequence.m_ContaminantMatches.Reset(10);
    AddMatch(*trace_, 0, 5, 9);   // right boundary of base 5 is 78: the row ends at 80
    AddMatch(*trace_, 3, 8, 8);   // overlaps: row 1
    AddMatch(*trace_, 7, 12, 7);  // left boundary 90, beyond 80: row 0 again
    AddMatch(*trace_, 13, 15, 6); // left 162: row 0 now ends at 164, row 1 at 116
    Draw();
    EXPECT_EQ(Rows(view_), (std::vector<short>{0, 1, 0, 1}));
    EXPECT_EQ(chart_->ArrayCount(AnnotationX), 40 + 4 + 4 * 5) << "five points a match";

    // Bases 5, 6 and 7 close together at 72, 74 and x: the first row ends at 73 + 2 = 75.
    for (const float x : {76.0f, 78.0f}) {
        Use(MadeUpLetters(40));
        POSITION position = nullptr;
        trace_->sequence.FindBaseIndex(6, position)->m_fPeak[0] = 74.0f;
        trace_->sequence.FindBaseIndex(7, position)->m_fPeak[0] = x;
        AddMatch(*trace_, 0, 5, 9);
        AddMatch(*trace_, 7, 9, 8); // left boundary (74 + x) / 2
        Draw();
        EXPECT_EQ(Rows(view_), (std::vector<short>{0, x == 76.0f ? short(1) : short(0)}))
            << "exactly 2 beyond the row's end does not fit it, more does";
    }
    trace_->sequence.m_ContaminantMatches.SetApplied(true);
    Draw();
    EXPECT_TRUE(view_.MatchMarks().empty()) << "applied matches show no rows";
}

TEST_F(DuderViewTest, TrimRegionsShowUntilTheTrimIsApplied)
{
    Use(MadeUpLetters(60));
    trace_->sequence.m_QualityTrimRange = {5, 50, QualityTrimRange::Computed};
    Draw();
    ASSERT_EQ(view_.TrimRegionCount(), 2);
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(chart_->ArrayCount(AnnotationKind)));
    chart_->GetArray(AnnotationKind, kinds.data());
    EXPECT_EQ(std::vector<std::int32_t>(kinds.end() - 4, kinds.end()), (std::vector<std::int32_t>{38, 45, 38, 45}));
    trace_->sequence.m_QualityTrimRange.nState = QualityTrimRange::Applied;
    Draw();
    EXPECT_EQ(view_.TrimRegionCount(), 0);
}

TEST_F(DuderViewTest, TheOpeningRangeShowsTheFirstBases)
{
    Show(60);
    view_.SetUpDuderViewRange(100);
    const CPlotParameters& parameters = view_.GetPlotWnd()->GetPlotParametersRef();
    EXPECT_EQ(parameters.GetAxisX1(), 12.0);
    EXPECT_EQ(parameters.GetAxisX2(), 720.0) << "bases 0 to 59";
    EXPECT_EQ(parameters.GetXManualZoomScrollOn(), 1);
}

TEST_F(DuderViewTest, RecolouringReachesEveryLetterOfTheGroup)
{
    Use("ACNRYT");
    Draw();
    view_.UpdateBaseSeqColor(IUBID, 0x123456);
    view_.UpdateBaseSeqColor(DYETID, 0x654321);
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(chart_->ArrayCount(AnnotationColor)));
    chart_->GetArray(AnnotationColor, colors.data());
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_NE(colors[0], 0x123456u);
    EXPECT_EQ(colors[2], 0x123456u);
    EXPECT_EQ(colors[3], 0x123456u);
    EXPECT_EQ(colors[4], 0x123456u);
    EXPECT_EQ(colors[5], 0x654321u);
}

TEST_F(DuderViewTest, APictureOfTheSequenceReplaysOntoAPage)
{
    Use(MadeUpLetters(60));
    view_.SetPrinting(1);
    view_.SetViewType(4);
    view_.SetPlotBaseSequence(trace_->sequence);
    auto picture = view_.GetPaneMetafile(&trace_->data, trace_->Channels(), 0, 732, platform::PixelRect{0, 0, 1200, 300},
                                         0, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(view_.GetPlotHWnd()->ArrayCount(AnnotationX), 66);
    int letters = 0;
    for (const auto& call : plottest::ReplayOnRecordingPage(*picture, {0, 0, 4800, 1200})) {
        letters += call.rfind("TextOut", 0) == 0 && call.size() > 4 && call.find("\"A\"") != std::string::npos;
    }
    EXPECT_EQ(letters, static_cast<int>(std::count(trace_->letters.begin(), trace_->letters.end(), 'A')));
}

} // namespace
