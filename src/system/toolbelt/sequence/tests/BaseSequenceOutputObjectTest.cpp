#include "system/toolbelt/sequence/BaseSequenceOutputObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PrintedLines.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/TempFile.h"
#include "platform/testing/FileSizeLimit.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/sequence/BaseSequence.h"

namespace {

using testing::ElementsAre;

struct BaseValues {
    char letter;
    float scores[4];
    float callScore;
    float quality;
    float migrationSeconds;
    LONG dataPoint;
    BOOL inserted;
    BOOL edited;
};

CCalledBase MakeBase(const BaseValues& values, LONG number)
{
    CCalledBase base;
    base.m_nBaseNumber = number;
    base.m_Code = values.letter;
    for (int i = 0; i < 4; ++i) {
        base.m_fScores[i] = values.scores[i];
    }
    base.m_fCallScore = values.callScore;
    base.m_fQualityValue = values.quality;
    base.m_fMigrationTime = values.migrationSeconds;
    base.m_nDataPoint = values.dataPoint;
    base.m_bInserted = values.inserted;
    base.m_bEdited = values.edited;
    return base;
}

void Append(CBaseSequence& sequence, const BaseValues& values)
{
    sequence.AddTail(new CCalledBase(MakeBase(values, sequence.GetCount() + 1)));
}

// Three bases: a called one, an inserted one without migration time and an edited one.
CBaseSequence ThreeBases()
{
    CBaseSequence sequence;
    Append(sequence, {'A', {95.4f, 2.0f, 1.0f, 0.6f}, 0.87f, 35.4f, 600.0f, 1234, FALSE, FALSE});
    Append(sequence, {'c', {3.0f, 88.0f, 0.0f, 9.0f}, 0.5f, 12.0f, -1.0f, 1250, TRUE, FALSE});
    Append(sequence, {'N', {25.0f, 25.0f, 25.0f, 25.0f}, 0.126f, 4.0f, 90.0f, 99999, FALSE, TRUE});
    return sequence;
}

// Bases whose quality values are 0, 1, 2, ...
CBaseSequence QualityRamp(int count)
{
    CBaseSequence sequence;
    for (int i = 0; i < count; ++i) {
        Append(sequence, {'G', {0, 0, 100.0f, 0}, 1.0f, static_cast<float>(i), 1.0f, i, FALSE, FALSE});
    }
    return sequence;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::string PrintedHeading = CBaseSequenceOutputObject::PrintedHeading;
const std::string ExportedHeading = CBaseSequenceOutputObject::ExportedHeading;

class BaseSequenceOutputObjectTest : public testing::Test {
protected:
    void SetUp() override { ApplicationProfile::SetPath(folder_.PathOf("program.ini")); }
    void TearDown() override { ApplicationProfile::SetPath({}); }

    // Exports the base table as tab-delimited text and gives the file's bytes.
    std::string ExportText(CBaseSequenceOutputObject& object)
    {
        const std::string path = folder_.PathOf("bases.txt");
        EXPECT_TRUE(object.ExportObject(EEXPORT_TEXT, path.c_str(), CObjectOutputDef()));
        return ReadBytes(path);
    }

    platform::TempFolder folder_{"seqout-"};
};

TEST_F(BaseSequenceOutputObjectTest, ExportWritesTheHeadingThenOneTabbedLinePerBase)
{
    CBaseSequence sequence = ThreeBases();
    CBaseSequenceOutputObject object(sequence);
    EXPECT_EQ(ExportText(object), ExportedHeading + "\r\n"
                                                    "1\tA\t95\t2\t1\t1\t0.87\t35\t10.00\t1234\tNo\tNo\r\n"
                                                    "2\tc\t3\t88\t0\t9\t0.50\t12\t0.00\t1250\tYes\tNo\r\n"
                                                    "3\tN\t25\t25\t25\t25\t0.13\t4\t1.50\t99999\tNo\tYes\r\n");
    EXPECT_EQ(ExportedHeading, "Base Number\tBase\tScore A\tScore C\tScore G\tScore T\tCall Score\tQuality Value\t"
                               "Migration Time\tData Point\tInserted\tEdited");
}

TEST_F(BaseSequenceOutputObjectTest, PrintoutShowsTheColumnsUnderTheHeading)
{
    CBaseSequence sequence = ThreeBases();
    CBaseSequenceOutputObject object(sequence);
    sequence_test::RecordingPrinter printer;
    const auto pages = printer.Print(object);
    ASSERT_TRUE(printer.Printed());
    EXPECT_THAT(pages, ElementsAre(ElementsAre(
                           PrintedHeading,
                           "     1    A  95   2   1   1      0.87        35     10.00      1234     No   No",
                           "     2    c   3  88   0   9      0.50        12      0.00      1250    Yes   No",
                           "     3    N  25  25  25  25      0.13         4      1.50     99999     No  Yes")));
    EXPECT_EQ(PrintedHeading, "Number Base   A   C   G   T CallScore QualValue Migration DataPoint Insert Edit");
}

TEST_F(BaseSequenceOutputObjectTest, HeadingStartsEveryPage)
{
    CBaseSequence sequence = QualityRamp(20);
    CBaseSequenceOutputObject object(sequence);
    sequence_test::RecordingPrinter printer;
    const auto pages = printer.Print(object);
    ASSERT_TRUE(printer.Printed());
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> bases;
    for (const auto& page : pages) {
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front(), PrintedHeading);
        EXPECT_EQ(std::count(page.begin(), page.end(), PrintedHeading), 1);
        for (const std::string& line : page) {
            if (line != PrintedHeading) {
                bases.push_back(line.substr(0, 6));
            }
        }
    }
    ASSERT_EQ(bases.size(), 20u) << "every base once, none lost at a page break";
    EXPECT_EQ(bases.front(), "     1");
    EXPECT_EQ(bases.back(), "    20");
}

TEST_F(BaseSequenceOutputObjectTest, EmptySequenceGivesOnlyTheHeading)
{
    CBaseSequence sequence;
    CBaseSequenceOutputObject exported(sequence);
    EXPECT_EQ(ExportText(exported), ExportedHeading + "\r\n");

    CBaseSequenceOutputObject printed(sequence);
    sequence_test::RecordingPrinter printer;
    const auto pages = printer.Print(printed);
    ASSERT_TRUE(printer.Printed());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], ElementsAre(PrintedHeading));
}

TEST_F(BaseSequenceOutputObjectTest, LineFormatsShowMinutesAndFlags)
{
    struct Case {
        BaseValues values;
        int number;
        const char* printed;
        const char* exported;
    };
    const Case cases[] = {
        {{'T', {0, 0, 0, 100.0f}, 1.0f, 60.0f, -1.0f, 0, FALSE, FALSE}, 7,
         "     7    T   0   0   0 100      1.00        60      0.00         0     No   No",
         "7\tT\t0\t0\t0\t100\t1.00\t60\t0.00\t0\tNo\tNo"},
        {{'A', {50.0f, 0, 0, 0}, 0.25f, 20.0f, 600.0f, -5, TRUE, FALSE}, 123456,
         "123456    A  50   0   0   0      0.25        20     10.00        -5    Yes   No",
         "123456\tA\t50\t0\t0\t0\t0.25\t20\t10.00\t-5\tYes\tNo"},
        {{'g', {0, 0, 9.5f, 0}, 0.0f, 0.0f, 0.0f, 17, TRUE, TRUE}, 1,
         "     1    g   0   0  10   0      0.00         0      0.00        17    Yes  Yes",
         "1\tg\t0\t0\t10\t0\t0.00\t0\t0.00\t17\tYes\tYes"},
    };
    for (const Case& c : cases) {
        const CCalledBase base = MakeBase(c.values, 1);
        EXPECT_EQ(CBaseSequenceOutputObject::FormatPrintedLine(base, c.number), c.printed);
        EXPECT_EQ(CBaseSequenceOutputObject::FormatExportedLine(base, c.number), c.exported);
    }
}

TEST_F(BaseSequenceOutputObjectTest, BaseMissingAtItsIndexGivesNoLineAndTheNextFollows)
{
    CBaseSequence sequence = ThreeBases();
    CBaseSequenceOutputObject object(sequence); // counts three bases
    sequence.Delete(2, FALSE);
    EXPECT_EQ(ExportText(object), ExportedHeading + "\r\n"
                                                    "1\tA\t95\t2\t1\t1\t0.87\t35\t10.00\t1234\tNo\tNo\r\n"
                                                    "2\tN\t25\t25\t25\t25\t0.13\t4\t1.50\t99999\tNo\tYes\r\n");
}

TEST_F(BaseSequenceOutputObjectTest, WithoutOutputInfoNothingHappens)
{
    CBaseSequence sequence = ThreeBases();
    CBaseSequenceOutputObject object(sequence);
    std::string text = "kept";
    EXPECT_FALSE(object.GetTextOutput(nullptr, text));
    EXPECT_EQ(text, "kept");
    // The first base is still next: the heading and all three lines follow.
    const std::string exported = ExportText(object);
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 4);
}

TEST_F(BaseSequenceOutputObjectTest, CopyOutputsTheSameSequence)
{
    CBaseSequence sequence = ThreeBases();
    CBaseSequenceOutputObject original(sequence);
    CBaseSequenceOutputObject copy(original);
    const std::string expected = ExportText(original);
    EXPECT_EQ(ExportText(copy), expected);
}

TEST_F(BaseSequenceOutputObjectTest, QualityFileHoldsTwentyValuesALine)
{
    std::string values[45];
    for (int i = 0; i < 45; ++i) {
        values[i] = (i < 10 ? "  " : " ") + std::to_string(i) + " ";
    }
    auto join = [&](int from, int to) {
        std::string line;
        for (int i = from; i < to; ++i) {
            line += values[i];
        }
        return line;
    };

    CBaseSequence sequence = QualityRamp(45);
    CBaseSequenceOutputObject object(sequence);
    const std::string path = folder_.PathOf("run.fasta.QUAL");
    ASSERT_TRUE(object.ExportToQualityFile(path, ">A01 run"));
    EXPECT_EQ(ReadBytes(path), ">A01 run\r\n" + join(0, 20) + "\r\n" + join(20, 40) + "\r\n" + join(40, 45) + "\r\n");

    CBaseSequence forty = QualityRamp(40);
    CBaseSequenceOutputObject fortyObject(forty);
    ASSERT_TRUE(fortyObject.ExportToQualityFile(path, ">B02"));
    EXPECT_EQ(ReadBytes(path), ">B02\r\n" + join(0, 20) + "\r\n" + join(20, 40) + "\r\n\r\n")
        << "the file is replaced, and the 40th value's line break is followed by the final one";
}

TEST_F(BaseSequenceOutputObjectTest, QualityValuesAreRoundedToWholeNumbers)
{
    CBaseSequence sequence;
    Append(sequence, {'A', {0, 0, 0, 0}, 0, 9.6f, 0, 0, FALSE, FALSE});
    Append(sequence, {'A', {0, 0, 0, 0}, 0, 123.2f, 0, 0, FALSE, FALSE});
    Append(sequence, {'A', {0, 0, 0, 0}, 0, 1234.0f, 0, 0, FALSE, FALSE});
    CBaseSequenceOutputObject object(sequence);
    const std::string path = folder_.PathOf("q.QUAL");
    ASSERT_TRUE(object.ExportToQualityFile(path, ""));
    EXPECT_EQ(ReadBytes(path), "\r\n 10 123 1234 \r\n");
}

TEST_F(BaseSequenceOutputObjectTest, QualityFileThatCannotBeMadeFails)
{
    CBaseSequence sequence = QualityRamp(3);
    CBaseSequenceOutputObject object(sequence);
    const std::string path = folder_.PathOf("missing/run.QUAL");
    EXPECT_FALSE(object.ExportToQualityFile(path, ">x"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(object.ExportToQualityFile(folder_.Path(), ">x")) << "a folder is no file";
}

TEST_F(BaseSequenceOutputObjectTest, FailedQualityExportLeavesTheOldFile)
{
    const std::string path = folder_.PathOf("run.QUAL");
    const std::string old = ">old export\r\n 10 20 30 \r\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << old;
    }
    CBaseSequence sequence = QualityRamp(2000); // about 8 KB of values
    CBaseSequenceOutputObject object(sequence);
    EXPECT_TRUE(platform::testing_support::RunWithFileSizeLimit(4096, [&] { return !object.ExportToQualityFile(path, ">new"); }))
        << "the export reports the full disk";
    EXPECT_EQ(ReadBytes(path), old);
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file is left: " << entry.path();
    }
}

} // namespace
