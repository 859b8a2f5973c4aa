#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/RecordingPrintDevice.h"
#include "sequencing/verifyread/ComConfirmSeqResult.h"
#include "sequencing/verifyread/ConfirmSeqElementOutputs.h"
#include "sequencing/verifyread/VerifyreadModule.h"
#include "sequencing/verifyread/tests/FixedResult.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

// A text drawn and the page it is on.
struct Drawn {
    int page;
    std::string text;
};

class ConfirmReportTest : public testing::Test {
protected:
    ConfirmReportTest() : access_(printer_), scoped_(access_)
    {
        auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
        report->Init();
        report_ = TComSmartPtr<CImpConfirmSequenceOutputObject>(report);
        verifyread_test::FillFixedResult(*report_, 2);
        report_->GetDefaultPageFormat(format_);
        // No date in the footer: the texts drawn are the same on every run.
        format_.m_footerLines[0] = "\t\tPage: %Page";
        printer_.ClearCalls();
    }

    static CConfirmSeqResultReportDef Only(BOOL CConfirmSeqResultReportDef::* chosen)
    {
        CConfirmSeqResultReportDef settings;
        settings.bPrintHeader = settings.bPrintAlignment = settings.bPrintHistoryLog = FALSE;
        settings.bPrintStatistics = settings.bPrintMutations = FALSE;
        settings.*chosen = TRUE;
        return settings;
    }

    std::vector<Drawn> Texts() const
    {
        std::vector<Drawn> texts;
        int page = 0;
        for (const std::string& call : printer_.Calls()) {
            if (call.rfind("StartPage ", 0) == 0)
                page = std::stoi(call.substr(10));
            const std::size_t quote = call.find('"');
            if (call.rfind("TextOut", 0) == 0 && quote != std::string::npos)
                texts.push_back({page, call.substr(quote + 1, call.size() - quote - 2)});
        }
        return texts;
    }

    // The element headings in the order drawn, each with its page.
    std::vector<std::pair<std::string, int>> Headings() const
    {
        static const std::vector<std::string> names = {"Header: ", "Statistics: ", "Alignment: ", "Mutations: ",
                                                       "History Log: "};
        std::vector<std::pair<std::string, int>> headings;
        for (const Drawn& drawn : Texts())
            if (std::find(names.begin(), names.end(), drawn.text) != names.end())
                headings.emplace_back(drawn.text, drawn.page);
        return headings;
    }

    // The texts drawn after the heading up to the next heading or page footer.
    std::vector<std::string> Section(const std::string& heading) const
    {
        const std::vector<Drawn> texts = Texts();
        std::vector<std::string> section;
        bool inside = false;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i].text;
            if (text == heading) {
                inside = true;
                ++i; // the heading's empty second text
                continue;
            }
            if (!inside)
                continue;
            if (text.size() > 2 && text.compare(text.size() - 2, 2, ": ") == 0 && text != "pUC19 MCS: ")
                break;
            if (text.rfind("Page: ", 0) == 0 || text.rfind("Reference : ", 0) == 0)
                break;
            section.push_back(text);
        }
        return section;
    }

    int Pages() const
    {
        return static_cast<int>(std::count_if(printer_.Calls().begin(), printer_.Calls().end(),
                                              [](const std::string& call) { return call.rfind("StartPage", 0) == 0; }));
    }

    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
    TComSmartPtr<CImpConfirmSequenceOutputObject> report_;
    CPageFormatDef format_;
};

TEST_F(ConfirmReportTest, ElementsFollowInOrderAndTheAlignmentStartsAFreshPage)
{
    ASSERT_TRUE(report_->PrintReport(format_, CConfirmSeqResultReportDef()));
    const std::vector<std::pair<std::string, int>> expected = {
        {"Header: ", 1}, {"Statistics: ", 1}, {"Alignment: ", 2}, {"Mutations: ", 3}, {"History Log: ", 3}};
    EXPECT_EQ(Headings(), expected);
    EXPECT_EQ(Section("History Log: "), (std::vector<std::string>{"opened A1", "aligned to pUC19 MCS", "edited base 12",
                                                                  "edited base 40", "saved"}));
    EXPECT_EQ(Section("Mutations: "),
              (std::vector<std::string>{"Known Base Mutations:", "A12G C40T", "Novel Base Mutations:", "G77A",
                                        "Known AA Mutations:", "K4R", "Novel AA Mutations:", "<None>"}));
}

TEST_F(ConfirmReportTest, ASingleElementStartsOnPageOne)
{
    for (auto chosen : {&CConfirmSeqResultReportDef::bPrintAlignment, &CConfirmSeqResultReportDef::bPrintHistoryLog,
                        &CConfirmSeqResultReportDef::bPrintMutations}) {
        printer_.ClearCalls();
        ASSERT_TRUE(report_->PrintReport(format_, Only(chosen)));
        const auto headings = Headings();
        ASSERT_EQ(headings.size(), 1u);
        EXPECT_EQ(headings.front().second, 1) << headings.front().first;
        EXPECT_EQ(Pages(), 1) << headings.front().first;
    }
}

TEST_F(ConfirmReportTest, HeaderLinesFollowTheSequenceCount)
{
    struct Case {
        int count;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2,
         {"Sequence Result 1:", "clone A1", "DATABASE:", "lab.db", "Project:", "Cloning", "Sequence Result 2:",
          "clone A2", "Database:", "archive.db", "Project:", "Cloning 2"}},
        {1, {"Sequence Result 1:", "clone A1", "DATABASE:", "lab.db", "Project:", "Cloning"}},
    };
    for (const Case& test : cases) {
        report_->SetSequenceCount(test.count);
        printer_.ClearCalls();
        ASSERT_TRUE(report_->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintHeader)));
        EXPECT_EQ(Section("Header: "), test.lines) << test.count;
        // Header alone: the open page is ended and nothing else follows.
        EXPECT_EQ(Pages(), 1);
        EXPECT_EQ(Headings().size(), 1u);
    }
}

TEST_F(ConfirmReportTest, StatisticsBeforeAndAfterEditing)
{
    const char* labels[] = {"Known Base Mutations", "Novel Base Mutations", "Known AA Mutations",
                            "Novel AA Mutations",   "Disagreements",        "Ambiguities",
                            "Mismatches",           "Insertions",           "Deletions",
                            "Single Coverage Bases", "Low-quality Bases",   "Manual Edit Bases"};
    // The counters in printed order: known base (index 0), novel base (2), known AA (1), novel AA (3).
    const int values[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<std::string> golden = {"Statistics Before Editing"};
    for (int i = 0; i < 12; ++i)
        golden.push_back("Number of " + std::string(labels[i]) + ": " + std::to_string(values[i]));
    golden.push_back("Statistics After Editing:");
    for (int i = 0; i < 12; ++i)
        golden.push_back("Number of " + std::string(labels[i]) + ": " + std::to_string(values[i] + 100));

    ASSERT_TRUE(report_->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintStatistics)));
    EXPECT_EQ(Section("Statistics: "), golden);
}

TEST_F(ConfirmReportTest, TheAlignmentPrintsInBlocksCutAtBlanksOfTheReference)
{
    ASSERT_TRUE(report_->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintAlignment)));
    const std::vector<std::string> lines = Section("Alignment: ");
    const std::string sequence1 = verifyread_test::Columns('C');
    // Blocks end at the first blank from column 80 on: columns 0-89, 90-179, 180-199.
    const std::vector<std::string> blocks = {sequence1.substr(0, 90), sequence1.substr(90, 90),
                                             sequence1.substr(180)};
    std::vector<std::string> printed;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "clone A1:")
            printed.push_back(lines[i + 1]);
    EXPECT_EQ(printed, blocks);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "clone A2:"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "pUC19 MCS: "), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Consensus AA Translation:"), 3);
}

TEST_F(ConfirmReportTest, OneSequenceLeavesOutTheSecondLines)
{
    verifyread_test::FillFixedResult(*report_, 1);
    ASSERT_TRUE(report_->PrintReport(format_, CConfirmSeqResultReportDef()));
    const std::vector<std::string> alignment = Section("Alignment: ");
    EXPECT_EQ(std::count(alignment.begin(), alignment.end(), "clone A1:"), 3);
    EXPECT_EQ(std::count(alignment.begin(), alignment.end(), "clone A2:"), 0);
    EXPECT_EQ(Section("Header: ").size(), 6u);
}

TEST_F(ConfirmReportTest, AnEmptySequenceOneLinePrintsNoAlignmentAndSucceeds)
{
    ConfirmSeqAlignValues alignment;
    report_->GetConfirmSequenceOutputData()->GetAlignmentValues(alignment);
    alignment.strSequence1.clear();
    report_->GetConfirmSequenceOutputData()->SetAlignmentValues(alignment);
    ASSERT_TRUE(report_->PrintReport(format_, CConfirmSeqResultReportDef()));
    const std::vector<std::pair<std::string, int>> expected = {
        {"Header: ", 1}, {"Statistics: ", 1}, {"Mutations: ", 2}, {"History Log: ", 2}};
    EXPECT_EQ(Headings(), expected);
}

TEST_F(ConfirmReportTest, AnElementWithoutDataObjectEndsTheReportWithFalse)
{
    // A report bound to no result has no data object.
    auto* unbound = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
    TComSmartPtr<CImpConfirmSequenceOutputObject> held(unbound);
    ASSERT_TRUE(unbound->GetConfirmSequenceOutputData().IsEmpty());
    unbound->SetSequenceNames("clone A1", "");
    EXPECT_FALSE(unbound->PrintReport(format_, CConfirmSeqResultReportDef()));
    // The header printed, then the statistics failed and nothing followed.
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings.front().first, "Header: ");

    printer_.ClearCalls();
    EXPECT_FALSE(unbound->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintHistoryLog)));
    EXPECT_TRUE(Headings().empty());
}

TEST_F(ConfirmReportTest, LongNamesAreShortenedToTheLabelWidth)
{
    ConfirmSeqAlignValues alignment;
    report_->GetConfirmSequenceOutputData()->GetAlignmentValues(alignment);
    alignment.strSequenceName1 = std::string(30, 'N');
    report_->GetConfirmSequenceOutputData()->SetAlignmentValues(alignment);
    ASSERT_TRUE(report_->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintAlignment)));
    const std::vector<std::string> lines = Section("Alignment: ");
    // The recording device draws every character equally wide: the 24 of "Reference AA
    // Translation" leave room for 21 characters and "...".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(21, 'N') + "...:"), 3);
}

TEST_F(ConfirmReportTest, ThePageHeaderCarriesTheExpandedMacros)
{
    ASSERT_TRUE(report_->PrintReport(format_, Only(&CConfirmSeqResultReportDef::bPrintHistoryLog)));
    const std::vector<Drawn> texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Reference : pUC19 MCS");
    EXPECT_EQ(texts[1].text, "Result : A1 against pUC19");
    // The caller's page format keeps its macros.
    EXPECT_EQ(format_.m_headerLines[0], "Reference : %Reference%\t\t");
}

// A document of another object that prints a confirmation report inside its own output.
class HostDocument : public CPrintObject {
public:
    HostDocument(CImpConfirmSequenceOutputObject& report, const CPageFormatDef& format) : report_(report), format_(format) {}
    BOOL GetTextOutput(COutputInfo*, std::string& text) override
    {
        text = "Study summary";
        return TRUE;
    }
    LONG GetNumberOfTextStrings() override { return 1; }

    BOOL embedded = FALSE;

protected:
    BOOL DoObjectPrintout() override
    {
        if (!CPrintObject::DoObjectPrintout())
            return FALSE;
        CConfirmSeqResultReportDef settings;
        settings.bPrintHeader = settings.bPrintAlignment = settings.bPrintStatistics = settings.bPrintMutations = FALSE;
        embedded = report_.PrintEmbeddedReport(format_, settings, GetOutputInfoPtr());
        return embedded;
    }

private:
    CImpConfirmSequenceOutputObject& report_;
    CPageFormatDef format_;
};

TEST_F(ConfirmReportTest, TheReportPrintsInsideAnotherObjectsOutput)
{
    HostDocument host(*report_, format_);
    ASSERT_TRUE(host.PrintObject(format_, CObjectOutputDef()));
    EXPECT_TRUE(host.embedded);
    EXPECT_EQ(std::count(printer_.Calls().begin(), printer_.Calls().end(), "StartDoc \"Orvane VAZ\""), 1);
    const std::vector<Drawn> texts = Texts();
    const auto summary = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text == "Study summary"; });
    const auto log = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text == "History Log: "; });
    ASSERT_NE(summary, texts.end());
    ASSERT_NE(log, texts.end());
    EXPECT_LT(summary - texts.begin(), log - texts.begin());
    EXPECT_EQ(Section("History Log: ").size(), 5u);
}

TEST(ConfirmReportMacroTest, OnlyTheFirstOccurrenceOfEachMacroIsReplaced)
{
    auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
    TComSmartPtr<CImpConfirmSequenceOutputObject> held(report);
    std::string system;
    CSystemManager().GetSystemIDString(system);
    CSystemManager manager;
    std::string previousOperator;
    manager.GetOperatorName(previousOperator);
    manager.SetOperatorName("");
    const std::string shownOperator(8, ' ');

    struct Case {
        const char* reference;
        const char* document;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", "", "Reference : %Reference%\t\t", "Reference :        \t\t"},
        {"pUC19", "", "Reference : %Reference%\t\t", "Reference : pUC19\t\t"},
        {"", "", "Result : %Result%\t\t", "Result :  \t\t"},
        {"", "run 4", "%Result% and %Result%", "run 4 and %Result%"},
        {"M13", "doc", "%Reference%%Reference%|%Result%", "M13%Reference%|doc"},
        {"", "", "By %Operator%", "By         "},
        {"", "", "%System% / %System%", system + " / %System%"},
        {"x", "y", "no macro here", "no macro here"},
        {"r", "d", "%Operator%%System%%Result%%Reference%", shownOperator + system + "d" + "r"},
    };
    for (const Case& test : cases) {
        report->SetReferenceName(test.reference);
        report->SetConfirmDocName(test.document);
        std::string text = test.text;
        report->ExpandMacrosAndFormat(text);
        EXPECT_EQ(text, test.expected) << test.text;
    }

    manager.SetOperatorName("J. Doe");
    std::string text = "%Operator% (%Operator%)";
    report->ExpandMacrosAndFormat(text);
    EXPECT_EQ(text, "J. Doe (%Operator%)");
    manager.SetOperatorName(previousOperator.c_str());
}

TEST(ConfirmReportMacroTest, TheDefaultPageFormatNamesReferenceAndResult)
{
    auto* report = new TConfirmComObject<CImpConfirmSequenceOutputObject>();
    TComSmartPtr<CImpConfirmSequenceOutputObject> held(report);
    CPageFormatDef format;
    format.m_headerLines[2] = "left over";
    format.m_footerLines[0] = "changed";
    report->GetDefaultPageFormat(format);
    EXPECT_EQ(format.m_headerLines[0], "Reference : %Reference%\t\t");
    EXPECT_EQ(format.m_headerLines[1], "Result : %Result%\t\t");
    EXPECT_EQ(format.m_headerLines[2], "");
    EXPECT_EQ(format.m_footerLines[0], CPageFormatDef::DefaultFooterLine1);
    // The no-argument print keeps its gate: nothing in the library opens it.
    EXPECT_FALSE(report->PrintReport());
}

TEST(ConfirmMutationWrapTest, ListsWrapAtBlanksAfterAHundredCharacters)
{
    std::string list;
    for (int unit = 0; unit < 25; ++unit)
        list += "ABCDEFGHI ";
    std::size_t position = 0;
    bool used = false;
    std::vector<std::string> lines;
    while (!used)
        lines.push_back(CConfirmSeqMutationOutput::NextListLine(list, position, used));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], list.substr(0, 110));
    EXPECT_EQ(lines[1], list.substr(110, 110));
    EXPECT_EQ(lines[2], list.substr(220));

    // Runs of blanks after the cut stay on the line.
    std::string runs = std::string(100, 'x') + "   " + "tail";
    position = 0;
    EXPECT_EQ(CConfirmSeqMutationOutput::NextListLine(runs, position, used), std::string(100, 'x') + "   ");
    EXPECT_EQ(CConfirmSeqMutationOutput::NextListLine(runs, position, used), "tail");
    EXPECT_TRUE(used);

    position = 0;
    EXPECT_EQ(CConfirmSeqMutationOutput::NextListLine("", position, used), "<None>");
    EXPECT_TRUE(used);
}

} // namespace
