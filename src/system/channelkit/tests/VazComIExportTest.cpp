#include "system/channelkit/VazComIExport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/ui/ScriptedDialogs.h"

namespace {

std::string HomePath(const std::string& name)
{
    return (std::filesystem::path(std::getenv("VAZ_HOME")) / name).string();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs a call that must fail and gives the error it threw (null when it threw none).
const CResultError* Thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (CResultError* error) {
        return error;
    }
    return nullptr;
}

// One object with every field type the engine writes, between a header and a trailer.
void ExportSample(VazComIExport& engine)
{
    engine.TabExportHeader("Sample Object", 3);
    engine.TabExport("[ FRAGMENT ANALYSIS PARAMETERS ]");
    engine.TabExport("Name", "Run 7\tlane B  ");
    engine.TabExport(std::string("Title"), std::string("second text"));
    engine.TabExport("Enabled", true);
    engine.TabExport("Disabled", false);
    engine.TabExport("Peaks", static_cast<short>(-12));
    engine.TabExport("Count", 40000);
    engine.TabExport("Identify Alleles", 3, true);
    engine.TabExport("Skip Alleles", 0, true);
    engine.TabExport("Offset", -70000L);
    engine.TabExport("Slope Threshold", 2.5f);
    engine.TabExport("Window", -1234.5678125);
    engine.TabExport("Done");
    engine.TabExportTrailer();
}

const char* const SampleBytes =
    "Sample Object\tFormat=3\r\n"
    "\r\n"
    "\r\n"
    "[ FRAGMENT ANALYSIS PARAMETERS ]\r\n"
    "Name\tRun 7\tlane B  \r\n"
    "Title\tsecond text\r\n"
    "Enabled\tYES\r\n"
    "Disabled\tNO\r\n"
    "Peaks\t-12\r\n"
    "Count\t40000\r\n"
    "Identify Alleles\tYES\r\n"
    "Skip Alleles\tNO\r\n"
    "Offset\t-70000\r\n"
    "Slope Threshold\t2.500000\r\n"
    "Window\t-1234.567812\r\n"
    "Done\r\n"
    "\r\n"
    "\r\n"
    "Sample Object\tend\r\n";

class VazComIExportTest : public ::testing::Test {
protected:
    // Starts an import of a file holding bytes.
    void StartImport(const std::string& bytes)
    {
        WriteBytes(path_, bytes);
        ASSERT_TRUE(engine_.ImportObject(-1, path_.c_str()));
    }

    std::string path_ = HomePath("in.txt");
    VazComIExport engine_{0};
};

TEST_F(VazComIExportTest, ExportWritesEveryFieldTypeAsFixedBytes)
{
    const std::string path = HomePath("sample.txt");
    ASSERT_TRUE(engine_.ExportObject(-1, path.c_str()));
    ExportSample(engine_);
    ASSERT_TRUE(engine_.EndExportObject());
    EXPECT_EQ(ReadBytes(path), SampleBytes);
    EXPECT_EQ(engine_.GetObjectName(), "Sample Object");
}

TEST_F(VazComIExportTest, ImportReadsBackEveryFieldTypeWrittenByExport)
{
    const std::string path = HomePath("sample.txt");
    ASSERT_TRUE(engine_.ExportObject(-1, path.c_str()));
    ExportSample(engine_);
    ASSERT_TRUE(engine_.EndExportObject());

    // The trailer is checked against the name the last header export set, so the same engine reads.
    VazComIExport& reader = engine_;
    ASSERT_TRUE(reader.ImportObject(-1, path.c_str()));
    reader.TabImportHeader("Sample Object", 3);
    std::string name;
    char title[VazComIExport::ImportBufferSize];
    int enabled = -1, disabled = -1, identify = -1, skip = -1, count = 0;
    short peaks = 0;
    long offset = 0;
    float slope = 0;
    double window = 0;
    reader.TabImport("Name", name);
    reader.TabImport(std::string("Title"), title);
    reader.TabImportB("Enabled", &enabled, true);
    reader.TabImport(std::string("Disabled"), &disabled, true);
    reader.TabImport("Peaks", &peaks);
    reader.TabImport("Count", &count);
    reader.TabImport(std::string("Identify Alleles"), &identify, true);
    reader.TabImportB("Skip Alleles", &skip, true);
    reader.TabImport("Offset", &offset);
    reader.TabImport("Slope Threshold", &slope);
    reader.TabImport("Window", &window);
    reader.TabImport("done");
    reader.TabImportTrailer();
    EXPECT_TRUE(reader.EndImportObject());

    EXPECT_EQ(name, "Run 7\tlane B  ");
    EXPECT_STREQ(title, "second text");
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(peaks, -12);
    EXPECT_EQ(count, 40000);
    EXPECT_EQ(identify, 1);
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(offset, -70000);
    EXPECT_FLOAT_EQ(slope, 2.5f);
    EXPECT_DOUBLE_EQ(window, -1234.567812);
    EXPECT_EQ(reader.GetObjectName(), "Sample Object");
}

TEST_F(VazComIExportTest, NumbersUseThePointWhateverTheProcessLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string path = HomePath("locale.txt");
    ASSERT_TRUE(engine_.ExportObject(-1, path.c_str()));
    engine_.TabExport("Value", 1.25);
    ASSERT_TRUE(engine_.EndExportObject());
    double value = 0;
    ASSERT_TRUE(engine_.ImportObject(-1, path.c_str()));
    engine_.TabImport("Value", &value);
    engine_.EndImportObject();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(ReadBytes(path), "Value\t1.250000\r\n");
    EXPECT_DOUBLE_EQ(value, 1.25);
}

TEST_F(VazComIExportTest, ReadingSkipsBlankCommentAndSectionLinesAndNormalisesLabels)
{
    StartImport("\n;comment\tx\r\n[ SECTION ]\nSLOPE  threshold  \t0.5\n  Gain\t2\nx\tYeS\n");
    double slope = 0;
    int gain = 0, flag = -1;
    engine_.TabImport("slope threshold", &slope);
    engine_.TabImport("gain", &gain);
    engine_.TabImport("X", &flag, true);
    EXPECT_DOUBLE_EQ(slope, 0.5);
    EXPECT_EQ(gain, 2);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(engine_.GetLineCounter(), 6);
}

TEST_F(VazComIExportTest, ReuseGivesTheSameLineAgainWithoutCounting)
{
    StartImport("A\t1\nB\t2\n");
    int a = 0, again = 0, b = 0;
    engine_.TabImport("a", &a);
    engine_.ReuseLastString();
    engine_.TabImport("a", &again);
    EXPECT_EQ(engine_.GetLineCounter(), 1);
    engine_.TabImport("b", &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(VazComIExportTest, NumbersThatDoNotParseReadAsZero)
{
    StartImport("F\tabc\nI\t12abc\n");
    float f = 7;
    int i = 0;
    engine_.TabImport("f", &f);
    engine_.TabImport("i", &i);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(i, 12);
}

struct MalformedCase {
    const char* name;
    const char* file;
    std::function<void(VazComIExport&, int&)> read;
    const char* message;
    LONG code;
};

// Each failing read leaves its destination untouched and names the line it stopped on.
TEST_F(VazComIExportTest, MalformedLinesThrowTheImportErrorAndStoreNothing)
{
    const MalformedCase cases[] = {
        {"run-together label", "SlopeThreshold\t1\n",
         [](VazComIExport& e, int& out) { e.TabImport("slope threshold", &out); },
         "Encounter unexpected label:\n\n'SlopeThreshold'\nLine: 1", 0},
        {"line begins with a tab", "\tvalue\n", [](VazComIExport& e, int& out) { e.TabImport("a", &out); },
         "Can't find tab character in:\n\n'\tvalue'\nLine: 1", 0},
        {"no tab", ";c\nA 1\n", [](VazComIExport& e, int& out) { e.TabImport("a", &out); },
         "Can't find tab character in:\n\n'A 1'\nLine: 2", 0},
        {"yes/no with a blank", "Flag\tYes \n", [](VazComIExport& e, int& out) { e.TabImport("flag", &out, true); },
         "Unexpected value for yes/no:\n\n'yes '\nLine: 1", 0},
        {"yes/no number", "Flag\t1\n", [](VazComIExport& e, int& out) { e.TabImportB("flag", &out, true); },
         "Unexpected value for yes/no:\n\n'1'\nLine: 1", 0},
        {"past the end", "A\t1\n\n", [](VazComIExport& e, int& out) {
             e.TabImport("a", &out);
             out = 99;
             e.TabImport("b", &out);
         },
         "End-of-File encountered.\nLine: 2", CResultError::EndOfFileCode},
        {"bare line differs", "Other\n", [](VazComIExport& e, int&) { e.TabImport("Done"); },
         "Text not found.\nLine: 1", CResultError::TextNotFoundCode},
        {"compared value differs", "Mode\tFast\n", [](VazComIExport& e, int&) { e.TabImportCompare("mode", "slow"); },
         "Unexpected value:\n\n'fast'\nLine: 1", 0},
        {"header without equals", "Obj\tFormat 2\n", [](VazComIExport& e, int&) { e.TabImportHeader("obj", 3); },
         "Can't read format version from: 'Format 2'\nLine: 2", 0},
        {"header format too new", "Obj\tFormat=4\n", [](VazComIExport& e, int&) { e.TabImportHeader("obj", 3); },
         "Invalid object format version: 'Format=4'\nLine: 2", 0},
        {"header format negative", "Obj\tFormat= -1\n", [](VazComIExport& e, int&) { e.TabImportHeader("obj", 3); },
         "Invalid object format version: 'Format= -1'\nLine: 2", 0},
        {"trailer of another object", "unknow\tstart\n", [](VazComIExport& e, int&) { e.TabImportTrailer(); },
         "Unexpected value:\n\n'start'\nLine: 1", 0},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        VazComIExport engine(0);
        WriteBytes(path_, c.file);
        ASSERT_TRUE(engine.ImportObject(2, path_.c_str()));
        int out = 99;
        const CResultError* error = Thrown([&] { c.read(engine, out); });
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error, &engine.GetImportError());
        EXPECT_EQ(error->GetPrefix(), "Import: ");
        EXPECT_EQ(error->GetMessage(), c.message);
        EXPECT_EQ(error->GetCode(), c.code);
        EXPECT_EQ(out, 99);
        EXPECT_TRUE(engine.EndImportObject());
    }
}

TEST_F(VazComIExportTest, AValueTooLongForACallerBufferIsRefusedWhole)
{
    StartImport("Name\t" + std::string(VazComIExport::ImportBufferSize, 'x') + "\n");
    char buffer[VazComIExport::ImportBufferSize] = "kept";
    const CResultError* error = Thrown([&] { engine_.TabImport("name", buffer); });
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessage().rfind("Value too long:", 0), 0u);
    EXPECT_STREQ(buffer, "kept");
}

TEST_F(VazComIExportTest, ImportOfAnotherTypeOrAMissingFileFails)
{
    WriteBytes(path_, "A\t1\n");
    const CResultError* error = Thrown([&] { engine_.ImportObject(3, path_.c_str()); });
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessage(), "Unsupported file format: " + path_ + ".\nLine: 0");
    EXPECT_TRUE(engine_.EndImportObject());

    const std::string missing = HomePath("missing.txt");
    error = Thrown([&] { engine_.ImportObject(-1, missing.c_str()); });
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessage(), "Can't open file: " + missing + ".\nLine: 0");
}

TEST_F(VazComIExportTest, WritingAfterTheExportEndedThrowsTheExportError)
{
    const std::string path = HomePath("ended.txt");
    ASSERT_TRUE(engine_.ExportObject(-1, path.c_str()));
    engine_.TabExport("Gain", 1);
    ASSERT_TRUE(engine_.EndExportObject());
    const CResultError* error = Thrown([&] { engine_.TabExport("Gain", 2); });
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error, &engine_.GetExportError());
    EXPECT_EQ(error->GetPrefix(), "Export: ");
    EXPECT_EQ(error->GetMessage(), "Can't output text: Gain\t2'\nLine: 0");
}

TEST_F(VazComIExportTest, EmptyNameAsksForTheFileWhenDialogsAreAllowed)
{
    const std::string chosen = HomePath("chosen.txt");
    WriteBytes(chosen, "Gain\t5\n");
    platform::ScriptedDialogs dialogs;
    dialogs.ExpectFileDialog(platform::FileDialogMode::Save, std::nullopt)
        .ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt)
        .ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{chosen}, 1});
    platform::ScopedStandardDialogs scoped(dialogs);

    VazComIExport engine(1);
    EXPECT_EQ(engine.ExportObject(-1, ""), 0);
    EXPECT_EQ(engine.ImportObject(-1, nullptr), 0);
    ASSERT_TRUE(engine.ImportObject(-1, ""));
    int gain = 0;
    engine.TabImport("gain", &gain);
    EXPECT_EQ(gain, 5);
    EXPECT_EQ(engine.GetFileName(), chosen);
    EXPECT_TRUE(dialogs.Problems().empty());

    const auto request = std::get<platform::FileDialogRequest>(dialogs.Shown().front());
    EXPECT_EQ(request.title, "Export");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.filter.rfind("Text (Tab Delimited) (*.txt)|*.txt|", 0), 0u);
}

} // namespace
